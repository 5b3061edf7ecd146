#pragma once
// The air-strike marker: a strip dragged over the field, as wide as the skill's range (its x
// scale). Released anywhere, it sends the airplane in along the marker's height and stays,
// hidden, until the airplane has left; the airplane drops rockets over the stretch between the
// marker's two drop points, which spread with its scale.
#include <array>

#include "battle/skills/skill_controller.hpp"
#include "core/object_template.hpp"

class Skill_03 : public SkillController {
    KV_COMPONENT(Skill_03)
  public:
    static constexpr const char* kAirplaneTemplate = "Skills/Skill_03_Airplane";
    static constexpr const char* kFirstDropPoint = "FirstDropRocketPoint";
    static constexpr const char* kEndDropPoint = "EndDropRocketPoint";
    static constexpr const char* kQuestAirStrikeCast = "05";

    std::array<kv::Ref<kv::GameObject>, 2> dropRocketPoints;
    ObjectTemplate pf_airplane;

    void OnStart() override;
    bool Set() override;
    void OnChoosingPosition() override;

  private:
    // Scale, template and drop points (once; a release in the first frame comes before the
    // first frame's start).
    void Prepare();
    bool prepared_ = false;
};
