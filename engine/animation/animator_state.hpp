#pragma once
// One state of an Animator: a named clip with its own speed, and optionally the state to go to
// when the clip is done (blending over transitionDuration seconds). A plain record, so templates
// fill an animator's state list as a list-of-records field.
#include <string>

namespace kv {

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    // Empty: stay in this state (a non-looping clip holds its last frame).
    std::string next;
    float transitionDuration = 0;
};

}  // namespace kv
