#pragma once
// Boots the real engine headless for an integration test: a temporary data folder, a fixed
// clock (TZ is UTC in every test run), a fixed seed, the built-in resource roots behind any the
// test adds, scripted input. Quit runs the same quit hooks as the game (the store write).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/boot/engine_boot.hpp"
#include "engine/core/log.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"

namespace kv::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr const char* kClock = "2026-01-05 09:30:00";
    static constexpr uint64_t kSeed = 7;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("korvane-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources");
        Log::ResetOnce();
    }

    void TearDown() override {
        script_.reset();
        world_.reset();
        std::filesystem::remove_all(root_);
    }

    // Writes a content file into the test's own resource root (searched first).
    void AddResource(const std::string& relativePath, const std::string& text) {
        auto p = root_ / "resources" / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Installs every engine service; call after AddResource.
    World& Boot() {
        world_ = std::make_unique<World>();
        EngineOptions o;
        o.headless = true;
        o.dataDir = (root_ / "data").string();
        o.resourceRoots = {(root_ / "resources").string()};
        o.seed = kSeed;
        o.clockStart = WallClock::Parse(kClock);
        std::string error;
        EXPECT_TRUE(EngineBoot::Install(*world_, o, &error)) << error;
        script_ = std::make_unique<ScriptedInput>(*world_);
        return *world_;
    }

    bool LoadScene(const std::string& name) { return world_->LoadSceneNow(name); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step();
    }
    // Steps until the script has queued everything and one more frame has run.
    void RunScript() {
        while (!script_->Done()) world_->Step();
        world_->Step();
    }
    void Quit() { world_->SendApplicationQuit(); }

    World& world() { return *world_; }
    ScriptedInput& script() { return *script_; }
    std::filesystem::path dataDir() const { return root_ / "data"; }

private:
    std::filesystem::path root_;
    std::unique_ptr<World> world_;
    std::unique_ptr<ScriptedInput> script_;
};

}  // namespace kv::testing
