/*
 * Settles a finished battle and presents its result. AssignObjects builds the experience rows,
 * then OnOpen stops the game time, decides and records the result and chooses the victory or
 * defeat look. After a victory the steps run in a chain: stars, reward amounts, unit experience,
 * unlock notices, rating and at last the buttons; a defeat goes straight to the buttons. Since the
 * game stands still, the waits and tweens run on real time. The menu, next and replay buttons
 * answer only once isCanClick is set at the end of that chain.
 */
#include "screens/dialogs/level_complete_dialog.hpp"

#include <memory>
#include <string>

#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/skill_data_controller.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/boost_exp_indicator.hpp"
#include "screens/ending_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"
#include "screens/unit_level_exp.hpp"

KV_REGISTER_TYPE(LevelCompleteDialog, DialogController) {
    t.Method("MenuButton_OnClick", &LevelCompleteDialog::MenuButton_OnClick)
        .Method("NextButton_OnClick", &LevelCompleteDialog::NextButton_OnClick)
        .Method("ReplayButton_OnClick", &LevelCompleteDialog::ReplayButton_OnClick)
        .Method("ShareTwitterButton_OnClick", &LevelCompleteDialog::ShareTwitterButton_OnClick)
        .Method("SetBoostEXP", &LevelCompleteDialog::SetBoostEXP);
}

namespace {

// Used only in warning texts; nothing is loaded by this name.
constexpr const char* kTemplateName = "Prefabs/UI/Dialogs/LevelCompleteDialog";
// A star appears at 0.1 of its size, grows to 1.4 in 0.1 s and settles at 1 in another 0.07 s, so
// the pop takes 0.17 s in all.
constexpr float kStarSmall = 0.1f;
constexpr float kStarBig = 1.4f;
constexpr float kStarGrowTime = 0.1f;
constexpr float kStarSettleTime = 0.07f;
constexpr float kStarEffectTime = 2.0f;
// The back-to-the-menu lesson: what makes a menu lesson due, and where its pointer sits.
constexpr int kTutorialStars = 150;
// Compared with >, so 10 gems are the first to count; the star limit is compared with >= and
// counts from 150 itself.
constexpr int kTutorialGemsAbove = 9;
constexpr float kTutorialArrowLeft = 0.3f;

// The message is its own key, so each different text is logged once.
void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

void PlaySound(const char* name, float volume = -1.0f) {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(name, volume);
}

bool IsHard() {
    return GameplayController::gameDifficult == GameDifficult::Hard;
}

// 0 without level data; callers take a level at or above this number for the last one.
int TotalLevels() {
    const LevelDataController* levels = Master::LevelData.Get();
    return levels ? levels->totalLevel : 0;
}

// Hard mode opens once every normal level is won.
bool IsHardModeOpen() {
    const LevelDataController* levels = Master::LevelData.Get();
    return levels && levels->lastLevel >= levels->totalLevel;
}

// The notice comes with every results screen of the last level, also after a defeat that leaves
// hard mode shut; then it tells the player what opens it instead of announcing it open.
void SayHardModeStillLocked(kv::GameObject* notice) {
    if (!notice) return;
    if (kv::GameObject* title = notice->FindChild("Ribbon/Title"))
        if (auto* label = title->GetComponent<kv::Label>()) label->SetText(LevelCompleteDialog::kHardModeLockedTitle);
    if (kv::GameObject* text = notice->FindChild("Text"))
        if (auto* label = text->GetComponent<kv::Label>()) label->SetText(LevelCompleteDialog::kHardModeLockedText);
}

// A menu lesson is waiting for the player: stars or gems to spend, the free reward, a quest.
bool IsMenuTutorialDue(const TutorialController& tutorial) {
    using Index = TutorialController::TutorialsIndex;
    // Each test pairs something the player could use with a lesson not done yet, and the first
    // match is enough. A missing controller makes its own test fail without stopping the others.
    const StatsController* stats = Master::Stats.Get();
    const LevelDataController* levels = Master::LevelData.Get();
    QuestDataController* quests = Master::QuestData.Get();
    if (stats && stats->Star() >= kTutorialStars && !tutorial.IsTutorialDone(Index::UpgradeStatsOfUnit))
        return true;
    if (stats && stats->Gem() > kTutorialGemsAbove && !tutorial.IsTutorialDone(Index::UpgradeSkill))
        return true;
    if (levels && FreeRewardController::IsOffered(levels->lastLevel) &&
        !tutorial.IsTutorialDone(Index::GetFreeReward))
        return true;
    return quests && quests->isHaveQuestComplete() && !tutorial.IsTutorialDone(Index::GetRewardOfQuest);
}

// Started anew after every result while a menu lesson waits, done or not: the pointer sits left
// of the menu button.
void StartReturnToMenuTutorial(kv::GameObject* dialog) {
    TutorialController* tutorial = Master::Tutorial.Get();
    if (!tutorial || !IsMenuTutorialDue(*tutorial)) return;
    tutorial->StartTutorial(TutorialController::TutorialsIndex::ReturnToMenu);
    kv::GameObject* arrow = tutorial->GetArrow();
    kv::GameObject* menu = Master::GetChildByName(dialog, "MenuButton");
    // The lesson has already started at this point; without an arrow or a menu button it merely
    // runs without being pointed.
    if (!arrow || !menu) return;
    kv::Vec3 at = menu->transform().position();
    at.x -= kTutorialArrowLeft;
    arrow->transform().SetPosition(at);
}

}  // namespace

