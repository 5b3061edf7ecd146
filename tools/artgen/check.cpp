// artgen_check ARTGEN LIST WORKDIR
// Runs artgen twice (WORKDIR/a, WORKDIR/b) and checks that:
//  - both runs wrote byte-identical files;
//  - every picture path of LIST exists as a readable PNG ("<path>.png");
//  - every frame folder of LIST ("<path>/") holds frames named 0, 1, ... with no gaps, at least
//    as many as its description asks ("frames 0-5", "at least 19 frames"; 4 otherwise), all the
//    same size;
//  - folders played by shared clips agree: all enemy types have the same frames per action, and
//    a unit's Normal and Upgrade folders have the same frames per action.
#include <cairo.h>

#include <algorithm>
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

std::vector<Entry> ReadList(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        Fail("cannot read " + file);
        return {};
    }
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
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

bool PictureSize(const fs::path& file, int& w, int& h) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        w = cairo_image_surface_get_width(s);
        h = cairo_image_surface_get_height(s);
    }
    cairo_surface_destroy(s);
    return ok && w > 0 && h > 0;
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
    for (int i = 0; i < n; ++i) {
        int w = 0, h = 0;
        if (!PictureSize(dir / (std::to_string(i) + ".png"), w, h)) {
            Fail(e.path + std::to_string(i) + " is not a readable PNG");
            continue;
        }
        if (i == 0) {
            w0 = w;
            h0 = h;
        } else if (w != w0 || h != h0) {
            Fail(e.path + std::to_string(i) + " differs in size from frame 0");
        }
    }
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
            int w = 0, h = 0;
            const fs::path file = a / (e.path + ".png");
            if (!fs::is_regular_file(file))
                Fail("missing picture " + e.path);
            else if (!PictureSize(file, w, h))
                Fail(e.path + " is not a readable PNG");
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
