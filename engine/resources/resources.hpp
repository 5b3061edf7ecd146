#pragma once
// The resource search path. Roots are searched in order: the `--resources` roots as given, then
// the source `resources/`, then the build's generated folder. A file comes from the first root
// that has it; a folder listing comes from the first root that has the folder, so frames of two
// roots never mix. Paths are relative to a root and written without extension ("Textures/Ui/
// Coin"); a list of candidate extensions is tried in order within each root.
//
// Exists/Find/TryReadText are silent; ReadText and ListFolder warn once per missing path. Hits
// and misses are cached until ClearCache (a unit probes an optional sound on every shot).
//
// Install: Resources::Install(world, extraRoots) adds the service (no phase hooks).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

class World;

class Resources {
public:
    // Every extension the engine loads, in the order tried.
    static const std::vector<std::string> kAnyExtension;   // .xml .png .wav .ogg .txt .ttf
    static const std::vector<std::string> kTextExtensions;  // .xml .txt
    static const std::vector<std::string> kPictureExtensions;
    static const std::vector<std::string> kSoundExtensions;
    static const std::vector<std::string> kFontExtensions;

    struct File {
        std::string fullPath;  // on disk
        size_t root = 0;       // index into roots()
    };
    struct Entry {
        std::string name;      // path relative to the searched folder, without extension
        std::string fullPath;
        size_t root = 0;
    };

    Resources() = default;
    explicit Resources(std::vector<std::string> roots) { SetRoots(std::move(roots)); }

    // `extra` first, then the source resources/ folder, then the generated folder.
    static std::vector<std::string> DefaultRoots(const std::vector<std::string>& extra = {});
    // Adds the service to `world` with DefaultRoots(extra).
    static Resources* Install(World& world, const std::vector<std::string>& extra = {});

    void SetRoots(std::vector<std::string> roots);
    const std::vector<std::string>& roots() const { return roots_; }

    // Silent lookups.
    std::optional<File> Find(std::string_view path,
                             const std::vector<std::string>& extensions = kAnyExtension) const;
    bool Exists(std::string_view path, const std::vector<std::string>& extensions = kAnyExtension) const {
        return Find(path, extensions).has_value();
    }
    bool FolderExists(std::string_view folder) const;
    // Index of the root a listing of `folder` comes from.
    std::optional<size_t> FolderRoot(std::string_view folder) const;
    std::optional<std::string> TryReadText(std::string_view path) const;

    // Ordinary loads: a miss warns once per path.
    std::optional<std::string> ReadText(std::string_view path) const;
    // File names (without extension) of the first root that has the folder, in plain string
    // order and without duplicates; the caller orders frames (SortNumerically).
    std::vector<std::string> ListFolder(std::string_view folder) const;

    // Every file with `extension` below `folder` in every root (shadowed ones included), for the
    // content check: root order, then path order.
    std::vector<Entry> ListAllRecursive(std::string_view folder, std::string_view extension) const;

    // Whole-number names by value ("2" before "10"), then the rest in plain string order.
    static void SortNumerically(std::vector<std::string>& names);

    void ClearCache();

    // The cache key form of a path: forward slashes, no empty or "." segments; empty for a path
    // that leaves its root.
    static std::string NormalizePath(std::string_view path) { return Normalize(path); }

private:
    static std::string Normalize(std::string_view path);
    const std::vector<std::string>* FolderListing(const std::string& folder) const;

    std::vector<std::string> roots_;
    mutable std::unordered_map<std::string, std::optional<File>> fileCache_;
    mutable std::unordered_map<std::string, std::optional<std::vector<std::string>>> folderCache_;
};

}  // namespace kv
