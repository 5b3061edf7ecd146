/*
 * Fills the dialog for one level when it opens, then turns a tap on a start button into a scene
 * load. OnOpen settles the level number and the two hard-mode flags first, because the icon lists,
 * the stars, the lock and the later taps all read them. The boost display is redrawn every second
 * through the references that AssignObjects stored. GoToNormal and GoToHard pass through
 * GoToGameplay, which checks energy and sets the difficulty, and end in LeaveForLevel;
 * GoButton_OnClick enters LeaveForLevel directly, so the difficulty already set stays in force.
 */
#include "screens/dialogs/level_select_dialog.hpp"

#include <charconv>
#include <string>

#include "battle/background_controller.hpp"
#include "battle/enemy_data.hpp"
#include "battle/enemy_data_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/widget.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/boost_exp_indicator.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(LevelSelectDialog, DialogController) {
    // SetBoostEXP has to be listed because OnOpen's InvokeRepeating asks for it by string; both
    // strings must change together.
    t.Method("GoToNormal", &LevelSelectDialog::GoToNormal)
        .Method("GoToHard", &LevelSelectDialog::GoToHard)
        .Method("GoButton_OnClick", &LevelSelectDialog::GoButton_OnClick)
        .Method("BoostEXPButton_OnClick", &LevelSelectDialog::BoostEXPButton_OnClick)
        .Method("SetBoostEXP", &LevelSelectDialog::SetBoostEXP);
}

namespace {

// The first-battle lesson's step that points under the normal-mode button.
constexpr int kTutorialDialogStep = 2;
constexpr float kTutorialArrowDrop = 0.2f;
// Accepts text only if all of it is a decimal number. "12" gives 12, while "12a" stops at the a,
// short of the end, and gives 0. Empty text, a leading space and a number too large for int also
// give 0, the same value OnOpen uses when there is no argument.
int ParseLevel(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

// An icon instance under `parent` showing `picture`, drawn at `depth`.
kv::TextureWidget* AddIcon(const char* templateName, kv::GameObject* parent, const std::string& picture, int depth,
                           kv::World& world) {
    kv::GameObject* icon = Master::LoadTemplate(templateName).Instantiate(parent, &world);
    if (!icon) return nullptr;
    kv::TextureWidget* widget = icon->GetComponent<kv::TextureWidget>();
    // The widget may sit on the template's root or below it; the root's own is preferred.
    if (!widget) widget = icon->GetComponentInChildren<kv::TextureWidget>(true);
    if (!widget) {
        kv::Log::WarningOnce(std::string("icon:") + templateName,
                             std::string("Prefabs/") + templateName + " has no texture widget for its picture");
        return nullptr;
    }
    widget->SetTexture(picture);
    widget->SetDepth(depth);
    return widget;
}
}  // namespace

// Returns null for a missing child, so callers test the result or store it in a reference they
// test later. The name is part of the warning's key, which gives every missing child its own
// single warning.
kv::GameObject* LevelSelectDialog::Child(const char* name) const {
    kv::GameObject* obj = Master::GetChildByName(gameObject(), name);
    if (!obj) kv::Log::WarningOnce(std::string("levelselect:") + name, std::string("LevelSelected: no child \"") + name + "\"");
    return obj;
}

// Looks up once what is reused after opening, so the refresh each second does not search the
// dialog for these again. A missing child leaves its reference unset, and the code that reads it
// skips that part.
void LevelSelectDialog::AssignObjects() {
    if (kv::GameObject* o = Child("Title")) levelTitleLabel = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = Child("BGLevel")) bgLevel = o->GetComponent<kv::TextureWidget>();
    timeRemainingBoostingEXP = Child("TimeRemainingBoostingEXP");
    if (kv::GameObject* o = Child("TimeCountdownBoostingEXP")) timeCountdownBoostingEXP = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = Child("EXPBoostIcon")) expBoostIcon = o->GetComponent<kv::TextureWidget>();
    boostEXPButton = Child("BoostEXPButton");
}

void LevelSelectDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
    DialogController::OnOpen(agruments, std::move(onClose));
    // Called directly as well, since the first repeat comes only after a full period and the
    // dialog would show stale boost widgets until then.
    SetBoostEXP();
    InvokeRepeating("SetBoostEXP", kBoostRefreshPeriod, kBoostRefreshPeriod);

    levelIndex = agruments.empty() ? 0 : ParseLevel(agruments.front());
    if (kv::Label* title = levelTitleLabel.Get()) title->SetText("Level " + std::to_string(levelIndex));
    if (kv::TextureWidget* picture = bgLevel.Get())
        picture->SetTexture(kLevelPicturePrefix + std::to_string(BackgroundController::GetBackgroundIndex(levelIndex)));

    int lastLevel = 0;
    int lastLevelHard = 0;
    int totalLevel = 0;
    if (const LevelDataController* levels = Master::LevelData.Get()) {
        lastLevel = levels->lastLevel;
        lastLevelHard = levels->lastLevelHard();
        totalLevel = levels->totalLevel;
    }
    // Hard mode opens once normal progress reaches the last level, and then one level at a time.
    // With lastLevelHard at 4, level 5 passes (5 >= 5) and level 6 does not (5 >= 6). The second
    // flag is set only together with the first, which GoToHard's order of tests relies on.
    if (lastLevel >= totalLevel) {
        isUnlockHardMode = true;
        if (lastLevelHard + 1 >= levelIndex) isUnlockHardModePreLevel = true;
    }

    SetListUnits();
    SetListEnemies();
    SetStars();
    // The lock goes only when both flags hold, the same condition under which GoToHard starts a
    // battle.
    if (kv::GameObject* lock = Child("HardLockIcon")) lock->SetActive(!(isUnlockHardMode && isUnlockHardModePreLevel));
}

void LevelSelectDialog::OnShowComplete() {
    WaitAndDo(kClickDelay, [this] { isCanClick = true; });
    // The arrow is placed after the slide has ended, because the button's position read any
    // earlier would be one it was only passing through.
    TutorialController* tutorial = Master::Tutorial.Get();
    if (tutorial && tutorial->CheckAndContinueNextStepTutorial(
                        TutorialController::TutorialsIndex::BuildUnitInGameplay, kTutorialDialogStep))
        if (kv::GameObject* arrow = tutorial->GetArrow())
            if (kv::GameObject* normal = Child("ButtonSelectGameMode_Normal")) {
                kv::Vec3 at = normal->transform().position();
                at.y -= kTutorialArrowDrop;
                arrow->transform().SetPosition(at);
            }
}

void LevelSelectDialog::CloseButton_OnClick() {
    // A repeated tap while the dialog is closing must not move the lesson back again.
    if (isClosing) return;
    TutorialController* tutorial = Master::Tutorial.Get();
    // Step 2 is current once OnShowComplete has advanced the lesson, step 1 if the dialog is
    // closed before that. Both cases return to step 1; any other step is left alone.
    if (tutorial && tutorial->IsDoing(TutorialController::TutorialsIndex::BuildUnitInGameplay) &&
        (tutorial->currentStepIndex == kTutorialDialogStep || tutorial->currentStepIndex == kTutorialDialogStep - 1))
        tutorial->GoToPreviousStep(kTutorialDialogStep - 1);
    DialogController::CloseButton_OnClick();
}

void LevelSelectDialog::SetListUnits() {
    kv::GameObject* list = Child("ListUnits");
    const UnitDataController* units = Master::UnitData.Get();
    if (!list || !units) return;
    if (const auto unlocked = units->GetUnlockUnitsAtLevel(levelIndex)) {
        for (const UnitData& unit : *unlocked)
            AddIcon(kUnitIconTemplate, list, "Textures/Characters/Units/Unit_" + unit.UnitID + "/Icon", kIconDepth, world());
    }
    // Laid out after the loop so that the new icons are counted.
    if (kv::Grid* grid = list->GetComponent<kv::Grid>()) grid->Reposition();
}

