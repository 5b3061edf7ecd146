#pragma once
// The freeze area: a circle dragged over the field, scaled by its radius. Released anywhere, it
// sends "GetFreeze" with the freeze time to every enemy whose collider lies in the circle (an
// enemy type that resists answers the message its own way) and is gone.
#include "battle/skills/skill_controller.hpp"

class Skill_02 : public SkillController {
    KV_COMPONENT(Skill_02)
  public:
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kFreezeMessage = "GetFreeze";
    static constexpr const char* kGameplayLayer = "Gameplay";
    static constexpr const char* kQuestFreezeCast = "04";
    // Raridus is in hundredths of a world unit; the circle is a little smaller than the picture.
    static constexpr float kRadiusUnit = 100.0f;
    static constexpr float kRadiusInset = 0.08f;

    // World radius of a freeze area of `raridus`.
    static float WorldRadius(float raridus);

    void OnStart() override;
    bool Set() override;
    void OnChoosingPosition() override;
};
