#include "screens/ui_controller_gameplay.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/unit_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/boost_exp_indicator.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(UIControllerGameplay, UIController) {
    t.Method("ChangeGameSpeed", &UIControllerGameplay::ChangeGameSpeed)
        .Method("PauseButton_OnClick", &UIControllerGameplay::PauseButton_OnClick)
        .Method("NewEnemyButton_OnClick", &UIControllerGameplay::NewEnemyButton_OnClick)
        .Method("ShowRemoveIconUnit", &UIControllerGameplay::ShowRemoveIconUnit)
        .Method("HideRemoveIconUnit", &UIControllerGameplay::HideRemoveIconUnit)
        .Method("ToggleShowRemoveIconUnit", &UIControllerGameplay::ToggleShowRemoveIconUnit)
        .Method("HideNewEnemy", &UIControllerGameplay::HideNewEnemy)
        .Method("SetBoostEXP", &UIControllerGameplay::SetBoostEXP)
        .Method("OnTouchInScreen", &UIControllerGameplay::OnTouchInScreen);
}

namespace {

// The remove lesson's pointer sits this far under the unit.
constexpr float kRemoveTutorialArrowDrop = 0.15f;

bool IsTutorialRunning() {
    const TutorialController* tutorial = Master::Tutorial.Get();
    return tutorial && tutorial->isDoingTutorial;
}

constexpr const char* kTitleSound = "snd_showLevelTitle";
constexpr float kTitleSoundVolume = 0.7f;
constexpr const char* kMusic = "bg_gameplay";
constexpr float kMusicVolume = 0.7f;
// Half the world window's width: where the edge anchors sit when a scene lacks them.
constexpr float kHalfWidth = 16.0f / 9.0f;

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

void PlaySound(const char* name, float volume = -1.0f) {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(name, volume);
}

int CurrentLevel() {
    const LevelDataController* levels = Master::LevelData.Get();
    return levels ? levels->currentLevel : 1;
}

}  // namespace

kv::GameObject* UIControllerGameplay::Bind(const char* childName) const {
    kv::GameObject* root = uiRoot.Get();
    kv::GameObject* child = root ? Master::GetChildByName(root, childName) : nullptr;
    if (!child && root) Warn(std::string("UIControllerGameplay: \"UI Root\" has no child \"") + childName + "\"");
    return child;
}

// Creation -------------------------------------------------------------------------------------

void UIControllerGameplay::AssignObject() {
    if (kv::GameObject* o = Bind("TotalGoldValue")) totalGoldLabel = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = Bind("ZombieProgressSlider")) zombieProgressSlider = o->GetComponent<kv::Slider>();
    if (kv::GameObject* o = Bind("LevelIndexLabel")) levelIndexLabel = o->GetComponent<kv::Label>();
    newEnemy = Bind("NewEnemy");
    if (kv::GameObject* o = Bind("ChangeSpeedButton")) changeSpeedButton = o->GetComponent<kv::TextureWidget>();
    for (int i = 0; i < static_cast<int>(pos.size()); ++i)
        positionsOnScreen[static_cast<Positions>(i)] = pos[static_cast<size_t>(i)];
    timeRemainingBoostingEXP = Bind("TimeRemainingBoostingEXP");
    if (kv::GameObject* o = Bind("TimeCountdownBoostingEXP")) timeCountdownBoostingEXP = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = Bind("EXPBoostIcon")) expBoostIcon = o->GetComponent<kv::TextureWidget>();
    boostEXPButton = Bind("BoostEXPButton");
    removeUnitButtonMain = Bind("RemoveUnitButtonMain");
}

void UIControllerGameplay::OnAwake() {
    Master::UIGameplay.Set(this);
    Master::UIMenu.Clear();
    if (kv::GameObject* notice = newEnemy.Get()) notice->SetActive(false);
}

