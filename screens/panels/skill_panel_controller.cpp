/*
 * Fills the three skill cards and handles taps on their upgrade buttons. SetInfo does the whole
 * refresh: it takes progress and prices from the skill catalogue and the gem balance from the
 * stats controller, then redraws the cards. An opening runs it, and so does a tap once the
 * purchase has been passed to the catalogue. The widgets it writes to must be bound beforehand,
 * which Awake does through AssignObject. Lock and price rules sit in static functions that need no
 * scene.
 */
#include "screens/panels/skill_panel_controller.hpp"

#include <algorithm>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/skill_data_controller.hpp"
#include "progression/stats_controller.hpp"
#include "screens/panels/skill_01_assign.hpp"
#include "screens/panels/skill_02_assign.hpp"
#include "screens/panels/skill_03_assign.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/panels/upgrade_row_look.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(SkillPanelController, kv::Behaviour) {
    t.Method("OnOpen", &SkillPanelController::OnOpen)
        .Method("SetInfo", &SkillPanelController::SetInfo)
        .Method("UpgardeSkillButton_OnClick", &SkillPanelController::UpgardeSkillButton_OnClick);
}

namespace {

using Asset = kv::ContentCheck::Asset;

// The pictures and sound the panel builds its names from.
const bool kAssetCheck = [] {
    // Runs while static objects are initialised, so it just registers the check; the resources
    // arrive later as the lambda's argument. The bool exists to give that registration a place to
    // run.
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        auto need = [&](const std::string& path, Asset kind) {
            kv::ContentCheck::Require(resources, path, kind, "skill panel", 0, "", faults);
        };
        // These ids repeat the list built in the constructor, so a new skill has to be added in
        // both places for its picture to be checked.
        for (const char* id : {"01", "02", "03"})
            need(SkillPanelController::IconOf(id, true), Asset::Picture);
        need(SkillPanelController::kSkillLockedIcon, Asset::Picture);
        need(SkillPanelController::kProgressDone, Asset::Picture);
        need(SkillPanelController::kProgressOpen, Asset::Picture);
        need(std::string(AudioController::kSoundFolder) + SkillPanelController::kBuySound, Asset::Sound);
    });
    return true;
}();

void SetText(const kv::Ref<kv::Label>& label, const std::string& text) {
    if (kv::Label* l = label.Get()) l->SetText(text);
}

// A missing stats controller counts as an empty purse, which puts any price above zero out of
// reach.
int GemBalance() {
    const StatsController* stats = Master::Stats.Get();
    return stats ? stats->Gem() : 0;
}

}  // namespace

// The order matters: SetInfo pairs entry i of this list with row i of the catalogue, so swapping
// two lines would give the cards each other's cooldown and unlock level.
SkillPanelController::SkillPanelController() {
    listSkillAssign.push_back(std::make_unique<Skill_01_Assign>());
    listSkillAssign.push_back(std::make_unique<Skill_02_Assign>());
    listSkillAssign.push_back(std::make_unique<Skill_03_Assign>());
}

// With lastLevel 4 a skill that unlocks at 5 is open (5 >= 5); with lastLevel 3 it is still locked
// (4 < 5).
bool SkillPanelController::IsUnlocked(int lastLevel, int unlockAtLevel) {
    return lastLevel + 1 >= unlockAtLevel;
}

// A count of 14 still passes and buys the fifteenth upgrade, while 15 fails. A balance equal to
// the price is enough.
bool SkillPanelController::CanUpgrade(int gem, int requireGem, int currentUpgradeProgress, bool isUnlock) {
    return isUnlock && currentUpgradeProgress <= kMaxUpgrade - 1 && gem >= requireGem;
}

// A group named "Skill_02" gives "02". The cut is at the first underscore alone, so anything after
// a second one stays in the id. The empty result matches no skill, and the tap handler drops it.
std::string SkillPanelController::SkillIDOfButton(const kv::GameObject* button) {
    const kv::GameObject* group = button && button->parent() ? button->parent()->parent() : nullptr;
    if (!group) return {};
    const std::string& name = group->name();
    const size_t cut = name.find('_');
    return cut == std::string::npos ? std::string() : name.substr(cut + 1);
}

// The id is used twice, for the folder and for the file: "02" gives
// "Textures/Skills/Skill_02/Skill_02_Icon". Locked skills share one picture, whatever their id.
std::string SkillPanelController::IconOf(const std::string& skillID, bool isUnlock) {
    return isUnlock ? kSkillIconPrefix + skillID + "/Skill_" + skillID + "_Icon"
                    : std::string(kSkillLockedIcon);
}

void SkillPanelController::Awake() {
    AssignObject();
}

void SkillPanelController::Start() {
    // The skill lesson moves on to this panel's step the first time it shows.
    ShowLessonStep();
}

void SkillPanelController::ShowLessonStep() {
    // By its index: the first frame and every opening may both ask, and a lesson sent back to the
    // headquarters' step comes here again.
    if (TutorialController* lessons = Master::Tutorial.Get())
        lessons->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::UpgradeSkill, kLessonStep);
}