void LevelSelectDialog::SetListEnemies() {
    kv::GameObject* list = Child("ListEnemies");
    const EnemyDataController* enemies = Master::EnemyData.Get();
    if (!list || !enemies) return;
    const std::vector<const EnemyData*> met = enemies->GetEnemiesAtLevel(levelIndex);
    // Decided from the whole count before any icon is made, so all icons get the same size. Eight
    // enemies keep the template's size; nine switch to the small one and fill a line of five and a
    // line of four.
    const bool many = static_cast<int>(met.size()) > kManyEnemies;
    for (const EnemyData* enemy : met) {
        if (!enemy) continue;
        kv::TextureWidget* icon = AddIcon(kEnemyIconTemplate, list,
                                          "Textures/Characters/Enemies/Enemy_" + enemy->EnemyID + "/Icon", kIconDepth,
                                          world());
        if (icon && many) icon->SetSize({kManyEnemiesIconWidth, kManyEnemiesIconHeight});
    }
    kv::Grid* grid = list->GetComponent<kv::Grid>();
    if (!grid) return;
    // The cell width and line length must be set before Reposition, which lays the icons out by
    // them.
    if (many) {
        grid->SetCellWidth(kManyEnemiesCellWidth);
        grid->SetMaxPerLine(kManyEnemiesPerLine);
    }
    grid->Reposition();
}

// Sets each star on or off by its number: a result of 2 shows Star_1 and Star_2 and hides Star_3.
// Without level data the count stays 0 and all three are hidden.
void LevelSelectDialog::SetStars() {
    int stars = 0;
    if (const LevelDataController* levels = Master::LevelData.Get()) stars = levels->GetStarAtLevel(levelIndex);
    for (int i = 1; i <= 3; ++i)
        if (kv::GameObject* star = Child(("Star_" + std::to_string(i)).c_str())) star->SetActive(i <= stars);
}

void LevelSelectDialog::SetBoostEXP() {
    // One reading serves the whole refresh, so the countdown, icon and button cannot disagree
    // about whether a boost is running.
    const BoostEXPIndicator::State boost = BoostEXPIndicator::Current();
    if (kv::GameObject* remaining = timeRemainingBoostingEXP.Get()) {
        remaining->SetActive(boost.isBoosting);
        // The countdown takes the caption's place while a boost runs.
        if (kv::GameObject* caption = Master::GetChildByName(remaining->parent(), "Caption"))
            caption->SetActive(!boost.isBoosting);
    }
    if (kv::Label* label = timeCountdownBoostingEXP.Get(); label && boost.isBoosting) label->SetText(boost.timeRemaining);
    if (kv::TextureWidget* icon = expBoostIcon.Get())
        icon->SetTexture(boost.isBoosting ? BoostEXPIndicator::IconOf(boost.boostType) : kBoostIconIdle);
    kv::GameObject* button = boostEXPButton.Get();
    if (!button) return;
    // While a boost runs there is nothing to buy: the button neither takes taps nor bounces.
    if (kv::Button* b = button->GetComponent<kv::Button>()) b->SetIsEnabled(!boost.isBoosting);
    // Nor does it bounce under a lesson's pointer.
    const TutorialController* tutorial = Master::Tutorial.Get();
    const bool isTutorialRunning = tutorial && tutorial->isDoingTutorial;
    if (kv::Animator* attention = button->GetComponent<kv::Animator>())
        attention->SetEnabled(!boost.isBoosting && !isTutorialRunning);
}

