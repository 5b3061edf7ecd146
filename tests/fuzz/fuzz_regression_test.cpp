// Replays what the fuzz targets keep through the same entries in the ordinary builds: the seeds
// (shipped files among them, so a writer that cannot read its own output on real data fails here)
// and every input a fuzz target once broke on, so each finding stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.hpp"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> Sorted(const fs::path& folder, bool folders) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (folders ? e.is_directory() : e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each input runs in a child process, so a crash or an abort names its file and the others
// still run. Every folder must be named after a fuzz target and hold at least one file.
void FeedEveryFile(const fs::path& root) {
    auto targets = Sorted(root, true);
    ASSERT_FALSE(targets.empty()) << root;
    for (auto& folder : targets) {
        FuzzEntries::Entry entry = FuzzEntries::ByName(folder.filename().string());
        ASSERT_NE(entry, nullptr) << "no fuzz target is named after " << folder;
        auto files = Sorted(folder, false);
        EXPECT_FALSE(files.empty()) << folder;
        for (auto& file : files) {
            std::string bytes = Bytes(file);
            EXPECT_EXIT(
                {
                    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
                    std::exit(0);
                },
                ::testing::ExitedWithCode(0), "")
                << file;
        }
    }
}
}  // namespace

TEST(FuzzInputs, EverySeedAndKeptFindingPassesThroughItsEntry) {
    FeedEveryFile(KORVANE_FUZZ_CORPUS);
    // Inputs a fuzz target once broke on; the folder exists once there is a finding to keep.
    fs::path kept = fs::path(KORVANE_TEST_DATA) / "fuzz_regressions";
    if (fs::exists(kept)) FeedEveryFile(kept);
}
