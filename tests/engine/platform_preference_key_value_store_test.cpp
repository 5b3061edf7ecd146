/*
 * Runs TimedRewards on a PreferenceKeyValueStore over a real PreferenceStore, in two worlds one
 * after the other on the same folder. The first claims a reward and quits, and the second must
 * find the next claim time and the list position in the preferences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/preference_key_value_store.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/world.hpp"

namespace {

// The timed rewards' state reaches prefs.txt and comes back at the next start.
TEST(PlatformPreferenceKeyValueStore, TimedRewardsStateSurvivesInPrefsFile) {
    const auto dir = std::filesystem::temp_directory_path() / "kv_platform_prefs_adapter";
    std::filesystem::remove_all(dir);
    const int64_t start = *kv::WallClock::Parse("2024-05-01 09:30:00");
    {
        kv::World world;
        world.clock().UseSimulated(start, &world.time());
        auto* prefs = kv::PreferenceStore::Install(world, dir.string());
        auto& rewards = kv::TimedRewards::Install(world, std::make_shared<kv::PreferenceKeyValueStore>(*prefs), 600);
        rewards.SetRewards({{1, "a"}, {2, "b"}});
        world.clock().Advance(600);
        ASSERT_TRUE(rewards.Claim());
        world.Step();  // the end-of-frame write
        world.SendApplicationQuit();
    }
    // The first world ended with its block, so the values below were read back from the folder.
    kv::World world;
    world.clock().UseSimulated(start + 900, &world.time());
    auto* prefs = kv::PreferenceStore::Install(world, dir.string());
    // The claim came at 09:40:00, and the period of 600 s is added to that.
    EXPECT_EQ(prefs->GetString(kv::TimedRewards::kNextTimeKey), "2024-05-01 09:50:00");
    EXPECT_EQ(prefs->GetInt(kv::TimedRewards::kIndexKey), 1);
    auto& rewards = kv::TimedRewards::Install(world, std::make_shared<kv::PreferenceKeyValueStore>(*prefs), 600);
    rewards.SetRewards({{1, "a"}, {2, "b"}});
    // The next claim is 1200 s after the start and this clock stands at 900 s, which leaves 300.
    EXPECT_EQ(rewards.SecondsLeft(), 300);
    EXPECT_EQ(rewards.CurrentIndex(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
