/*
 * Runs the headquarters screen: audio switches, reward and boost indicators, a figure for each
 * available unit, and the start of lessons. Awake collects the widgets by name, Start runs the two
 * timed checks once and sets them repeating, and OnOpen refreshes the rest when the panel opens.
 * The facts come from the shared Master controllers, which are read anew on each refresh and
 * tested for null. OnOpen places the units before it checks the lessons, because one lesson points
 * its arrow at a figure.
 */
#include "screens/panels/lab_panel_controller.hpp"

#include <optional>

#include "battle/level_data_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/frame_animation.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/skill_data_controller.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/audio_switches.hpp"
#include "screens/boost_exp_indicator.hpp"
#include "screens/panels/unit_in_lab_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(LabPanelController, kv::Behaviour) {
    // Start names CheckFreeReward and SetBoostEXP as strings for its timers, so those strings and
    // the names here must stay the same.
    t.Method("OnOpen", &LabPanelController::OnOpen)
        .Method("ToggleAudioSettingButton_OnClick", &LabPanelController::ToggleAudioSettingButton_OnClick)
        .Method("CheckFreeReward", &LabPanelController::CheckFreeReward)
        .Method("SetBoostEXP", &LabPanelController::SetBoostEXP)
        .Method("FreeRewardButton_OnClick", &LabPanelController::FreeRewardButton_OnClick)
        .Method("BoostEXPButton_OnClick", &LabPanelController::BoostEXPButton_OnClick)
        .Method("OpenMap", &LabPanelController::OpenMap);
}

namespace {

using Asset = kv::ContentCheck::Asset;

// The bool exists only so that its initialiser registers the check before the game runs.
const bool kAssetCheck = [] {
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        auto need = [&](const std::string& path, Asset kind) {
            kv::ContentCheck::Require(resources, path, kind, "headquarters", 0, "", faults);
        };
        need(LabPanelController::kUnitInLabTemplate, Asset::Template);
        need(LabPanelController::kNoBoostIcon, Asset::Picture);
        // A boost type above 3 would need this bound raised for its icon to be checked.
        for (int type = 1; type <= 3; ++type) need(BoostEXPIndicator::IconOf(type), Asset::Picture);
    });
    return true;
}();

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

// Gives 0 without level data, so the callers that add 1 work with level 1.
int LastLevel() {
    const LevelDataController* levels = Master::LevelData.Get();
    return levels ? levels->lastLevel : 0;
}

// "X", the crossed-out mark of a switch.
void ShowCross(kv::GameObject* toggle, bool on) {
    // No warning for a null toggle, since AssignObject has already reported the missing child.
    if (!toggle) return;
    if (kv::GameObject* x = Master::GetChildByName(toggle, "X"))
        x->SetActive(on);
    else
        Warn("headquarters: no \"X\" below \"" + toggle->name() + "\"");
}

bool TutorialRunning() {
    const TutorialController* lessons = Master::Tutorial.Get();
    return lessons && lessons->isDoingTutorial;
}

// A running lesson's pointer would linger over what the tap opens.
void HideLessonStep() {
    const TutorialController* lessons = Master::Tutorial.Get();
    // Only the step object is hidden; isDoingTutorial is left as it is, so the lesson still counts
    // as running.
    if (!lessons || !lessons->isDoingTutorial) return;
    if (kv::GameObject* step = lessons->currentStepGO.Get()) step->SetActive(false);
}

}  // namespace

void LabPanelController::Awake() {
    AssignObject();
}

