#pragma once
// Shows or hides one part of a biography page on a tap.
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}

class BioPanelToggle : public kv::Behaviour {
    KV_COMPONENT(BioPanelToggle)
  public:
    kv::Ref<kv::GameObject> Panel;

    // Flips Panel's visibility; nothing when it is not set.
    void OpenPanel();
};