void UIControllerGameplay::OnStart() {
    if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic(kMusic, kMusicVolume, true);
    // Nothing to remove in the first battle, which teaches placing. Decided on the first frame:
    // the level to play may be chosen after the scene was built (the command line does so).
    if (kv::GameObject* remove = removeUnitButtonMain.Get()) remove->SetActive(CurrentLevel() > 1);
    SetBoostEXP();
    // The battle controller's first frame has set the level's gold already (it comes first in
    // the scene); the lesson bonus goes on top.
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    const bool removeLessonDone = prefs && prefs->GetInt(PrefKeys::isTutorialDone(10), 0) == 1;
    if (!removeLessonDone)
        if (GameplayController* battle = Master::Gameplay.Get()) battle->gold += kRemoveLessonGold;
    if (TouchController* touch = Master::Touch.Get())
        touch->AddTouchEvent(TouchType::TouchIn, this, "OnTouchInScreen");
    // A battle replayed from its pause menu: the last run's lesson points at what is gone. A
    // headquarters lesson the player walked away from has no place here either. Both would keep
    // this battle's lessons from starting.
    if (TutorialController* tutorial = Master::Tutorial.Get()) {
        tutorial->StopBattleLessons();
        tutorial->StopMenuLessons();
    }
}

void UIControllerGameplay::OnUpdate() {
    SetUI();
    FollowRemoveLessonUnit();
}

void UIControllerGameplay::OnDestroy() {
    if (TouchController* touch = Master::Touch.Get())
        touch->RemoveTouchEvent(TouchType::TouchIn, this, "OnTouchInScreen");
    UIController::OnDestroy();
}

// Labels and progress ----------------------------------------------------------------------------

void UIControllerGameplay::SetUI() {
    const GameplayController* battle = Master::Gameplay.Get();
    if (kv::Label* label = totalGoldLabel.Get()) label->SetText(std::to_string(battle ? battle->gold : 0));
    if (kv::Label* label = levelIndexLabel.Get()) label->SetText("Level " + std::to_string(CurrentLevel()));
    SetZombieProgress();
}

void UIControllerGameplay::SetZombieProgress() {
    kv::Slider* slider = zombieProgressSlider.Get();
    const GameplayController* battle = Master::Gameplay.Get();
    const LevelController* spawner = battle ? battle->Spawner() : Master::Level.Get();
    if (!slider || !spawner || spawner->totalSequences <= 0) return;
    const float share =
        static_cast<float>(spawner->totalSequenceIndex) / static_cast<float>(spawner->totalSequences);
    // Glides at 0.5 a second of game time and stops on the share rather than one step past it.
    if (slider->value() < share)
        slider->SetValue(std::min(share, slider->value() + kProgressSpeed * world().time().DeltaTime()));
}

// Level title ------------------------------------------------------------------------------------

float UIControllerGameplay::AnchorX(Positions at, float fallback) const {
    auto it = positionsOnScreen.find(at);
    if (it != positionsOnScreen.end())
        if (kv::GameObject* anchor = it->second.Get()) return anchor->transform().position().x;
    return fallback;
}

void UIControllerGameplay::ShowLevelTitle(std::function<void()> onComplete) {
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    PlaySound(kTitleSound, kTitleSoundVolume);
    ObjectTemplate tpl = Master::LoadTemplate(kLevelTitleTemplate);
    kv::GameObject* title = tpl ? tpl.Instantiate(uiRoot.Get(), &world()) : nullptr;
    if (!title) {
        Warn(std::string("UIControllerGameplay: no template \"Prefabs/") + kLevelTitleTemplate +
             "\"; the battle starts without its title");
        if (*done) (*done)();
        return;
    }
    if (auto* label = title->GetComponentInChildren<kv::Label>(true))
        label->SetText("Level " + std::to_string(CurrentLevel()));
    else
        Warn(std::string("UIControllerGameplay: template \"Prefabs/") + kLevelTitleTemplate + "\" has no label");

    const float centre = AnchorX(Positions::Center, 0.0f);
    const float left = AnchorX(Positions::Left, -2.0f * kHalfWidth);
    kv::Vec3 start = title->transform().position();
    start.x = AnchorX(Positions::Right, 2.0f * kHalfWidth);
    if (kv::GameObject* right = positionsOnScreen[Positions::Right].Get()) start.y = right->transform().position().y;
    title->transform().SetPosition(start);

    // Every step runs on game time: a pause holds the title where it is.
    kv::Ref<kv::GameObject> ref(title);
    kv::Ref<UIControllerGameplay> self(this);
    auto leave = [ref, done, left] {
        PlaySound(kTitleSound, kTitleSoundVolume);
        kv::Tweens::MoveX(ref.Get(), left - 0.5f, 0.3f).OnComplete([ref, done] {
            if (*done) (*done)();
            if (kv::GameObject* t = ref.Get()) t->world().Destroy(t);
        });
    };
    kv::Tweens::MoveX(title, centre - kTitleOffset, 0.27f).OnComplete([ref, self, centre, leave] {
        PlaySound("snd_ready");
        kv::Tweens::MoveX(ref.Get(), centre, 0.15f).OnComplete([ref, self, centre, leave] {
            UIControllerGameplay* hud = self.Get();
            if (!hud) return;
            hud->WaitAndDo(0.8, [ref, self, centre, leave] {
                PlaySound("snd_go");
                if (UIControllerGameplay* h = self.Get())
                    h->WaitAndDo(0.1, [ref, centre, leave] {
                        kv::Tweens::MoveX(ref.Get(), centre + kTitleOffset, 0.15f).OnComplete(leave);
                    });
            });
        });
    });
}