void LabPanelController::AssignObject() {
    if (isAssign_) return;
    isAssign_ = true;
    kv::GameObject* self = gameObject();
    // A missing child gives a warning and a null reference. The methods below test their
    // references before use, so one absent widget leaves the rest of the screen working.
    auto child = [&](const char* name) {
        kv::GameObject* obj = Master::GetChildByName(self, name);
        if (!obj) Warn("headquarters: no \"" + std::string(name) + "\" below \"" + self->name() + "\"");
        return obj;
    };
    freeReward = child("FreeReward");
    freeRewardTitle = child("FreeRewardTitle");
    // Taken in Awake, before Start first calls SetBobbing, which puts the title back here when its
    // animation stops.
    if (kv::GameObject* title = freeRewardTitle.Get())
        freeRewardTitleRest_ = title->transform().localPosition();
    soundTexture = child("Sound");
    musicTexture = child("Music");
    alertQuestCompleteIcon = child("AlertQuestCompleteIcon");
    zombie = child("Zombie");
    scientist = child("Scientist");
    unitInLab = Master::LoadTemplate(kUnitInLabTemplate);
    // The order of the children matters: unit i of the available list is placed on spot i.
    listPositionsOfUnit.clear();
    if (kv::GameObject* spots = child("UnitPositions"))
        for (kv::GameObject* spot : spots->children()) listPositionsOfUnit.emplace_back(spot);
    timeRemainingBoostingEXP = child("TimeRemainingBoostingEXP");
    if (kv::GameObject* obj = child("TimeCountdownBoostingEXP"))
        timeCountdownBoostingEXP = obj->GetComponent<kv::Label>();
    if (kv::GameObject* obj = child("EXPBoostIcon")) expBoostIcon = obj->GetComponent<kv::TextureWidget>();
    boostEXPButton = child("BoostEXPButton");
}

void LabPanelController::Start() {
    // Called directly as well, because the timer waits a full period before its first run. The
    // same holds for SetBoostEXP below.
    CheckFreeReward();
    InvokeRepeating("CheckFreeReward", kCheckFreeRewardPeriod, kCheckFreeRewardPeriod);
    SetBoostEXP();
    InvokeRepeating("SetBoostEXP", kBoostPeriod, kBoostPeriod);
    SetUnits();
}

void LabPanelController::OnDestroy() {
    // Ends both repeating calls, so neither runs on a panel that is gone.
    CancelInvoke();
}

void LabPanelController::OnOpen() {
    SetSettings();
    CheckAlertQuestComplete();
    PlayFrames(zombie.Get());
    PlayFrames(scientist.Get());
    // Repeated at each opening because the last level may have changed since Start. It must come
    // before CheckTutorial, which looks for the figure of unit "01".
    SetUnits();
    CheckTutorial();
}

void LabPanelController::PlayFrames(kv::GameObject* obj) {
    if (!obj) return;
    if (FrameAnimation* frames = obj->GetComponent<FrameAnimation>())
        frames->Play();
    else
        Warn("headquarters: \"" + obj->name() + "\" has no FrameAnimation");
}

// Switches ----------------------------------------------------------------------------------------

void LabPanelController::SetSettings() {
    const AudioController* audio = Master::Audio.Get();
    // The cross marks a switch that is off. Without an audio controller the condition is false and
    // both crosses are hidden.
    ShowCross(soundTexture.Get(), audio && !audio->isSoundOn);
    ShowCross(musicTexture.Get(), audio && !audio->isBackgroundMusicOn);
}

void LabPanelController::ToggleAudioSettingButton_OnClick(kv::GameObject* go) {
    AudioSwitches::Toggle(go);
    // Redraws both crosses from the audio controller's state, so the display does not depend on
    // which object was tapped.
    SetSettings();
}

// Indicators --------------------------------------------------------------------------------------

void LabPanelController::CheckAlertQuestComplete() {
    QuestDataController* quests = Master::QuestData.Get();
    const bool complete = quests && quests->isHaveQuestComplete();
    if (kv::GameObject* icon = alertQuestCompleteIcon.Get()) icon->SetActive(complete);
}

void LabPanelController::CheckFreeReward() {
    // Two separate questions are asked here: the last level decides whether the button is visible,
    // and whether a reward can be taken now decides whether its title bobs.
    if (kv::GameObject* button = freeReward.Get())
        button->SetActive(FreeRewardController::IsOffered(LastLevel()));
    SetBobbing(FreeRewardController::IsCanGetFreeReward());
}

void LabPanelController::SetBobbing(bool on) {
    kv::GameObject* title = freeRewardTitle.Get();
    if (!title) return;
    kv::Animator* bob = title->GetComponent<kv::Animator>();
    if (!bob) return;
    // The timer calls this repeatedly, so an unchanged state returns before the animator or the
    // position is touched.
    if (bob->enabled() == on) return;
    bob->SetEnabled(on);
    // Switching the animator off leaves the title wherever the bob had carried it, hence the move
    // back to its rest position.
    if (!on) title->transform().SetLocalPosition(freeRewardTitleRest_);
}

