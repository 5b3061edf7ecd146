// Resident memory of the game, measured by the kernel (/proc/self/status), one figure a line
// as name=value:
//   bench_memory crowded        the crowded battle (crowded_battle.hpp) for 600 frames, drawn
//                               offscreen every 10th frame as a window would show it; the peak.
//   bench_memory battles [N]    N (20) battles of a campaign level in one process, each a fresh
//                               load of "Play" (as Replay does) played to its end by the built-in
//                               player; resident memory and live components after each, and the
//                               growth from the second battle to the last (the first fills the
//                               picture and template caches).
// Exit code 0 when every battle was built and decided, 1 otherwise.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/auto_player.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "crowded_battle.hpp"
#include "engine/boot/engine_boot.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

namespace {

namespace fs = std::filesystem;

// A "Vm..:" line of /proc/self/status in KiB, or -1.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

int Crowded() {
    bench::CrowdedBattle battle;
    auto* assets = battle.world().Service<kv::AssetCache>();
    if (!battle.ok || !assets) return 1;
    const long built = StatusKiB("VmRSS");
    kv::OffscreenTarget target(*assets);
    for (int i = 0; i < 600; ++i) {
        battle.Frame();
        if (i % 10 == 0) target.Draw(battle.world());
    }
    std::printf("crowded_enemies=%d\ncrowded_units=%d\ncrowded_bullets=%d\n", battle.CountEnemies(),
                battle.CountUnits(), battle.CountBullets());
    std::printf("crowded_built_rss_kib=%ld\ncrowded_rss_kib=%ld\ncrowded_peak_rss_kib=%ld\n", built, StatusKiB("VmRSS"),
                StatusKiB("VmHWM"));
    return 0;
}

// The level the battles play: the campaign's third, which no lesson holds up.
constexpr int kLevel = 3;
// Half an hour of game at 60 frames a second: a battle not decided by then is stuck.
constexpr int kFrameBound = 30 * 60 * 60;

int Battles(int count) {
    const fs::path data = fs::temp_directory_path() / ("korvane-memory-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Master::ResetStatics();
    GameplayController::ResetStatics();
    int code = 0;
    {
        kv::World world;
        kv::EngineOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.seed = 1;
        o.clockStart = kv::WallClock::Parse("2026-01-05 09:30:00");
        std::string error;
        if (!kv::EngineBoot::Install(world, o, &error)) {
            std::fprintf(stderr, "bench_memory: %s\n", error.c_str());
            return 1;
        }
        kv::AssetCache::Install(world);
        std::vector<long> rss;
        for (int b = 1; b <= count && code == 0; ++b) {
            // Every battle costs energy; the store is the player's, as the game keeps it.
            if (auto* prefs = world.Service<kv::PreferenceStore>()) prefs->SetInt(PrefKeys::Energy, 15);
            if (!world.LoadSceneNow("Play") || !Master::LevelData.Get()) {
                std::fprintf(stderr, "bench_memory: no battle scene \"Play\"\n");
                code = 1;
                break;
            }
            Master::LevelData->currentLevel = kLevel;
            GameplayController* battle = nullptr;
            for (int i = 0; i < 600 && !(battle && Master::isGameStart); ++i) {
                world.Step();
                battle = Master::Gameplay.Get();
            }
            if (!battle || !Master::isGameStart) {
                std::fprintf(stderr, "bench_memory: battle %d did not start\n", b);
                code = 1;
                break;
            }
            world.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
            for (int i = 0; i < kFrameBound && !battle->lastResult; ++i) world.Step();
            if (!battle->lastResult) {
                std::fprintf(stderr, "bench_memory: battle %d was not decided\n", b);
                code = 1;
                break;
            }
            rss.push_back(StatusKiB("VmRSS"));
            std::printf("battle_%d_rss_kib=%ld\nbattle_%d_components=%zu\nbattle_%d_result=%s\n", b, rss.back(), b,
                        world.FindObjectsOfType<kv::Component>(true).size(), b,
                        battle->lastResult->isVictory ? "victory" : "defeat");
        }
        if (code == 0 && rss.size() >= 2) {
            std::printf("battles=%zu\nbattles_level=%d\nbattles_rss_growth_kib=%ld\nbattles_peak_rss_kib=%ld\n",
                        rss.size(), kLevel, rss.back() - rss[1], StatusKiB("VmHWM"));
        }
    }
    Master::ResetStatics();
    GameplayController::ResetStatics();
    fs::remove_all(data);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    kv::Log::SetQuiet(true);
    if (mode == "crowded") return Crowded();
    if (mode == "battles") return Battles(argc > 2 ? std::max(2, std::atoi(argv[2])) : 20);
    std::fprintf(stderr, "usage: bench_memory crowded | battles [N]\n");
    return 2;
}
