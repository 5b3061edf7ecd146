/*
 * Runs a repeating countdown whose end time and list position live in a key-value store, so the
 * wait survives a restart. Load turns the stored text into nextTime_, Due hands that time out and
 * may shorten it, and Claim moves index_ on, starts a new wait and saves before it calls the
 * handlers. The constructor sets the period before the store, because Load measures the stored
 * time against period_.
 */
#include "engine/platform/timed_rewards.hpp"

#include <cstdio>

#include "engine/platform/memory_key_value_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"

namespace kv {

TimedRewards& TimedRewards::Install(World& world, std::shared_ptr<KeyValueStore> store, int64_t periodSeconds) {
    return *world.EmplaceService<TimedRewards>(world.clock(), std::move(store), periodSeconds);
}

TimedRewards::TimedRewards(const WallClock& clock, std::shared_ptr<KeyValueStore> store, int64_t periodSeconds)
    : clock_(clock) {
    SetPeriod(periodSeconds);
    SetStore(std::move(store));
}

void TimedRewards::SetStore(std::shared_ptr<KeyValueStore> store) {
    store_ = store ? std::move(store) : std::make_shared<MemoryKeyValueStore>();
    Load();
}

void TimedRewards::Load() {
    const int64_t now = clock_.Now();
    waitLength_ = period_;
    index_ = store_->GetInt(kIndexKey, 0);
    if (index_ < 0) index_ = 0;
    const auto next = WallClock::Parse(store_->GetString(kNextTimeKey, ""));
    if (!next) {
        // First start (or a damaged value): the first wait begins now.
        nextTime_ = now + period_;
        // Written back at once, so a restart before the first claim resumes this wait instead of
        // beginning another.
        Store();
    } else if (*next - now > period_) {
        // With a period of 14400, a stored time 20000 seconds ahead becomes now + 14400, while one
        // 9000 seconds ahead or already past is kept.
        nextTime_ = now + period_;
        Store();
    } else {
        nextTime_ = *next;
    }
}

int64_t TimedRewards::Due() const {
    const int64_t now = clock_.Now();
    // Compared with waitLength_, not period_: if SetPeriod drops from 14400 to 60 during a wait,
    // that wait still runs to its end.
    if (nextTime_ - now > waitLength_) {
        nextTime_ = now + waitLength_;
        Store();
    }
    return nextTime_;
}

void TimedRewards::Store() const {
    store_->SetString(kNextTimeKey, WallClock::Format(nextTime_));
    store_->SetInt(kIndexKey, index_);
    store_->Save();
}

void TimedRewards::SetRewards(std::vector<TimedReward> rewards) { rewards_ = std::move(rewards); }

const TimedReward* TimedRewards::Reward(int index) const {
    if (index < 0 || index >= static_cast<int>(rewards_.size())) return nullptr;
    return &rewards_[static_cast<size_t>(index)];
}

int TimedRewards::CurrentIndex() const {
    // index_ may lie beyond the list, since Load does not know its length: a stored 5 with 3
    // rewards gives 2.
    return rewards_.empty() ? 0 : index_ % static_cast<int>(rewards_.size());
}

bool TimedRewards::IsAvailable() const { return !rewards_.empty() && clock_.Now() >= Due(); }

int64_t TimedRewards::SecondsLeft() const {
    const int64_t left = Due() - clock_.Now();
    return left > 0 ? left : 0;
}

std::string TimedRewards::TimeLeftText() const {
    const int64_t s = SecondsLeft();
    char buf[32];
    // Only minutes and seconds wrap at 60, so 90061 seconds reads "25:01:01".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

bool TimedRewards::Claim() {
    if (!IsAvailable()) return false;
    const int claimed = CurrentIndex();
    // IsAvailable has ruled out an empty list, so the modulo cannot divide by zero.
    index_ = (claimed + 1) % static_cast<int>(rewards_.size());
    nextTime_ = clock_.Now() + period_;
    waitLength_ = period_;
    Store();
    // Comes after Store, so a handler that queries this object sees the next index and the new
    // wait.
    handlers_.Invoke(static_cast<float>(claimed));
    return true;
}

}  // namespace kv
