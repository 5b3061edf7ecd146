/*
 * Gives the current time in whole epoch seconds, from the system clock or from a start value plus
 * the frame-counted real time, which pausing the game does not stop. Text conversion goes through
 * the local time zone both ways, so stored text read in another zone yields different seconds.
 */
#include "engine/time/wall_clock.hpp"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/time/time.hpp"

namespace kv {

int64_t WallClock::SystemNow() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t WallClock::Now() const {
    if (mode_ == Mode::System) return SystemNow();
    double real = time_ ? time_->RealTime() : 0.0;
    // The cast truncates, so the epsilon keeps a product a hair under a whole second, such as
    // 2.9999999, from reading as 2.
    return start_ + static_cast<int64_t>(real + Time::kEpsilon);
}

std::string WallClock::Format(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<int64_t> WallClock::Parse(std::string_view s) {
    // Exactly "yyyy-MM-dd HH:mm:ss".
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    // Digits are checked first because from_chars alone would take "-5" or stop early at "1x"
    // without an error.
    auto num = [&](size_t pos, size_t len, int& out) {
        for (size_t i = pos; i < pos + len; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
        return r.ec == std::errc();
    };
    int y, mo, d, h, mi, se;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
        !num(17, 2, se))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    // Negative lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // -1 is also the valid second before the epoch, which falls in local 1969 or 1970.
    if (t == static_cast<std::time_t>(-1) && !(y == 1969 || y == 1970)) return std::nullopt;
    // Reject dates that mktime normalised (31 February).
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
    return static_cast<int64_t>(t);
}

}  // namespace kv
