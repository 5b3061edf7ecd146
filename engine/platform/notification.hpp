#pragma once
// A local notification as the game asks for it.
#include <cstdint>
#include <string>

#include "engine/core/math.hpp"

namespace kv {

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    int64_t delaySeconds = 0;
    Color color = Color::White();
    std::string sound;
    std::string smallIcon;
    std::string largeIcon;
    bool vibrate = false;
    bool showInForeground = false;
    // Wall-clock second it falls due; set by Notifications::Schedule.
    int64_t due = 0;
};

}  // namespace kv