// New enemy --------------------------------------------------------------------------------------

void UIControllerGameplay::SetNewEnemy(std::string_view enemyID) {
    newEnemyID = std::string(enemyID);
    kv::GameObject* notice = newEnemy.Get();
    if (!notice) return;
    notice->SetActive(true);
    // The notice shows the enemy it announces when its picture exists.
    if (kv::GameObject* icon = Master::GetChildByName(notice, "EnemyIcon"))
        if (auto* image = icon->GetComponent<kv::SpriteWidget>()) {
            const std::string path = "Textures/Characters/Enemies/Enemy_" + newEnemyID + "/Icon";
            if (const auto* res = world().Service<kv::Resources>(); res && res->Exists(path))
                image->SetSprite(path);
        }
    // A later notice restarts the ten seconds.
    CancelInvoke("HideNewEnemy");
    Invoke("HideNewEnemy", kNewEnemyShowTime);
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndStartTutorial(TutorialController::TutorialsIndex::ViewZombieInfo, {}, true,
                                        kNewEnemyShowTime);
}

void UIControllerGameplay::HideNewEnemy() {
    if (kv::GameObject* notice = newEnemy.Get()) notice->SetActive(false);
}

void UIControllerGameplay::NewEnemyButton_OnClick() {
    Master::PlaySoundButtonClick();
    if (GameplayController* battle = Master::Gameplay.Get()) battle->PauseGame();
    // The enemy's card resumes the battle when it closes.
    ShowDialog(kEnemyInfoDialog, {newEnemyID, "Gameplay"}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
               true, kDialogDuration, true);
    CancelInvoke("HideNewEnemy");
    HideNewEnemy();
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::ViewZombieInfo);
}

// Speed and pause --------------------------------------------------------------------------------

void UIControllerGameplay::ChangeGameSpeed() {
    Master::PlaySoundButtonClick();
    GameplayController* battle = Master::Gameplay.Get();
    if (!battle) return;
    battle->ChangeGameSpeed();
    // The button shows the speed the next press selects.
    if (kv::TextureWidget* picture = changeSpeedButton.Get())
        picture->SetTexture(battle->currentTimeScale == 1.0f ? kSpeed2Texture : kSpeed1Texture);
}

void UIControllerGameplay::PauseButton_OnClick() {
    Master::PlaySoundButtonClick();
    if (GameplayController* battle = Master::Gameplay.Get()) battle->PauseGame();
    ShowDialog(kPauseDialog, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop, true, kDialogDuration,
               true);
}

// Remove mode ------------------------------------------------------------------------------------

namespace {

// A unit that can still be removed: one falling (killed, fading out) cannot.
kv::GameObject* FirstLivingUnit(kv::World& world) {
    // Scientists are tagged "Unit" too but carry no unit behaviour: they cannot be removed.
    for (kv::GameObject* obj : world.FindGameObjectsWithTag(LaneController::kUnitTag))
        if (const auto* unit = obj->GetComponent<UnitController>(); unit && !unit->action.Dead) return obj;
    return nullptr;
}

}  // namespace