void LabPanelController::SetBoostEXP() {
    // One reading serves the whole refresh, so the countdown, icon and button agree even if the
    // boost runs out meanwhile.
    const BoostEXPIndicator::State boost = BoostEXPIndicator::Current();
    if (kv::GameObject* group = timeRemainingBoostingEXP.Get()) group->SetActive(boost.isBoosting);
    if (kv::Label* label = timeCountdownBoostingEXP.Get(); label && boost.isBoosting)
        label->SetText(boost.timeRemaining);
    if (kv::TextureWidget* icon = expBoostIcon.Get())
        icon->SetTexture(boost.isBoosting ? BoostEXPIndicator::IconOf(boost.boostType)
                                          : std::string(kNoBoostIcon));
    kv::GameObject* button = boostEXPButton.Get();
    if (!button) return;
    // A running boost cannot be bought again; the button's pulse asks for attention otherwise,
    // but not over a lesson's pointer.
    const bool canBuy = !boost.isBoosting;
    if (kv::Button* b = button->GetComponent<kv::Button>()) b->SetIsEnabled(canBuy);
    // The colliders are what receive the tap, so they are switched together with the button's own
    // enabled state.
    for (kv::Collider2D* c : button->GetComponents<kv::Collider2D>()) c->SetEnabled(canBuy);
    // Pulsing is narrower than buying: with no boost and a lesson running, the button can be
    // tapped but stays still.
    const bool pulse = canBuy && !TutorialRunning();
    for (kv::Animator* animator : button->GetComponentsInChildren<kv::Animator>(true)) {
        // Skips animators already in the wanted state, so the periodic call does not reset the
        // scale each time.
        if (animator->enabled() == pulse) continue;
        animator->SetEnabled(pulse);
        // Stopping in mid-pulse would leave the object at an odd size, so its scale returns to 1.
        if (!pulse) animator->gameObject()->transform().SetLocalScale(kv::Vec3(1, 1, 1));
    }
}

// Units -------------------------------------------------------------------------------------------

void LabPanelController::SetUnits() {
    // All spots are emptied before anything is placed, which keeps repeated calls from stacking
    // figures. If the catalogue or template is missing, the spots are left empty.
    for (const auto& ref : listPositionsOfUnit) {
        kv::GameObject* spot = ref.Get();
        if (!spot) continue;
        // Copied: destroying a child takes it off the list at once.
        const std::vector<kv::GameObject*> old = spot->children();
        for (kv::GameObject* child : old) world().Destroy(child);
    }
    const UnitDataController* units = Master::UnitData.Get();
    if (!units || !unitInLab) return;
    // Asks for the level after the last one: with lastLevel 4 the list is that of level 5, so a
    // player at 0 gets the units of level 1.
    const std::optional<std::vector<UnitData>> available = units->GetUnlockUnitsAtLevel(LastLevel() + 1);
    if (!available) return;
    for (size_t i = 0; i < available->size(); ++i) {
        // With seven units and five spots, five figures are placed and i = 5 warns and ends the
        // loop. A spot whose reference is empty ends it in the same way.
        if (i >= listPositionsOfUnit.size() || !listPositionsOfUnit[i]) {
            Warn("headquarters: fewer spots under \"UnitPositions\" than units to stand on them");
            break;
        }
        const UnitData& unit = (*available)[i];
        kv::GameObject* figure = unitInLab.Instantiate(listPositionsOfUnit[i].Get(), &world());
        if (!figure) break;  // the loader has warned about the template
        // UnitFigure searches for this same prefix and id, so both places must build the name
        // alike.
        figure->SetName(UnitInLabController::kNamePrefix + unit.UnitID);
        if (UnitInLabController* lab = figure->GetComponent<UnitInLabController>())
            lab->Active(unit.UnitID);
        else
            Warn("Prefabs/" + std::string(kUnitInLabTemplate) + ": no UnitInLabController on the figure");
    }
}

// Searches the figures now standing on the spots, so it finds nothing before SetUnits has placed
// them. Do not keep the pointer, because the next SetUnits destroys the figure.
kv::GameObject* LabPanelController::UnitFigure(const std::string& unitID) const {
    const std::string name = UnitInLabController::kNamePrefix + unitID;
    for (const auto& ref : listPositionsOfUnit)
        if (kv::GameObject* spot = ref.Get())
            for (kv::GameObject* figure : spot->children())
                if (figure->name() == name) return figure;
    return nullptr;
}

