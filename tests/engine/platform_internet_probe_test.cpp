/*
 * Checks that the probe answers at once from what it already knows: true with no address or before
 * a first result, otherwise the result of the last finished request. Requests are replaced by
 * lambdas, so no network is used.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/platform/internet_probe.hpp"
#include "engine/scene/world.hpp"

namespace {

TEST(PlatformInternetProbe, NoAddressMeansNoRequestAndTrue) {
    kv::World world;
    auto& probe = kv::InternetProbe::Install(world);
    int calls = 0;
    // The lambda would report failure, so a true answer shows that it was not consulted.
    probe.SetRequest([&](const std::string&) { return ++calls, false; }, false);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(probe.IsConnected());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(probe.RequestsStarted(), 0);
}

TEST(PlatformInternetProbe, AnswersFromTheLastFinishedRequest) {
    kv::InternetProbe probe("https://probe.invalid/");
    bool reachable = false;
    std::string asked;
    // With false as the second argument the request finishes inside IsConnected, so each call
    // below sees its own result.
    probe.SetRequest([&](const std::string& a) { return asked = a, reachable; }, false);
    EXPECT_FALSE(probe.IsConnected());
    EXPECT_EQ(asked, "https://probe.invalid/");
    EXPECT_FALSE(probe.IsConnected());
    reachable = true;
    EXPECT_TRUE(probe.IsConnected());  // recovers
    EXPECT_EQ(probe.RequestsStarted(), 3);

    // A new address starts clean.
    reachable = false;
    // Leaves a failed result behind, which must not survive the address change.
    probe.IsConnected();
    probe.SetAddress("");
    EXPECT_TRUE(probe.IsConnected());
}

TEST(PlatformInternetProbe, NeverWaitsForARunningRequest) {
    kv::InternetProbe probe("http://probe.invalid");
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // Captured by value, so the counter and the gate stay alive for as long as the callback does.
    auto calls = std::make_shared<std::atomic<int>>(0);
    probe.SetRequest([gate, calls](const std::string&) {
        ++*calls;
        gate.wait();
        return false;
    });
    EXPECT_TRUE(probe.IsConnected());  // nothing has failed yet
    EXPECT_TRUE(probe.IsConnected());  // still running: no second request
    EXPECT_EQ(probe.RequestsStarted(), 1);
    release.set_value();
    bool failed = false;
    // The result arrives from another thread at an unknown moment, so poll for up to about 500 x
    // 10 ms = 5 s.
    for (int i = 0; i < 500 && !failed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failed = !probe.IsConnected();
    }
    EXPECT_TRUE(failed);
}

}  // namespace
