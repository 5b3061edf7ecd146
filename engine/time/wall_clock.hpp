#pragma once
// "Now" for saved dates: local date and time. In a window it follows the system clock; headless
// it is the start value (from --clock or the system time at start) plus real time, so runs repeat.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class Time;

class WallClock {
public:
    enum class Mode { System, Simulated };

    // Seconds since the epoch (UTC based), whole seconds.
    int64_t Now() const;
    std::string NowText() const { return Format(Now()); }

    void UseSystem() { mode_ = Mode::System; }
    // Headless: start value plus the engine's real time.
    void UseSimulated(int64_t start, const Time* time) {
        mode_ = Mode::Simulated;
        start_ = start;
        time_ = time;
    }
    // Tests move the simulated clock forward (time spent away from the game).
    void Advance(int64_t seconds) { start_ += seconds; }
    Mode GetMode() const { return mode_; }

    static int64_t SystemNow();
    // "yyyy-MM-dd HH:mm:ss" in local time.
    static std::string Format(int64_t epochSeconds);
    static std::optional<int64_t> Parse(std::string_view text);

private:
    Mode mode_ = Mode::System;
    int64_t start_ = 0;
    const Time* time_ = nullptr;
};

}  // namespace kv