// Warns and gives null for a missing child. The callers treat every part as optional, so an
// incomplete template still shows a result.
kv::GameObject* LevelCompleteDialog::Bind(const char* childName) const {
    kv::GameObject* child = Master::GetChildByName(gameObject(), childName);
    if (!child) Warn(std::string("LevelCompleteDialog: template \"") + kTemplateName + "\" has no child \"" + childName + "\"");
    return child;
}

// Creation: before OnOpen, so the rows show the units as they were before this battle ----------

void LevelCompleteDialog::AssignObjects() {
    // OnOpen plays the victory or defeat sound instead, which is not known yet at this point.
    isAutoPlaySound = false;
    if (kv::GameObject* o = Bind("CompleteStatus")) completeStatus = o->GetComponent<kv::SpriteWidget>();
    stars.clear();
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "Star_" + std::to_string(i);
        kv::GameObject* s = Bind(name.c_str());
        if (s) {
            if (IsHard())
                if (auto* picture = s->GetComponent<kv::SpriteWidget>()) picture->SetColor(kHardStarTint);
            // Hidden until ShowStar brings it in.
            s->SetActive(false);
        }
        // A missing star is stored as an empty entry, so star n stays at index n - 1.
        stars.emplace_back(s);
    }
    starReward = Bind("StarReward");
    if (kv::GameObject* o = Bind("StarRewardLabel")) starRewardLabel = o->GetComponent<kv::Label>();
    gemReward = Bind("GemReward");
    if (kv::GameObject* o = Bind("GemRewardLabel")) gemRewardLabel = o->GetComponent<kv::Label>();
    allButtons = Bind("AllButtons");
    buttons = Bind("Buttons");
    nextButton = Bind("NextButton");
    shareButtons = Bind("ShareButtons");
    unitLevelExpGrid = Bind("UnitLevelExp");
    timeRemainingBoostingEXP = Bind("TimeRemainingBoostingEXP");
    if (kv::GameObject* o = Bind("TimeCountdownBoostingEXP")) timeCountdownBoostingEXP = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = Bind("EXPBoostIcon")) expBoostIcon = o->GetComponent<kv::TextureWidget>();
    boostEXPButton = Bind("BoostEXPButton");
    hardModeIcon = Bind("HardModeIcon");
    menuButton = Bind("MenuButton");

    listUnitLevelExp.clear();
    const UnitDataController* units = Master::UnitData.Get();
    kv::GameObject* grid = unitLevelExpGrid.Get();
    // Without rows the experience is not lost: StartIncreaseUnitExp gives it directly to units
    // that have no row.
    if (!units || !grid) return;
    ObjectTemplate row = Master::LoadTemplate(kRowTemplate);
    if (!row) {
        Warn(std::string("LevelCompleteDialog: no template \"Prefabs/") + kRowTemplate + "\"; no experience rows");
        return;
    }
    const GameplayController* battle = Master::Gameplay.Get();
    // Every listed unit gets a row, also one that earned nothing; its gain is then 0.
    for (const UnitData& data : units->listUnitData) {
        kv::GameObject* obj = row.Instantiate(grid, &world());
        if (!obj) continue;
        obj->SetName("UnitLevelExp_" + data.UnitID);
        auto* exp = obj->GetComponent<UnitLevelExp>();
        if (!exp) {
            Warn(std::string("LevelCompleteDialog: template \"Prefabs/") + kRowTemplate + "\" carries no UnitLevelExp");
            // A row without its component could not show anything and would still take up a place
            // in the grid.
            world().Destroy(obj);
            continue;
        }
        float got = 0.0f;
        if (battle)
            if (auto it = battle->expOfUnits.find(data.UnitID); it != battle->expOfUnits.end()) got = it->second;
        exp->dialog = this;
        exp->SetAttribute(data.UnitID, got);
        listUnitLevelExp.emplace_back(exp);
    }
    // Laid out once, after all rows have been added.
    if (auto* layout = grid->GetComponent<kv::Grid>()) layout->Reposition();
}