// The flag is raised before the loop, so later calls return at once and the widgets are looked up
// a single time.
void SkillPanelController::AssignObject() {
    if (isAssign) return;
    isAssign = true;
    for (auto& skill : listSkillAssign) skill->AssignObject(gameObject());
}

void SkillPanelController::OnOpen() {
    SetInfo();
    ShowLessonStep();
}

void SkillPanelController::SetInfo() {
    const SkillDataController* skills = Master::SkillData.Get();
    if (!skills) {
        // Nothing to sell without the catalogue.
        for (auto& skill : listSkillAssign)
            SetUpgradeButton(0, skill->upgradeSkillButtonPanel.Get(), kMaxUpgrade, false);
        return;
    }
    const int lastLevel = skills->LastLevel();
    for (size_t i = 0; i < listSkillAssign.size(); ++i) {
        // The catalogue may hold fewer rows than there are cards. A card without a row is treated
        // as locked, because the null row ends the test below before its level is read.
        const Skill_Assign& skill = *listSkillAssign[i];
        // The i-th catalogue row is the i-th skill.
        const SkillData* row = i < skills->listSkillsData.size() ? &skills->listSkillsData[i] : nullptr;
        const bool unlocked = row && IsUnlocked(lastLevel, row->UnlockAtLevel);
        if (row) SetText(skill.timeCountdownLabel, UnitPanelController::FormatNumber(row->TimeCountdown));
        const int n = skills->GetUpgradeSkillByID(skill.skillID);
        SetProgressTexture(n, skill.ProgressIcons());
        const int price = skills->GetGemRequireUpgradeBounded(skill.skillID);
        SetUpgradeButton(price, skill.upgradeSkillButtonPanel.Get(), n, unlocked);
        // Compares with >=, so a stored count beyond 15 also reads as the maximum, in line with
        // CanUpgrade refusing it.
        SetText(skill.upgradeCaptionLabel, n >= kMaxUpgrade ? kMaxCaption : kUpgradeCaption);
        if (kv::TextureWidget* icon = skill.iconTexture.Get())
            icon->SetTexture(IconOf(skill.skillID, unlocked));
        if (kv::GameObject* info = skill.skillInfo.Get()) info->SetActive(unlocked);
        // The info block and the unlock label trade places: one is active exactly when the other
        // is not. The label's text is rewritten just for a locked card that has a catalogue row.
        if (kv::Label* unlock = skill.unlockAtLevelLabel.Get()) {
            unlock->gameObject()->SetActive(!unlocked);
            if (!unlocked && row) unlock->SetText(kUnlockText + std::to_string(row->UnlockAtLevel));
        }
        // A hand-edited count prices past the button's width: large prices carry a unit.
        SetText(skill.gemRequireLabel,
                unlocked ? UnitPanelController::FormatNumber(static_cast<float>(price)) : std::string("0"));
    }
    for (const auto& skill : listSkillAssign) skill->SetValues(*skills);
}

void SkillPanelController::SetProgressTexture(int value, const std::vector<kv::TextureWidget*>& icons) {
    UpgradeRowLook::SetProgress(value, icons, kProgressDone, kProgressOpen);
}

bool SkillPanelController::SetUpgradeButton(int requireGem, kv::Panel* upgradeButtonPanel,
                                            int currentUpgradeProgress, bool isUnlock) {
    // Decided before the null check, so the return value holds even when the card has no button
    // panel.
    const bool enabled = CanUpgrade(GemBalance(), requireGem, currentUpgradeProgress, isUnlock);
    if (!upgradeButtonPanel) return enabled;
    UpgradeRowLook::SetButtonEnabled(upgradeButtonPanel, enabled, kDimmedAlpha);
    kv::GameObject* obj = upgradeButtonPanel->gameObject();
    // The dimming is the panel's alpha; the button's own tint would darken it twice.
    if (kv::Button* button = obj->GetComponent<kv::Button>()) {
        button->useColors_ = false;
        button->Refresh();
    }
    return enabled;
}

// The lesson is finished before the button is identified, so a tap on an unrecognised button ends
// it too.
void SkillPanelController::UpgardeSkillButton_OnClick(kv::GameObject* button) {
    if (TutorialController* lessons = Master::Tutorial.Get())
        lessons->CheckAndFinishTutorial(TutorialController::TutorialsIndex::UpgradeSkill);
    const std::string id = SkillIDOfButton(button);
    const bool known = std::any_of(listSkillAssign.begin(), listSkillAssign.end(),
                                   [&](const auto& skill) { return skill->skillID == id; });
    if (!known) {
        kv::Log::WarningOnce("skill panel:button", "skill panel: an upgrade button outside a skill group");
        return;
    }
    // The outcome of the purchase is not examined here. SetInfo reads the catalogue and balance
    // afresh, which also redraws the other two cards: a smaller balance may no longer cover their
    // prices.
    if (SkillDataController* skills = Master::SkillData.Get()) skills->doUpgradeSkill(id);
    SetInfo();
}
