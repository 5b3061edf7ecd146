#pragma once
// Clips by name, loaded on first use through a loader that the content module installs.
// Misses are cached (an absent clip is asked for once). Pointers from Find stay valid until the
// generation changes (Add or Clear); holders compare generation() to know when to look again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.hpp"

namespace kv {

class ClipLibrary {
public:
    using Loader = std::function<std::optional<AnimationClip>(const std::string& name)>;

    void SetLoader(Loader l) { loader_ = std::move(l); }
    void Add(AnimationClip clip) {
        std::string n = clip.name;
        clips_[n] = std::make_unique<AnimationClip>(std::move(clip));
        ++generation_;
    }
    const AnimationClip* Find(const std::string& name) {
        auto it = clips_.find(name);
        if (it != clips_.end()) return it->second.get();
        std::unique_ptr<AnimationClip> loaded;
        if (loader_)
            if (auto c = loader_(name)) loaded = std::make_unique<AnimationClip>(std::move(*c));
        const AnimationClip* p = loaded.get();
        clips_.emplace(name, std::move(loaded));  // a miss is cached as null
        return p;
    }
    void Clear() {
        clips_.clear();
        ++generation_;
    }
    uint64_t generation() const { return generation_; }

private:
    Loader loader_;
    uint64_t generation_ = 0;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips_;
};

}  // namespace kv
