// artgen_check ARTGEN LIST WORKDIR
// Runs artgen twice (WORKDIR/a, WORKDIR/b) and checks that:
//  - both runs wrote byte-identical files;
//  - every picture path of LIST exists as a readable PNG ("<path>.png");
//  - every frame folder of LIST ("<path>/") holds frames named 0, 1, ... with no gaps, at least
//    as many as its description asks ("frames 0-5", "at least 19 frames"; 4 otherwise), all the
//    same size, not all the same picture; no listed picture is blank;
//  - folders played by shared clips agree: all enemy types have the same frames per action, and
//    a unit's Normal and Upgrade folders have the same frames per action.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int failures = 0;

void Fail(const std::string& what) {
    if (failures < 60) std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

struct Entry {
    std::string path;
    int minFrames = 4;
};

// The list is one file, or a folder of them (one per picture family) read in name order.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> files;
    if (fs::is_directory(path)) {
        for (const auto& f : fs::directory_iterator(path))
            if (f.path().extension() == ".md") files.push_back(f.path().string());
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(path);
    }
    std::vector<std::string> lines;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) {
            Fail("cannot read " + file);
            continue;
        }
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    return lines;
}

std::vector<Entry> ReadList(const std::string& file) {
    std::vector<std::string> lines = ReadLines(file);
    if (lines.empty()) return {};
    // A full resource document: keep only its picture section.
    auto begin = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("## Pictures and frame folders", 0) == 0; });
    auto end = lines.end();
    if (begin != lines.end()) {
        ++begin;
        end = std::find_if(begin, lines.end(), [](const std::string& l) { return l.rfind("## ", 0) == 0; });
    } else {
        begin = lines.begin();
    }
    static const std::regex item(R"(^- \[.\] `([^`]+)`(.*)$)");
    static const std::regex range(R"(frames 0\s*(?:–|-|\.\.)\s*(\d+))");
    static const std::regex atLeast(R"(at least (\d+) frames)");
    std::vector<Entry> entries;
    for (auto it = begin; it != end; ++it) {
        std::smatch m;
        if (!std::regex_match(*it, m, item)) continue;
        Entry e{m[1].str()};
        const std::string rest = m[2].str();
        std::smatch n;
        if (std::regex_search(rest, n, range)) e.minFrames = std::stoi(n[1].str()) + 1;
        if (std::regex_search(rest, n, atLeast)) e.minFrames = std::stoi(n[1].str());
        entries.push_back(e);
    }
    return entries;
}

struct Loaded {
    bool ok = false;
    int w = 0, h = 0;
    double coverage = 0;     // share of pixels that are not fully transparent
    std::uint64_t hash = 0;  // of the pixel data, to tell frames apart
};

Loaded Load(const fs::path& file) {
    Loaded l;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        l.w = cairo_image_surface_get_width(s);
        l.h = cairo_image_surface_get_height(s);
        l.ok = l.w > 0 && l.h > 0;
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        std::uint64_t hash = 1469598103934665603ull;
        long visible = 0;
        for (int y = 0; y < l.h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < l.w; ++x) {
                if (row[x] >> 24) ++visible;
                hash = (hash ^ row[x]) * 1099511628211ull;
            }
        }
        l.coverage = l.ok ? double(visible) / (double(l.w) * l.h) : 0;
        l.hash = hash;
    }
    cairo_surface_destroy(s);
    return l;
}

// A readable PNG that shows something (at least half a percent of its pixels).
bool CheckPicture(const fs::path& file, const std::string& name, Loaded& l) {
    l = Load(file);
    if (!l.ok) {
        Fail(name + " is not a readable PNG");
        return false;
    }
    if (l.coverage < 0.005) Fail(name + " is blank");
    return true;
}

