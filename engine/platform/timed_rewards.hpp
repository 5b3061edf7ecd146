#pragma once
// Periodic claimable rewards. One instance per world:
//     TimedRewards::Install(world, store);   // store may be null (in memory until SetStore)
//     world.Service<TimedRewards>()->AddClaimHandler(Handler::Make(listener, "OnClaim"));
//
// The timer runs on the world's wall clock, so it keeps running while the game is closed: a
// reward falls due `period` seconds after the first start, and again `period` seconds after each
// claim. Rewards are given in list order, wrapping round. The next due time ("yyyy-MM-dd
// HH:mm:ss", local) and the index of the next reward are kept in the store under kNextTimeKey and
// kIndexKey. A due time further ahead than one period (the clock was set back) is pulled in to one
// period from now, at start and whenever the due time is asked for while running (a window
// follows the system clock, which the player may set back at any time), so a clock change cannot
// lock the reward away.
//
// Claim handlers take a float argument: the claimed index (exact for any list length). The list
// tolerates adds and removes while it runs, like every HandlerList.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/key_value_store.hpp"
#include "engine/platform/timed_reward.hpp"
#include "engine/scene/handler.hpp"

namespace kv {

class WallClock;
class World;

class TimedRewards {
public:
    static constexpr const char* kNextTimeKey = "TimedRewards_NextTime";
    static constexpr const char* kIndexKey = "TimedRewards_Index";
    static constexpr int64_t kDefaultPeriod = 4 * 60 * 60;

    static TimedRewards& Install(World& world, std::shared_ptr<KeyValueStore> store = nullptr,
                                 int64_t periodSeconds = kDefaultPeriod);

    TimedRewards(const WallClock& clock, std::shared_ptr<KeyValueStore> store,
                 int64_t periodSeconds = kDefaultPeriod);

    // Switches to another store and reads the state from it.
    void SetStore(std::shared_ptr<KeyValueStore> store);
    // Default: one reward of 1000 "Star".
    void SetRewards(std::vector<TimedReward> rewards);
    const std::vector<TimedReward>& rewards() const { return rewards_; }
    // Null outside the list.
    const TimedReward* Reward(int index) const;
    // Seconds between rewards (at least 1); the running wait is not changed.
    void SetPeriod(int64_t seconds) { period_ = seconds < 1 ? 1 : seconds; }
    int64_t period() const { return period_; }

    // The index the next claim gives.
    int CurrentIndex() const;
    int64_t NextTime() const { return Due(); }
    bool IsAvailable() const;
    int64_t SecondsLeft() const;
    // "HH:MM:SS" (hours may pass 24); "00:00:00" when available.
    std::string TimeLeftText() const;

    // When due: takes the current reward, restarts the wait, saves, then calls the handlers with
    // the index. False, and nothing happens, when not due or the list is empty.
    bool Claim();

    void AddClaimHandler(const Handler& h) { handlers_.Add(h); }
    void RemoveClaimHandler(const Handler& h) { handlers_.Remove(h); }
    const HandlerList& claimHandlers() const { return handlers_; }

private:
    void Load();
    void Store() const;
    // The due time, first pulled in to one period from now when the clock was set back.
    int64_t Due() const;

    const WallClock& clock_;
    std::shared_ptr<KeyValueStore> store_;
    std::vector<TimedReward> rewards_{{1000, "Star"}};
    int64_t period_ = kDefaultPeriod;
    // Mutable: reading the due time may pull it in (see Due()).
    mutable int64_t nextTime_ = 0;
    // The length of the running wait: SetPeriod changes only the next one.
    int64_t waitLength_ = kDefaultPeriod;
    int index_ = 0;
    HandlerList handlers_;
};

}  // namespace kv
