#pragma once
// Enemy 03, the Frostborn: a close blow, and it cannot be frozen. A freeze shows its marker
// "CanNotEffectSkill2" for kMarkerTime instead, whatever the freeze's length.
#include "battle/enemy_controller.hpp"

class Enemy03 : public EnemyController {
    KV_COMPONENT(Enemy03)
  public:
    static constexpr const char* kMarkerChild = "CanNotEffectSkill2";
    static constexpr float kMarkerTime = 2.0f;

    kv::Ref<kv::GameObject> canNotEffectSkill2;

    void OnAwake() override;
    void GetFreeze(float timeFreeze) override;
};
