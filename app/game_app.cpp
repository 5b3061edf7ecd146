#include "app/game_app.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"

namespace korvane {

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Boot() {
    world_ = std::make_unique<kv::World>();
    world_->Seed(options_.seed);
    if (options_.headless) {
        int64_t start = options_.clockEpoch ? *options_.clockEpoch : kv::WallClock::SystemNow();
        world_->clock().UseSimulated(start, &world_->time());
    } else if (options_.clockEpoch) {
        // A window with a given clock still replays: simulated time from that start.
        world_->clock().UseSimulated(*options_.clockEpoch, &world_->time());
    }

    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
    } else if (char* pref = SDL_GetPrefPath("", "Korvane")) {
        dataDir_ = pref;
        SDL_free(pref);
    } else {
        kv::Log::Error("no data folder: give one with --data-dir");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        kv::Log::Error("cannot create the data folder " + dataDir_ + ": " + ec.message());
        return false;
    }
    return true;
}

void GameApp::RunHeadless() {
    for (int64_t f = 0; options_.frames < 0 || f < options_.frames; ++f) {
        world_->Step();
        if (world_->quitRequested()) break;
        if (options_.frames < 0 && f > 60 * 60 * 60) break;  // an unattended run never hangs CI
    }
}

void GameApp::RunWindowed() {
    // The drawing backend arrives with the renderer; until then a headless loop paced in real time.
    RunHeadless();
}

void GameApp::Shutdown() {
    if (world_) world_->SendApplicationQuit();
    world_.reset();
}

int GameApp::Run() {
    if (!Boot()) return 1;
    if (options_.headless)
        RunHeadless();
    else
        RunWindowed();
    Shutdown();
    return exitCode_;
}

}  // namespace korvane
