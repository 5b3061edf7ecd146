#pragma once
// The completion watches of a character's or bullet's animations: each one waits a short delay
// after its clip was played, then checks every frame whether the animator's normalized time has
// passed 1, and calls its action once (not while the animator is in a transition). The owner
// runs them from its frame tick and clears them when it is hidden or destroyed, so they die as
// waits do.
#include <functional>
#include <vector>

namespace kv {
class Animator;
class Object;
}  // namespace kv

class AnimationWatches {
  public:
    // From the play to the first check.
    static constexpr double kDelay = 0.01;

    void Add(double now, std::function<void()> onComplete);
    void Clear() { watches_.clear(); }
    bool Empty() const { return watches_.empty(); }

    // Ends every due watch whose clip has run out; without an animator a clip counts as over.
    // An action may add watches, clear them or destroy `host`; after the host goes nothing more
    // is touched.
    void Run(double now, const kv::Animator* animator, const kv::Object& host);

  private:
    struct Watch {
        double startAt = 0;
        std::function<void()> onComplete;
    };
    std::vector<Watch> watches_;
};
