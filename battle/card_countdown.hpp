#pragma once
// The cool-down dial shared by the unit and skill cards: shown full, emptied over the card's
// countdown by the effects service, then hidden again full.
#include <functional>

namespace kv {
class Behaviour;
class Component;
}  // namespace kv

class CardCountdown {
  public:
    // `end` runs once the dial is empty. Without the effects service (or a dial to fill) the card
    // still comes back after `time`, through its own "EndCountdown".
    static void Start(kv::Behaviour& card, kv::Component* dial, float time, std::function<void()> end);
    // The dial back to full, hidden.
    static void Finish(kv::Component* dial);
};