// Number of frames in a frame folder, or -1 when it breaks the rules.
int CheckFrameFolder(const fs::path& root, const Entry& e) {
    const fs::path dir = root / e.path;
    if (!fs::is_directory(dir)) {
        Fail("missing frame folder " + e.path);
        return -1;
    }
    std::set<int> frames;
    for (const auto& f : fs::directory_iterator(dir)) {
        if (f.is_directory()) continue;  // nested frame folders (thrown rocks) are listed on their own
        const std::string name = f.path().filename().string();
        static const std::regex frame(R"(^(0|[1-9][0-9]*)\.png$)");
        std::smatch m;
        if (!std::regex_match(name, m, frame)) {
            Fail(e.path + name + " is not a numbered frame");
            return -1;
        }
        frames.insert(std::stoi(m[1].str()));
    }
    const int n = int(frames.size());
    if (n == 0 || *frames.rbegin() != n - 1) {
        Fail(e.path + " frames are not 0.." + std::to_string(n - 1));
        return -1;
    }
    if (n < e.minFrames) Fail(e.path + " has " + std::to_string(n) + " frames, needs " + std::to_string(e.minFrames));
    int w0 = 0, h0 = 0;
    std::set<std::uint64_t> distinct;
    for (int i = 0; i < n; ++i) {
        Loaded l;
        if (!CheckPicture(dir / (std::to_string(i) + ".png"), e.path + std::to_string(i), l)) continue;
        distinct.insert(l.hash);
        if (i == 0) {
            w0 = l.w;
            h0 = l.h;
        } else if (l.w != w0 || l.h != h0) {
            Fail(e.path + std::to_string(i) + " differs in size from frame 0");
        }
    }
    if (n > 1 && distinct.size() < 2) Fail(e.path + " frames are all the same picture");
    return n;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CompareRuns(const fs::path& a, const fs::path& b) {
    std::set<std::string> inA, inB;
    for (const auto& f : fs::recursive_directory_iterator(a))
        if (f.is_regular_file()) inA.insert(fs::relative(f.path(), a).string());
    for (const auto& f : fs::recursive_directory_iterator(b))
        if (f.is_regular_file()) inB.insert(fs::relative(f.path(), b).string());
    if (inA.size() < 100) Fail("artgen wrote only " + std::to_string(inA.size()) + " files");
    if (inA != inB) Fail("the two runs wrote different sets of files");
    for (const std::string& f : inA)
        if (inB.count(f) && ReadBytes(a / f) != ReadBytes(b / f)) Fail("the two runs differ in " + f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: artgen_check ARTGEN LIST WORKDIR\n");
        return 2;
    }
    const fs::path work = argv[3];
    const fs::path a = work / "a", b = work / "b";
    fs::remove_all(work);
    fs::create_directories(work);
    for (const fs::path& out : {a, b}) {
        const std::string cmd = std::string("\"") + argv[1] + "\" \"" + out.string() + "\"";
        if (std::system(cmd.c_str()) != 0) {
            Fail("artgen failed: " + cmd);
            return 1;
        }
    }
    CompareRuns(a, b);

    const std::vector<Entry> list = ReadList(argv[2]);
    if (list.size() < 50) Fail("the picture list holds only " + std::to_string(list.size()) + " paths");
    static const std::regex enemyAction(R"(^Textures/Characters/Enemies/Enemy_\d+/(\w+)/$)");
    static const std::regex unitAction(R"(^Textures/Characters/Units/(Unit_\d+)/(?:Normal|Upgrade)/(\w+)/$)");
    std::map<std::string, std::map<std::string, int>> shared;  // clip group -> folder -> frames
    for (const Entry& e : list) {
        if (e.path.back() == '/') {
            const int n = CheckFrameFolder(a, e);
            std::smatch m;
            if (std::regex_match(e.path, m, enemyAction)) shared["enemy " + m[1].str()][e.path] = n;
            if (std::regex_match(e.path, m, unitAction)) shared[m[1].str() + " " + m[2].str()][e.path] = n;
        } else {
            Loaded l;
            const fs::path file = a / (e.path + ".png");
            if (!fs::is_regular_file(file))
                Fail("missing picture " + e.path);
            else
                CheckPicture(file, e.path, l);
        }
    }
    for (const auto& [group, folders] : shared) {
        std::set<int> counts;
        for (const auto& [folder, n] : folders) counts.insert(n);
        if (counts.size() != 1) Fail("frame counts differ between the folders of " + group);
    }
    std::printf("artgen_check: %zu listed paths, %d failures\n", list.size(), failures);
    return failures == 0 ? 0 : 1;
}
