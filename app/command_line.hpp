#pragma once
// The korvane command line. Parse errors carry a one-line message; main prints it with the
// usage and exits with code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The scene in which --level is played.
inline constexpr const char* kBattleScene = "Play";

struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir;                 // empty: the platform's per-user data folder
    std::vector<std::string> resources;  // searched in order, before the built-in roots
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string scene;                   // empty: the title scene
    int level = 0;                       // 0: not given
    bool hard = false;
    bool autoplay = false;
    bool campaign = false;
    int64_t frames = -1;                 // -1: run until quit
    std::string clock;                   // "YYYY-MM-DD HH:MM:SS"
    std::optional<int64_t> clockEpoch;
    std::string screenshot;
    std::string inputScript;
    std::string record;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool devKeys = false;
    bool checkContent = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace korvane