void UIControllerGameplay::ShowRemoveIconUnit() {
    // Nothing to remove while only fallen units lie there: the mode would stay on in the lesson,
    // which keeps it on, and no tap could switch it off again.
    kv::GameObject* first = FirstLivingUnit(world());
    if (isShowingRemoveIconUnit || !first) return;
    for (kv::GameObject* obj : world().FindGameObjectsWithTag(LaneController::kUnitTag))
        if (auto* unit = obj->GetComponent<UnitController>()) unit->ShowRemoveIconUnit(true);
    isShowingRemoveIconUnit = true;
    // The remove lesson points under the first unit that can go.
    if (TutorialController* tutorial = Master::Tutorial.Get())
        if (tutorial->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::RemoveUnit, -1))
            PointRemoveLessonAt(first);
}

void UIControllerGameplay::PointRemoveLessonAt(kv::GameObject* unit) {
    removeLessonUnit = unit;
    // A unit placed after the mode went on shows its remove icon only now.
    if (auto* target = unit->GetComponent<UnitController>()) target->ShowRemoveIconUnit(true);
    const TutorialController* tutorial = Master::Tutorial.Get();
    if (kv::GameObject* arrow = tutorial ? tutorial->GetArrow() : nullptr) {
        kv::Vec3 at = unit->transform().position();
        at.y -= kRemoveTutorialArrowDrop;
        arrow->transform().SetPosition(at);
    }
}

void UIControllerGameplay::FollowRemoveLessonUnit() {
    TutorialController* tutorial = Master::Tutorial.Get();
    if (!tutorial || !tutorial->IsDoing(TutorialController::TutorialsIndex::RemoveUnit) ||
        tutorial->currentStepIndex != 1)
        return;
    const kv::GameObject* pointed = removeLessonUnit.Get();
    const auto* unit = pointed ? pointed->GetComponent<UnitController>() : nullptr;
    if (unit && !unit->action.Dead) return;
    // The unit under the pointer was killed: point under another, or, with none left, ask for the
    // remove button again once a new unit stands.
    if (kv::GameObject* next = FirstLivingUnit(world())) {
        PointRemoveLessonAt(next);
        return;
    }
    removeLessonUnit = nullptr;
    HideRemoveIconUnit();
    tutorial->GoToPreviousStep(0);
}

void UIControllerGameplay::HideRemoveIconUnit() {
    if (!isShowingRemoveIconUnit) return;
    for (kv::GameObject* obj : world().FindGameObjectsWithTag(LaneController::kUnitTag))
        if (auto* unit = obj->GetComponent<UnitController>()) unit->ShowRemoveIconUnit(false);
    isShowingRemoveIconUnit = false;
}

void UIControllerGameplay::ToggleShowRemoveIconUnit() {
    Master::PlaySoundButtonClick();
    // While a lesson runs the mode stays on.
    if (!isShowingRemoveIconUnit)
        ShowRemoveIconUnit();
    else if (!IsTutorialRunning())
        HideRemoveIconUnit();
}

void UIControllerGameplay::OnTouchInScreen() {
    if (!isShowingRemoveIconUnit || IsTutorialRunning()) return;
    const TouchController* touch = Master::Touch.Get();
    if (!touch) return;
    bool onUnit = false;
    bool removed = false;
    for (const auto& entry : touch->listObjectsAtMousePosition) {
        const kv::GameObject* obj = entry.Get();
        if (!obj) continue;
        if (obj->name() == kRemoveUnitButton) return;
        if (obj->tag() != LaneController::kUnitTag) continue;
        onUnit = true;
        // The unit under the finger has just taken its remove message and fallen.
        if (const auto* unit = obj->GetComponent<UnitController>(); unit && unit->action.Dead) removed = true;
    }
    if (!onUnit || removed) HideRemoveIconUnit();
}

// Boost ------------------------------------------------------------------------------------------

void UIControllerGameplay::SetBoostEXP() {
    if (!BoostEXPIndicator::Apply(BoostEXPIndicator::Current(), boostEXPButton.Get(), timeRemainingBoostingEXP.Get(),
                                  timeCountdownBoostingEXP.Get(), expBoostIcon.Get()))
        return;
    // The countdown goes on during a pause.
    kv::Ref<UIControllerGameplay> self(this);
    WaitAndDo(
        kBoostRefresh,
        [self] {
            if (UIControllerGameplay* hud = self.Get()) hud->SetBoostEXP();
        },
        true);
}