// Opening: the result is decided and recorded here ---------------------------------------------------

void LevelCompleteDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
    DialogController::OnOpen(agruments, std::move(onClose));
    SetBoostEXP();
    // In-battle lessons never outlive their battle.
    if (TutorialController* tutorial = Master::Tutorial.Get()) tutorial->CheckAndFinishTutorial(-1);
    // The battle stands still behind the results from here on. Anything timed in this dialog must
    // therefore ask for real time, or it would never advance.
    world().time().SetTimeScale(0.0f);
    // Placeholders until the amounts are revealed after the stars; a defeat replaces them with "0"
    // further down.
    SetRewardLabels("--", "--");
    if (kv::GameObject* group = allButtons.Get()) {
        kv::Vec3 p = group->transform().localPosition();
        // The group waits at its hidden height and inactive; ShowAllButtons later slides it up or
        // down to its shown height from there.
        p.y = kButtonsHiddenY;
        group->transform().SetLocalPosition(p);
        group->SetActive(false);
    }
    if (kv::GameObject* icon = hardModeIcon.Get()) icon->SetActive(IsHard());

    // The outcome has to be decided before it can be recorded. Stars and rewards are copied from
    // the result after the recording call, so the presentation uses the values as they stand then.
    result = LevelResult::Decide();
    isVictory = result.isVictory;
    isPlayedThisLevel = result.isPlayedThisLevel;
    if (AudioController* audio = Master::Audio.Get()) audio->StopBackgroundMusic();

    LevelResult::RecordVictoryOrDefeat(result);
    star = result.star;
    starRewardValue = result.starRewardValue;
    gemRewardValue = result.gemRewardValue;
    if (isVictory) {
        PlaySound("snd_victory_2", 0.8f);
        if (kv::SpriteWidget* status = completeStatus.Get()) status->SetSprite(kVictoryPicture);
        // The last level has no next one: with 30 levels in all, winning level 30 removes the
        // button.
        if (result.level >= TotalLevels()) RemoveNextButton();
    } else {
        PlaySound("snd_defeat", 0.3f);
        if (kv::SpriteWidget* status = completeStatus.Get()) status->SetSprite(kDefeatPicture);
        SetRewardLabels("0", "0");
        RemoveNextButton();
        if (kv::GameObject* share = shareButtons.Get()) share->SetActive(false);
        // A defeat gives no experience: the result is whole now.
        PublishResult();
    }
}

void LevelCompleteDialog::SetRewardLabels(const std::string& starText, const std::string& gemText) {
    if (kv::Label* label = starRewardLabel.Get()) label->SetText(starText);
    if (kv::Label* label = gemRewardLabel.Get()) label->SetText(gemText);
}

