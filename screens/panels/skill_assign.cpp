/*
 * Finds one skill's widgets below its group and keeps them as Refs for the skill panel.
 * AssignObject sets skillPanel first, since the later lookups, including LabelNamed in the
 * subclasses, start from it.
 */
#include "screens/panels/skill_assign.hpp"

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/panels/upgrade_row_look.hpp"

namespace {
void Warn(const std::string& message) {
    // The message is its own key, so each distinct fault is logged separately.
    kv::Log::WarningOnce(message, message);
}
}  // namespace

kv::Label* Skill_Assign::LabelNamed(const char* name) const {
    kv::GameObject* group = skillPanel.Get();
    // Silent here, because AssignObject has already warned about the missing group.
    if (!group) return nullptr;
    kv::GameObject* obj = Master::GetChildByName(group, name);
    kv::Label* label = obj ? obj->GetComponent<kv::Label>() : nullptr;
    if (!label) Warn("skill panel: no label \"" + std::string(name) + "\" below \"" + GroupName() + "\"");
    return label;
}

void Skill_Assign::AssignObject(kv::GameObject* panel) {
    // A null panel is treated like a missing group: skillPanel is emptied, and the return below
    // leaves the other Refs as they were.
    skillPanel = panel ? Master::GetChildByName(panel, GroupName()) : nullptr;
    kv::GameObject* group = skillPanel.Get();
    if (!group) {
        Warn("skill panel: no group \"" + GroupName() + "\"");
        return;
    }
    auto child = [&](const char* name) {
        kv::GameObject* obj = Master::GetChildByName(group, name);
        if (!obj) Warn("skill panel: no \"" + std::string(name) + "\" below \"" + GroupName() + "\"");
        return obj;
    };
    if (kv::GameObject* icon = child("Icon")) iconTexture = icon->GetComponent<kv::TextureWidget>();
    skillInfo = child("SkillInfo");
    unlockAtLevelLabel = LabelNamed("UnlockAtLevel");
    timeCountdownLabel = LabelNamed("TimeCountdownValueLabel");
    upgradeProgress = child("UpgradeProgress");
    listUpgradeProgressTexture = UpgradeRowLook::ProgressMarks(upgradeProgress.Get());
    if (kv::GameObject* button = child("UpgradeButton")) {
        upgradeSkillButtonPanel = button->GetComponent<kv::Panel>();
        if (!upgradeSkillButtonPanel) Warn("skill panel: \"" + GroupName() + "/UpgradeButton\" has no Panel");
        // The price is searched for below the button, not the whole group, so it belongs to this
        // button.
        kv::GameObject* price = Master::GetChildByName(button, "GemRequireValueLabel");
        gemRequireLabel = price ? price->GetComponent<kv::Label>() : nullptr;
        if (!gemRequireLabel)
            Warn("skill panel: no label \"GemRequireValueLabel\" in \"" + GroupName() + "/UpgradeButton\"");
        // The caption is optional, so its absence gives no warning.
        if (kv::GameObject* caption = Master::GetChildByName(button, "Text"))
            upgradeCaptionLabel = caption->GetComponent<kv::Label>();
    }
}

// Filters on each call, so the result may be shorter than the stored list and an index may not
// match between the two.
std::vector<kv::TextureWidget*> Skill_Assign::ProgressIcons() const {
    return UpgradeRowLook::LiveMarks(listUpgradeProgressTexture);
}
