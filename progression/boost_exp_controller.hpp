#pragma once
// The experience boost: for one day every experience a unit earns in battle counts two, three
// or four times. Its type and end live only in the store ("BoostEXPType",
// "BoostEXPDateTimeEnd"), so any instance answers the same; it sits on the registry object and
// is reached through Instance().
//
// The wall clock moved forward ends a boost early; moved back it lengthens it, but never beyond
// one full boost from now (see DateGate), so the countdown keeps running.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/registry_slot.hpp"
#include "engine/scene/behaviour.hpp"

class BoostEXPController : public kv::Behaviour {
    KV_COMPONENT(BoostEXPController)
  public:
    static constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr int kSecondsPerDay = 86400;
    // Every boost the game sells lasts this many days.
    int boostDays = 1;

    // The first controller of the current world, active or not; null when there is none.
    static BoostEXPController* Instance();
    // The factor experience is multiplied by now: BoostType + 1 while a boost runs, else 1 (also
    // without a controller).
    static int ExpFactor();

    // 1, 2 and 3: the boosts sold (factors 2, 3 and 4).
    static constexpr int kFirstBoostType = 1;
    static constexpr int kLastBoostType = 3;
    // A hand-edited type outside those (0 would make experience count nothing, 1000 a
    // thousandfold) is no boost at all.
    static bool IsSoldType(int boostType) { return boostType >= kFirstBoostType && boostType <= kLastBoostType; }

    bool IsBoosting() const { return TimeRemaining() > 0.0f && IsSoldType(BoostType()); }
    // 1, 2 or 3 for the factors 2, 3 and 4; keeps its last value after the boost ends.
    int BoostType() const;
    void BoostType(int value);
    std::string DateTimeEndBoostingString() const;
    void DateTimeEndBoostingString(std::string_view value);
    // Whole seconds until the end; 0 when none runs.
    float TimeRemaining() const;
    // A new boost of `day` days replaces a running one entirely.
    void SetBoosting(int boostType, int day);
    // Hours, minutes and seconds of TimeRemaining without leading zeros ("5:3:9"); days are
    // not shown.
    std::string getTimeRemainingString() const;
    static std::string TimeText(int64_t seconds);

    void Awake() override;

  private:
    int64_t Now() const;
    // The controller found last; battles ask for the factor on every shot, so the search runs
    // only when this reads empty.
    inline static RegistrySlot<BoostEXPController> found_;
};