// Removes the button for good and centres the rest. The handle is cleared too, so later code does
// not reach the destroyed button.
void LevelCompleteDialog::RemoveNextButton() {
    if (kv::GameObject* next = nextButton.Get()) world().Destroy(next);
    nextButton.Reset();
    kv::GameObject* group = buttons.Get();
    auto* layout = group ? group->GetComponent<kv::Grid>() : nullptr;
    if (!layout) return;
    layout->Reposition();
    // The remaining buttons stay centred under the dialog.
    int count = 0;
    // A destroyed child can still be in the list at this moment, so only the living ones are
    // counted.
    for (const kv::GameObject* child : group->children())
        if (!child->IsDestroyed()) ++count;
    kv::Vec3 p = group->transform().localPosition();
    // Half the distance between the first and last button: two buttons with cells 200 wide start
    // at -100, a single one at 0.
    p.x = -0.5f * static_cast<float>(count - 1) * layout->cellWidth();
    group->transform().SetLocalPosition(p);
}

// Only the first call hands the result to the battle. A defeat calls it from OnOpen, a victory
// only after the experience has been given, so whoever reads lastResult does not see a victory
// half settled.
void LevelCompleteDialog::PublishResult() {
    if (resultPublished_) return;
    resultPublished_ = true;
    if (GameplayController* battle = Master::Gameplay.Get()) battle->lastResult = result;
}

// The presentation ---------------------------------------------------------------------------------

void LevelCompleteDialog::OnShowComplete() {
    // A defeat has no stars, rewards or experience to present.
    if (!isVictory) {
        ShowAllButtons();
        return;
    }
    ShowStars();
}

// The function calls itself through a weak pointer, because owning itself would keep it alive
// forever. Each pending wait holds the strong pointer instead, so it lives exactly as long as a
// step is still due.
void LevelCompleteDialog::ShowStars() {
    // Waits hosted here die with the dialog, so `this` is safe inside them.
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [this, weak = std::weak_ptr<std::function<void(int)>>(step)](int index) {
        ShowStar(index);
        // With 3 stars the steps run for index 1, 2 and 3, and 3 > 3 then ends the row; with 1
        // star the rewards follow the first step.
        if (star > index) {
            if (auto next = weak.lock()) WaitAndDo(kStarInterval, [next, index] { (*next)(index + 1); }, true);
            return;
        }
        // After the last star come a pause, the real amounts in place of the placeholders, another
        // pause and then the experience.
        WaitAndDo(
            kAfterStarsDelay,
            [this] {
                PlaySound("snd_getReward");
                SetRewardLabels(std::to_string(starRewardValue), std::to_string(gemRewardValue));
                WaitAndDo(kAfterRewardsDelay, [this] { StartIncreaseUnitExp([this] { AfterIncreaseExp(); }); }, true);
            },
            true);
    };
    WaitAndDo(kFirstStarDelay, [step] { (*step)(1); }, true);
}

void LevelCompleteDialog::ShowStar(int index) {
    // The index counts from 1, the list from 0. A star outside the list or missing from the
    // template is skipped, and the sequence goes on without it.
    if (index < 1 || index > static_cast<int>(stars.size())) return;
    kv::GameObject* s = stars[static_cast<size_t>(index - 1)].Get();
    if (!s) return;
    if (EffectController* effects = Master::Effect.Get()) {
        if (kv::GameObject* fx = effects->CreateEffect("Effect_Star", {}, kStarEffectTime))
            fx->transform().SetPosition(s->transform().position());
        effects->ShakeCamera(EffectController::kShakeDialog, 0.3f, 3.0f, 1.0f);
    }
    s->SetActive(true);
    // Set before the tween starts, so the star grows from small instead of flashing up at full
    // size.
    s->transform().SetLocalScale({kStarSmall, kStarSmall, 1});
    kv::Ref<kv::GameObject> ref(s);
    // The second tween is started by the end of the first, so the overshoot and the settling never
    // overlap.
    kv::Tweens::Scale(s, {kStarBig, kStarBig, 1}, kStarGrowTime).SetRealTime().OnComplete([ref] {
        PlaySound("snd_showStar", 0.5f);
        kv::Tweens::Scale(ref.Get(), {1, 1, 1}, kStarSettleTime).SetRealTime();
    });
}

