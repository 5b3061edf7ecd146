#pragma once
// Tap handler on a library card: sits on a child of the card, whose name "EnemyCard_<id>" tells
// the library which enemy to show.
#include "engine/scene/behaviour.hpp"

class EnemyCard : public kv::Behaviour {
    KV_COMPONENT(EnemyCard)
  public:
    // Plays the click sound and hands this object to the library of the scene.
    void OnClick();
};
