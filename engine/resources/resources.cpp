/*
 * Turns root-relative paths into files and folder listings on disk. Find and FolderListing work on
 * the form Normalize returns, look in a cache first and walk the roots only on a miss, storing
 * failures as well as hits. Files that appear or vanish later therefore go unnoticed until
 * ClearCache or SetRoots empties both maps. FolderRoot and ListAllRecursive ask the disk on each
 * call. The const lookups write the mutable maps without a lock, so threads sharing one object
 * need their own.
 */
#include "engine/resources/resources.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace fs = std::filesystem;

namespace kv {

const std::vector<std::string> Resources::kAnyExtension = {".xml", ".png", ".wav", ".ogg", ".txt", ".ttf"};
const std::vector<std::string> Resources::kTextExtensions = {".xml", ".txt"};
const std::vector<std::string> Resources::kPictureExtensions = {".png"};
const std::vector<std::string> Resources::kSoundExtensions = {".wav", ".ogg"};
const std::vector<std::string> Resources::kFontExtensions = {".ttf"};

namespace {
// The error_code overload makes a failed query return false instead of throwing, so an unreadable
// path counts as absent.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
// A sign or a dot disqualifies a name, so "-1" sorts as text.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::vector<std::string> Resources::DefaultRoots(const std::vector<std::string>& extra) {
    std::vector<std::string> r = extra;
    r.emplace_back(KORVANE_SOURCE_RESOURCES);
    r.emplace_back(KORVANE_GENERATED_DIR);
    return r;
}

Resources* Resources::Install(World& world, const std::vector<std::string>& extra) {
    return world.EmplaceService<Resources>(DefaultRoots(extra));
}

void Resources::SetRoots(std::vector<std::string> roots) {
    // Cached entries hold full paths and root indices from the old list, so they must be dropped
    // with it.
    roots_ = std::move(roots);
    ClearCache();
}

// Pointers returned by FolderListing point into folderCache_ and dangle after this.
void Resources::ClearCache() {
    fileCache_.clear();
    folderCache_.clear();
}

// Forward slashes, no leading or trailing slash, no "." segments; ".." (leaving the root) makes
// the path invalid (empty).
std::string Resources::Normalize(std::string_view path) {
    std::string out;
    size_t i = 0;
    // Both slash kinds split segments and empty ones vanish, so "/UI\./Coin/" gives "UI/Coin".
    while (i <= path.size()) {
        size_t j = path.find_first_of("/\\", i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view seg = path.substr(i, j - i);
        // Rejected even where the path would stay inside the root: "a/../b" also gives empty.
        if (seg == "..") return {};
        if (!seg.empty() && seg != ".") {
            if (!out.empty()) out += '/';
            out.append(seg);
        }
        i = j + 1;
    }
    return out;
}

std::optional<Resources::File> Resources::Find(std::string_view path,
                                               const std::vector<std::string>& extensions) const {
    std::string rel = Normalize(path);
    if (rel.empty()) return std::nullopt;
    // The extension list is part of the key because one path can name different files: "Sfx/hit"
    // as a sound is stored under "Sfx/hit|.wav|.ogg".
    std::string key = rel;
    for (auto& e : extensions) key.append("|").append(e);
    if (auto it = fileCache_.find(key); it != fileCache_.end()) return it->second;

    std::optional<File> found;
    // A name that already carries an extension is taken as written too.
    const size_t slash = rel.rfind('/');
    // Only the last segment counts, so the dot in "v1.2/coin" does not make the name dotted.
    const bool dotted = rel.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
    for (size_t r = 0; r < roots_.size() && !found; ++r) {
        fs::path base = fs::path(roots_[r]) / rel;
        // The exact name beats an appended extension within one root, but an earlier root still
        // beats a later one.
        if (dotted && IsFile(base)) {
            found = File{base.string(), r};
            break;
        }
        for (auto& e : extensions) {
            fs::path p = base;
            // Appends plain text, so "a.b" becomes "a.b.png"; replace_extension would lose the
            // ".b".
            p += e;
            if (IsFile(p)) {
                found = File{p.string(), r};
                break;
            }
        }
    }
    fileCache_.emplace(std::move(key), found);
    return found;
}

std::optional<std::string> Resources::TryReadText(std::string_view path) const {
    auto f = Find(path, kTextExtensions);
    if (!f) return std::nullopt;
    // Binary mode keeps line ends exactly as stored.
    std::ifstream in(f->fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    auto t = TryReadText(path);
    if (!t) Log::WarningOnce("resources:" + std::string(path), "missing text resource \"" + std::string(path) + "\"");
    return t;
}

const std::vector<std::string>* Resources::FolderListing(const std::string& folder) const {
    // An empty optional records a missing folder, while a folder without files holds an empty
    // vector. The pointer survives later insertions, since unordered_map does not move its
    // elements.
    if (auto it = folderCache_.find(folder); it != folderCache_.end())
        return it->second ? &*it->second : nullptr;
    std::optional<std::vector<std::string>> listing;
    for (auto& root : roots_) {
        fs::path dir = folder.empty() ? fs::path(root) : fs::path(root) / folder;
        if (!IsDir(dir)) continue;
        std::vector<std::string> names;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file(ec)) continue;
            std::string n = e.path().filename().string();
            if (n.empty() || n[0] == '.') continue;
            names.push_back(e.path().stem().string());
        }
        // unique removes only neighbours, so the sort must come first. "coin.png" and "coin.txt"
        // share a stem and leave one "coin".
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        listing = std::move(names);
        // The first root with the folder ends the search even if its listing is empty.
        break;
    }
    auto [it, ok] = folderCache_.emplace(folder, std::move(listing));
    return it->second ? &*it->second : nullptr;
}

bool Resources::FolderExists(std::string_view folder) const {
    std::string rel = Normalize(folder);
    // Normalize returns empty both for the root itself and for a rejected path, so the raw text
    // has to tell them apart.
    if (rel.empty() && !folder.empty() && folder != "/" && folder != ".") return false;
    return FolderListing(rel) != nullptr;
}

std::optional<size_t> Resources::FolderRoot(std::string_view folder) const {
    std::string rel = Normalize(folder);
    if (rel.empty() && !folder.empty() && folder != "/" && folder != ".") return std::nullopt;
    for (size_t r = 0; r < roots_.size(); ++r)
        if (IsDir(rel.empty() ? fs::path(roots_[r]) : fs::path(roots_[r]) / rel)) return r;
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) const {
    std::string rel = Normalize(folder);
    const std::vector<std::string>* l = nullptr;
    // A rejected path leaves l null and ends in the same warning as a missing folder.
    if (!rel.empty() || folder.empty() || folder == "/" || folder == ".") l = FolderListing(rel);
    if (!l) {
        Log::WarningOnce("resources-folder:" + std::string(folder),
                         "missing resource folder \"" + std::string(folder) + "\"");
        return {};
    }
    // Returns a copy, which stays valid after ClearCache.
    return *l;
}

std::vector<Resources::Entry> Resources::ListAllRecursive(std::string_view folder,
                                                          std::string_view extension) const {
    std::vector<Entry> out;
    std::string rel = Normalize(folder);
    for (size_t r = 0; r < roots_.size(); ++r) {
        fs::path dir = rel.empty() ? fs::path(roots_[r]) : fs::path(roots_[r]) / rel;
        if (!IsDir(dir)) continue;
        std::vector<Entry> here;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
            // For folder "Data", the file "Data/a/b.xml" is named "a/b", with forward slashes on
            // every platform.
            fs::path relPath = fs::relative(it->path(), dir, ec);
            relPath.replace_extension();
            here.push_back({relPath.generic_string(), it->path().string(), r});
        }
        // Directory order is unspecified, so each root's entries are sorted before they are
        // appended.
        std::sort(here.begin(), here.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        out.insert(out.end(), here.begin(), here.end());
    }
    return out;
}

void Resources::SortNumerically(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        bool na = AllDigits(a), nb = AllDigits(b);
        if (na != nb) return na;
        if (!na) return a < b;
        // Compare by value without overflow: strip leading zeros, then length, then digits.
        auto strip = [](const std::string& s) {
            // A name of zeros only, such as "000", compares as "0". The views refer to the names
            // or to a literal, so nothing is copied.
            size_t i = s.find_first_not_of('0');
            return i == std::string::npos ? std::string_view("0") : std::string_view(s).substr(i);
        };
        std::string_view sa = strip(a), sb = strip(b);
        // Without leading zeros the longer number is larger, which puts "9" before "10".
        if (sa.size() != sb.size()) return sa.size() < sb.size();
        if (sa != sb) return sa < sb;
        // Equal values fall back to text, so "01" comes before "1" in a fixed order.
        return a < b;
    });
}

}  // namespace kv