// Lessons -----------------------------------------------------------------------------------------

void LabPanelController::CheckTutorial() {
    // The order of the blocks is the priority of the lessons: each later one is considered only
    // while isDoingTutorial is still false, so a lesson started here or already running holds back
    // the rest.
    TutorialController* lessons = Master::Tutorial.Get();
    if (!lessons) return;
    using Lesson = TutorialController::TutorialsIndex;
    const StatsController* stats = Master::Stats.Get();
    const int stars = stats ? stats->Star() : 0;
    const int gems = stats ? stats->Gem() : 0;
    const int lastLevel = LastLevel();

    lessons->CheckAndStartTutorial(Lesson::BuildUnitInGameplay);
    if (!lessons->isDoingTutorial && stars >= kStarsForUnitLesson) {
        // The lesson can start without this figure; the position passed is then the origin.
        kv::GameObject* figure = UnitFigure("01");
        const kv::Vec3 at = figure ? figure->transform().position() : kv::Vec3(0, 0, 0);
        const kv::Vec3 arrow = figure ? at - kv::Vec3(0, kUnitLessonArrowDrop, 0) : kv::Vec3(0, 0, 0);
        // The arrows belong to the step object, so they can be moved only after the lesson has
        // started. The figure is tested after the call, so its absence skips the move but not the
        // lesson. This second position uses its own drop below the figure.
        if (lessons->CheckAndStartTutorial(Lesson::UpgradeStatsOfUnit, arrow, false, 0.0f) && figure)
            if (kv::GameObject* step = lessons->currentStepGO.Get())
                if (kv::GameObject* arrows = Master::GetChildByName(step, TutorialController::kArrowName))
                    arrows->transform().SetPosition(at - kv::Vec3(0, kUnitLessonArrowsDrop, 0));
    }
    if (!lessons->isDoingTutorial && gems >= kGemsForSkillLesson) {
        const SkillDataController* skills = Master::SkillData.Get();
        const SkillData* mine = skills ? skills->GetSkillDataByID(kFirstSkill) : nullptr;
        // The level about to be played counts: with lastLevel 4, a skill that unlocks at level 5
        // qualifies and one that unlocks at 6 does not.
        if (mine && lastLevel + 1 >= mine->UnlockAtLevel)
            lessons->CheckAndStartTutorial(Lesson::UpgradeSkill);
    }
    if (!lessons->isDoingTutorial) {
        QuestDataController* quests = Master::QuestData.Get();
        if (quests && quests->isHaveQuestComplete()) lessons->CheckAndStartTutorial(Lesson::GetRewardOfQuest);
    }
    // The same test shows the button in CheckFreeReward, so the lesson is not tried while the
    // reward is not offered.
    if (!lessons->isDoingTutorial && FreeRewardController::IsOffered(lastLevel))
        lessons->CheckAndStartTutorial(Lesson::GetFreeReward);
}

// Buttons -----------------------------------------------------------------------------------------

void LabPanelController::FreeRewardButton_OnClick() {
    // Hides the pointer only for the lesson about this button; during any other lesson its step
    // stays visible.
    if (const TutorialController* lessons = Master::Tutorial.Get();
        lessons && lessons->IsDoing(TutorialController::TutorialsIndex::GetFreeReward))
        HideLessonStep();
    Master::PlaySoundButtonClick();
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(kFreeRewardDialog, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
                       true, kFreeRewardDialogDuration, true);
}

void LabPanelController::BoostEXPButton_OnClick() {
    // The dialog goes through the shared UI controller, and without one the tap does nothing.
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(kBuyBoostEXPDialog, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
                       true, kBoostDialogDuration, true);
}

void LabPanelController::OpenMap() {
    // Applies to whichever lesson is running, since the map replaces the screen the pointer refers
    // to. It happens before the hub is looked up, so the step is hidden even when there is no hub
    // to open the map.
    HideLessonStep();
    Master::PlaySoundButtonClick();
    if (UIControllerMenu* hub = Master::UIMenu.Get()) hub->OpenPanel(UIControllerMenu::kPanelMap, "", true);
}