// This dialog stays open underneath, and its repeating refresh shows a new boost once
// BoostEXPIndicator reports it.
void LevelSelectDialog::BoostEXPButton_OnClick() {
    Master::PlaySoundButtonClick();
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(kBuyBoostEXPDialog, {}, nullptr, nullptr, ShowDialogType::FromTop, true, kAlertDuration, true);
}

void LevelSelectDialog::GoToNormal() {
    if (isCanClick) GoToGameplay(GameDifficult::Normal);
}

// Has three outcomes: hard mode still closed shows the first alert, an open level starts, and a
// level too far ahead shows the second alert.
void LevelSelectDialog::GoToHard() {
    if (!isCanClick) return;
    UIController* ui = Master::UI.Get();
    if (!isUnlockHardMode) {
        if (ui) ui->ShowDialog(kHardModeAlertDialog, {}, nullptr, nullptr, ShowDialogType::FromTop, true, kAlertDuration, true);
    } else if (isUnlockHardModePreLevel) {
        GoToGameplay(GameDifficult::Hard);
    } else {
        kv::GameObject* alert =
            ui ? ui->ShowDialog(kHardModeAlertDialog2, {}, nullptr, nullptr, ShowDialogType::FromTop, true, kAlertDuration, true)
               : nullptr;
        // The number shown is the hard level that has to be completed first. With lastLevelHard at
        // 4, a tap on level 7 shows 6. Without a UI controller there is no alert to fill in.
        if (kv::GameObject* value = alert ? Master::GetChildByName(alert, "LevelValue") : nullptr)
            if (kv::Label* label = value->GetComponent<kv::Label>()) label->SetText(std::to_string(levelIndex - 1));
    }
}

// Energy is only checked here, not spent. With less than 1 the tap still clicks, but the dialog
// stays open and its buttons stay live.
void LevelSelectDialog::GoToGameplay(GameDifficult difficult) {
    Master::PlaySoundButtonClick();
    // Without a wallet there is no energy to count.
    if (const StatsController* stats = Master::Stats.Get(); stats && stats->Energy() < 1) return;
    // The pointer must not linger over the doors; the battle shows the next step.
    if (const TutorialController* tutorial = Master::Tutorial.Get(); tutorial && tutorial->isDoingTutorial)
        if (kv::GameObject* step = tutorial->currentStepGO.Get()) step->SetActive(false);
    // Set only after the energy check, so a refused tap leaves the difficulty unchanged. It is
    // static and therefore survives the scene load.
    GameplayController::gameDifficult = difficult;
    LeaveForLevel(kCloseToPlay);
}

void LevelSelectDialog::GoButton_OnClick() {
    if (!isCanClick) return;
    Master::PlaySoundButtonClick();
    LeaveForLevel(kCloseToPlayQuick);
}

void LevelSelectDialog::LeaveForLevel(float closeSpeed) {
    // One start per dialog: a second tap while it closes would load the battle twice.
    isCanClick = false;
    // The callbacks below can run after this dialog is gone, so they capture copies of the level,
    // the world pointer and the controller reference, never this.
    const int level = levelIndex;
    kv::World* w = &world();
    kv::Ref<UIController> uiRef = Master::UI.Get();
    auto load = [level, w] {
        // Written before the scene loads, so the level is already in place when the battle starts
        // up.
        if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel = level;
        w->LoadScene(kPlayScene);
    };
    // The controller is looked up again when the close has finished; if it has gone by then, the
    // level loads without the doors.
    auto transition = [uiRef, load] {
        if (UIController* ui = uiRef.Get())
            ui->Transition(load, nullptr, UIController::kTransitionTime, UIController::kTransitionDelay);
        else
            load();
    };
    if (UIController* ui = uiRef.Get()) {
        ui->CloseDialog(gameObject(), closeSpeed, transition, CloseDialogType::ToTop);
    } else {
        // With no controller nothing can slide the dialog away, so it is destroyed at once, and
        // transition falls through to a plain load.
        world().Destroy(gameObject());
        transition();
    }
}
