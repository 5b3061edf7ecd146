#pragma once
// One entry of the timed-rewards list.
#include <string>

namespace kv {

struct TimedReward {
    int reward = 0;
    std::string unit;
};

}  // namespace kv