// Starts the gain of every row and notes which units still have to finish; OnUpdate runs
// onComplete once none is left. The flags of an earlier run are cleared first.
void LevelCompleteDialog::StartIncreaseUnitExp(std::function<void()> onComplete) {
    unitExpFinishIncreasement.clear();
    onIncreaseExpComplete = std::move(onComplete);
    GameplayController* battle = Master::Gameplay.Get();
    // Only units that gained something are waited for. A unit with 0 gets no flag here, so it
    // cannot hold the sequence up.
    if (battle)
        for (const auto& [unitID, exp] : battle->expOfUnits)
            if (exp > 0.0f) unitExpFinishIncreasement[unitID] = false;
    std::map<std::string, bool, std::less<>> given;
    for (const auto& ref : listUnitLevelExp)
        if (UnitLevelExp* row = ref.Get()) {
            row->StartIncreaseExp();
            // Marks the units served by a row, so the loop below does not give them their
            // experience a second time.
            given[row->unitID] = true;
        }
    // A unit without a row (a faulty row template) still gets its experience, and does not hold
    // the sequence up.
    if (battle)
        if (UnitDataController* units = Master::UnitData.Get())
            for (const auto& [unitID, exp] : battle->expOfUnits)
                if (!given.count(unitID)) {
                    units->IncreaseExp(exp, unitID);
                    unitExpFinishIncreasement[unitID] = true;
                }
    // Every unit has been handed its experience by now, through its row or directly, so the result
    // can be published.
    PublishResult();
    // Set last, so OnUpdate does not judge a half-filled list. With no unit to wait for, the next
    // update goes straight on.
    isStartCheckExpIncreasementFinish = true;
}

void LevelCompleteDialog::OnUpdate() {
    if (!isStartCheckExpIncreasementFinish) return;
    // A single unfinished unit postpones everything to a later frame; an empty list counts as
    // finished.
    for (const auto& [unitID, finished] : unitExpFinishIncreasement)
        if (!finished) return;
    // Cleared before the action runs, so the action is started once and not again on the next
    // frame.
    isStartCheckExpIncreasementFinish = false;
    if (auto action = std::move(onIncreaseExpComplete)) action();
}

// Leads from the experience to the buttons through up to three checks: new units, new skills, then
// the rating. The steps are built from last to first, because each one captures the step that
// follows it.
void LevelCompleteDialog::AfterIncreaseExp() {
    WaitAndDo(
        kAfterExpDelay,
        [this] {
            // Each notice runs the next when it closes, or at once when it has nothing to show; a
            // notice may outlive this dialog's scene, so the chain holds a handle, not `this`.
            kv::Ref<LevelCompleteDialog> self(this);
            auto buttonsStep = [self] {
                if (LevelCompleteDialog* d = self.Get()) d->ShowAllButtons();
            };
            // When the controller of a step is absent, the next step is called directly; otherwise
            // the chain would stop and the buttons would never appear.
            auto ratingStep = [buttonsStep] {
                if (Master* master = Master::instance.Get())
                    master->CheckShowRatingDialog(buttonsStep);
                else
                    buttonsStep();
            };
            // A level played before skips the unit and skill checks and goes on with the rating.
            if (isPlayedThisLevel) {
                ratingStep();
                return;
            }
            auto skillStep = [ratingStep] {
                if (SkillDataController* skills = Master::SkillData.Get())
                    skills->CheckSkillUnlock(ratingStep);
                else
                    ratingStep();
            };
            if (UnitDataController* units = Master::UnitData.Get())
                units->CheckUnitUnlock(skillStep);
            else
                skillStep();
        },
        true);
}

