#pragma once
// The widgets of one skill on the skill panel, looked up once under its group "Skill_<id>":
// picture, value block, unlock notice, cooldown, progress row and the upgrade button with its gem
// price. The three subclasses add the value labels particular to their skill. A missing child is
// a warning naming the group and the child; that part then stays as the content drew it.
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace kv {
class GameObject;
class Label;
class Panel;
class TextureWidget;
}  // namespace kv

class SkillDataController;

class Skill_Assign {
  public:
    explicit Skill_Assign(std::string id) : skillID(std::move(id)) {}
    virtual ~Skill_Assign() = default;
    Skill_Assign(const Skill_Assign&) = delete;
    Skill_Assign& operator=(const Skill_Assign&) = delete;

    // "01", "02" or "03".
    std::string skillID;

    kv::Ref<kv::GameObject> skillPanel;
    kv::Ref<kv::TextureWidget> iconTexture;
    kv::Ref<kv::GameObject> skillInfo;
    kv::Ref<kv::Label> unlockAtLevelLabel;
    kv::Ref<kv::Label> timeCountdownLabel;
    kv::Ref<kv::GameObject> upgradeProgress;
    std::vector<kv::Ref<kv::TextureWidget>> listUpgradeProgressTexture;
    kv::Ref<kv::Panel> upgradeSkillButtonPanel;
    kv::Ref<kv::Label> gemRequireLabel;
    // The caption on the button ("Upgrade", "Max" once every step is bought); optional.
    kv::Ref<kv::Label> upgradeCaptionLabel;

    // "Skill_" + skillID.
    std::string GroupName() const { return "Skill_" + skillID; }
    // Looks the widgets up under the skill's group below `panel`.
    virtual void AssignObject(kv::GameObject* panel);
    // Shows the skill's own strength values.
    virtual void SetValues(const SkillDataController& skills) const = 0;
    // The progress icons as plain pointers, skipping any that are gone.
    std::vector<kv::TextureWidget*> ProgressIcons() const;

  protected:
    // A label under the skill's group; a warning when it is missing.
    kv::Label* LabelNamed(const char* name) const;
};
