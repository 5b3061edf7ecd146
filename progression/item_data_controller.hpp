#pragma once
// The three consumable battle items (a heal, a freeze and a fireball) with their effect values
// and the quantity of each that the player holds. A data holder: no battle logic, panel or
// dialog reads these records, so items have no effect on play. The quantities are read from the
// preference store once, when the controller is created.
#include "engine/scene/behaviour.hpp"
#include "progression/fire_ball.hpp"
#include "progression/freeze.hpp"
#include "progression/recover_health.hpp"

class ItemDataController : public kv::Behaviour {
    KV_COMPONENT(ItemDataController)
  public:
    RecoverHealth recoverHealth;
    Freeze freeze;
    FireBall fireBall;

    // Changes nothing: the game never writes item quantities.
    void SetQuantity() {}

    void Awake() override;
};