// Ends the presentation for victory and defeat alike. Clicks are accepted only when the slide is
// over, and the menu lesson starts then too, because its arrow is placed at the button's final
// position.
void LevelCompleteDialog::ShowAllButtons() {
    PlayShowHideSound();
    if (kv::GameObject* group = allButtons.Get()) {
        group->SetActive(true);
        kv::Ref<LevelCompleteDialog> self(this);
        kv::Tweens::LocalMoveY(group, kButtonsShownY, kButtonsSlideTime).SetRealTime().OnComplete([self] {
            if (LevelCompleteDialog* d = self.Get()) {
                d->isCanClick = true;
                StartReturnToMenuTutorial(d->gameObject());
            }
        });
    } else {
        // With no group to slide there is no tween to wait for, so clicks are allowed at once.
        isCanClick = true;
        StartReturnToMenuTutorial(gameObject());
    }
    // Every results screen of the last level announces hard mode, whatever the outcome.
    if (result.level >= TotalLevels()) {
        // The first normal win of the last level ends the story, once the notice is read.
        const bool isEnding = isVictory && !IsHard() && !isPlayedThisLevel;
        // Stays empty unless the story ends here, and the notice then closes without a follow-up.
        std::function<void()> afterNotice = nullptr;
        if (isEnding) afterNotice = [] { EndingController::StartEnding(); };
        // The ending waits until the notice closes. Without a UI controller there is no notice to
        // wait for, so the ending starts directly.
        if (UIController* ui = Master::UI.Get()) {
            kv::GameObject* notice = ui->ShowDialog(kUnlockedHardLevelDialog, {}, nullptr, std::move(afterNotice),
                                                    DialogController::ShowDialogType::Center, true, 0.3f, true);
            // The notice is opened first and its two texts are replaced afterwards, since they
            // belong to the instance that ShowDialog returns.
            if (!IsHardModeOpen()) SayHardModeStillLocked(notice);
        } else if (isEnding)
            EndingController::StartEnding();
        if (auto* prefs = world().Service<kv::PreferenceStore>()) {
            prefs->SetInt(PrefKeys::isShowedUnlockedHardLevel, 1);
            // Saved at once, so the mark does not depend on a later save.
            prefs->Save();
        }
    }
}

// Updates the boost display and calls itself again a second later for as long as Apply returns
// true. The first false ends the repetition, and the display is then not updated again until the
// method is called anew.
void LevelCompleteDialog::SetBoostEXP() {
    if (!BoostEXPIndicator::Apply(BoostEXPIndicator::Current(), boostEXPButton.Get(), timeRemainingBoostingEXP.Get(),
                                  timeCountdownBoostingEXP.Get(), expBoostIcon.Get()))
        return;
    WaitAndDo(1.0, [this] { SetBoostEXP(); }, true);
}

// Buttons ------------------------------------------------------------------------------------------

void LevelCompleteDialog::Leave(std::function<void()> go) {
    // Blocks the three leaving buttons at once, so a second press during the closing cannot start
    // another way out.
    isCanClick = false;
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::ReturnToMenu);
    // The way out is passed as the closing action, so the scene is not left from inside the button
    // press.
    Close([go = std::move(go)] { go(); });
}

void LevelCompleteDialog::MenuButton_OnClick() {
    if (!isCanClick) return;
    Master::PlaySoundButtonClick();
    Leave([] {
        // The battle is looked up when the action runs, so nothing is captured that could be gone
        // by then.
        if (GameplayController* battle = Master::Gameplay.Get()) battle->GoToMenu();
    });
}

void LevelCompleteDialog::NextButton_OnClick() {
    if (!isCanClick) return;
    Master::PlaySoundButtonClick();
    // Without energy the refill dialog opens over the results, set to go on to the next level.
    GameplayController* battle = Master::Gameplay.Get();
    // After level 4 the arguments are "GoToLevel" and "5", the form FillEnergyDialog::CarryOn
    // reads. When the check fails the method returns before Leave, so the results stay open and
    // their buttons keep working.
    if (battle && !battle->CheckEnergy({"GoToLevel", std::to_string(result.level + 1)})) return;
    Leave([] {
        if (GameplayController* b = Master::Gameplay.Get()) b->GoToNextLevel();
    });
}

void LevelCompleteDialog::ReplayButton_OnClick() {
    if (!isCanClick) return;
    Master::PlaySoundButtonClick();
    GameplayController* battle = Master::Gameplay.Get();
    // Checked before Leave for the same reason as in NextButton_OnClick: a refusal must leave the
    // results usable.
    if (battle && !battle->CheckEnergy()) return;
    Leave([] {
        if (GameplayController* b = Master::Gameplay.Get()) b->ReplayGame();
    });
}

void LevelCompleteDialog::ShareTwitterButton_OnClick() {
    Master::PlaySoundButtonClick();
}
