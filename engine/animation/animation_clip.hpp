#pragma once
// An animation clip: sprite frames with a frame time, a loop flag and optional tracks for local
// position, local scale and alpha. Loaded from resources/Animations/<name>.xml by the content
// loader; played by Animator states.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace kv {

struct AnimationClip {
    struct Vec3Key {
        float time = 0;
        Vec3 value;
    };
    struct FloatKey {
        float time = 0;
        float value = 0;
    };

    std::string name;
    // Frame names (sprite paths without extension), shown one per frameTime.
    std::vector<std::string> frames;
    float frameTime = 0.1f;
    bool loop = true;
    // Child path (relative to the animator's object) of the renderer that frames are shown on;
    // empty: the animator's own object.
    std::string target;
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> scale;
    std::vector<FloatKey> alpha;
    // Where the clip was read from ("file:line"), for messages.
    std::string source;

    // Length in seconds: the frames' total time, or the last key of the tracks if longer.
    float Length() const {
        float len = static_cast<float>(frames.size()) * frameTime;
        for (auto& k : position) len = k.time > len ? k.time : len;
        for (auto& k : scale) len = k.time > len ? k.time : len;
        for (auto& k : alpha) len = k.time > len ? k.time : len;
        return len;
    }
};

}  // namespace kv
