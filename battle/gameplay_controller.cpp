#include "battle/gameplay_controller.hpp"

#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/skills/skill_select.hpp"
#include "battle/unit_select.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "progression/skill_data_controller.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/transition.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_gameplay.hpp"
#include "progression/boost_exp_controller.hpp"

KV_REGISTER_TYPE(GameplayController, kv::Behaviour) {
    t.Method("GoldController", &GameplayController::GoldController)
        .Method("CheckLevelComplete", &GameplayController::CheckLevelComplete)
        .Method("ChangeGameSpeed", &GameplayController::ChangeGameSpeed)
        .Method("PauseGame", &GameplayController::PauseGame)
        .Method("ResumeGame", &GameplayController::ResumeGame)
        .Method("InstantWin", &GameplayController::InstantWin)
        .Method("InstantLost", &GameplayController::InstantLost)
        .Method("GoToMenu", &GameplayController::GoToMenu)
        .Method("GoToNextLevel", &GameplayController::GoToNextLevel)
        .Method("ReplayGame", &GameplayController::ReplayGame);
}

namespace {

// The first-battle lesson's step that points at the unit cards.
constexpr int kTutorialCardStep = 3;

constexpr const char* kOutOfScreenNames[4] = {"OutOfScreenLeft", "OutOfScreenTop", "OutOfScreenRight",
                                              "OutOfScreenBottom"};
constexpr const char* kUnitSelectGrid = "UnitSelectGrid";
constexpr const char* kSkillSelectGrid = "SkillSelectGrid";
constexpr const char* kMenuScene = "Menu";
constexpr const char* kPlayScene = "Play";

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

}  // namespace

void GameplayController::ResetStatics() {
    gameDifficult = GameDifficult::Normal;
#ifdef NDEBUG
    isDevKeysEnabled = false;
#else
    isDevKeysEnabled = true;
#endif
}

// Creation -------------------------------------------------------------------------------------

kv::GameObject* GameplayController::BindChild(const char* childName) const {
    kv::GameObject* root = gameplayRoot.Get();
    if (!root) return nullptr;
    kv::GameObject* child = Master::GetChildByName(root, childName);
    if (!child)
        Warn(std::string("GameplayController: \"") + kGameplayRoot + "\" has no child \"" + childName + "\"");
    return child;
}

void GameplayController::Awake() {
    Master::Gameplay.SetIfEmpty(this);

    gameplayRoot = Master::GetChildByName(nullptr, kGameplayRoot);
    if (!gameplayRoot) Warn(std::string("GameplayController: no scene object \"") + kGameplayRoot + "\"");
    if (kv::GameObject* cam = BindChild("Camera")) {
        camera = cam->GetComponent<kv::Camera>();
        if (!camera) Warn("GameplayController: \"Camera\" of \"Gameplay Root\" carries no camera");
    }
    unitsRoot = BindChild("Units");
    enemiesRoot = BindChild("Enemies");
    skillsRoot = BindChild("Skills");

    // A battle scene rereads the skill and unit catalogues and what is unlocked.
    if (SkillDataController* skills = Master::SkillData.Get()) {
        skills->LoadSkillData();
        skills->LoadSkillsAvaiable();
    }
    if (UnitDataController* units = Master::UnitData.Get()) {
        units->LoadUnitData();
        units->LoadUnitAvaiable();
    }
}

// First frame ------------------------------------------------------------------------------------

LevelController* GameplayController::Spawner() const {
    if (LevelController* level = Master::Level.Get()) return level;
    return gameObject() ? world().FindObjectOfType<LevelController>(true) : nullptr;
}

void GameplayController::Start() {
    // The spawner's first-frame set-up (level record, lanes, gold, scientists) must come first.
    // Its Start runs before this one when its object is older; when it is not, its set-up runs
    // here on demand, and its own Start then does nothing more.
    LevelController* level = Spawner();
    if (level) level->SetUpLevel();

    world().time().SetTimeScale(currentTimeScale);
    SetUnitSelect();
    SetSkillSelect();
    if (level) gold = level->currentLevelData.InitialGold;
    if (StatsController* stats = Master::Stats.Get()) {
        stats->Energy(stats->Energy() - 1);
        stats->TimesPlay(StatsController::SaturatedSum(stats->TimesPlay(), 1));
    }
    Master::ResetBattleFlags();
    battleStarted_ = false;
    GetOutOfScreenPos();
    // The door transition that brought this scene in shows the level title once its doors are
    // open; without one the title follows at once.
    Transition* doors = world().FindObjectOfType<Transition>(true);
    if (doors && !doors->gameObject()->IsDestroyed()) {
        kv::Ref<GameplayController> self(this);
        doors->tempOnComplete = [self] {
            if (GameplayController* battle = self.Get()) battle->FirstLoadLevel();
        };
    } else {
        FirstLoadLevel();
    }
    InvokeRepeating("GoldController", StatsController::timePerGold, StatsController::timePerGold);
    InvokeRepeating("CheckLevelComplete", kCheckLevelCompletePeriod, kCheckLevelCompletePeriod);
    SetExpOfUnit();
}

void GameplayController::SetUnitSelect() {
    UnitDataController* units = Master::UnitData.Get();
    if (!units) return;
    kv::GameObject* grid = BindChild(kUnitSelectGrid);
    if (!grid) return;
    ObjectTemplate card = Master::LoadTemplate(kUnitSelectTemplate);
    if (!card) {
        Warn(std::string("GameplayController: no template \"Prefabs/") + kUnitSelectTemplate +
             "\"; the unit bar stays empty");
        return;
    }
    const LevelDataController* levels = Master::LevelData.Get();
    const int currentLevel = levels ? levels->currentLevel : 1;
    for (const UnitData& row : units->listUnitData) {
        kv::GameObject* obj = card.Instantiate(grid, &world());
        if (!obj) continue;
        UnitSelect* select = obj->GetComponent<UnitSelect>();
        if (!select) {
            Warn(std::string("GameplayController: template \"Prefabs/") + kUnitSelectTemplate +
                 "\" carries no UnitSelect");
            continue;
        }
        select->unitData = row;
        select->isLock = currentLevel < row.UnlockAtLevel;
        select->SetInfo();
    }
    if (auto* layout = grid->GetComponent<kv::Grid>()) layout->Reposition();
}

void GameplayController::SetSkillSelect() {
    // Skill cards come from the skill catalogue (Master::SkillData); without it the bar is empty.
    SkillSelect::FillSkillBar(*this);
}

void GameplayController::GetOutOfScreenPos() {
    for (size_t i = 0; i < outOfScreenPos.size(); ++i) outOfScreenPos[i] = BindChild(kOutOfScreenNames[i]);
}

void GameplayController::FirstLoadLevel() {
    // The HUD shows the level title first; without a HUD the battle starts at once.
    if (UIControllerGameplay* hud = Master::UIGameplay.Get()) {
        kv::Ref<GameplayController> self(this);
        hud->ShowLevelTitle([self] {
            if (GameplayController* battle = self.Get()) battle->StartBattle();
        });
        return;
    }
    StartBattle();
}

void GameplayController::StartBattle() {
    // The first-battle and skill lessons hold the start back until the player has placed a unit
    // or cast a skill; the card that finishes the lesson starts the waves, maybe already while
    // the title showed.
    if (Master::isGameStart) return;
    if (TutorialController* tutorial = Master::Tutorial.Get()) {
        using Index = TutorialController::TutorialsIndex;
        if (tutorial->CheckAndContinueNextStepTutorial(Index::BuildUnitInGameplay, kTutorialCardStep)) return;
        // The skill lesson waits for a cast, so it needs a skill the player can cast (level 2
        // played before level 1 was won has none).
        const LevelController* level = Spawner();
        bool anySkill = false;
        for (const SkillSelect* card : world().FindObjectsOfType<SkillSelect>())
            anySkill = anySkill || !card->isLock;
        if (level && level->currentLevelData.LevelIndex == 2 && anySkill &&
            tutorial->CheckAndStartTutorial(Index::UseSkill))
            return;
    }
    Master::SetGameStarted();
    battleStartTime = world().time().GameTime();
    battleStarted_ = true;
    if (LevelController* level = Spawner()) level->InitEnemy(0, 0);
}

void GameplayController::SetExpOfUnit() {
    expOfUnits.clear();
    if (const UnitDataController* units = Master::UnitData.Get())
        for (const UnitData& row : units->listUnitData) expOfUnits[row.UnitID] = 0.0f;
}

// The running battle -------------------------------------------------------------------------------

void GameplayController::Update() {
    // A tutorial may raise the start flag itself: the battle time counts from then.
    if (Master::isGameStart && !battleStarted_) {
        battleStarted_ = true;
        battleStartTime = world().time().GameTime();
    }
    if (!isDevKeysEnabled) return;
    const kv::Input* input = world().Service<kv::Input>();
    if (!input) return;
    if (input->GetKeyDown(kv::Key::Space)) InstantWin();
    if (input->GetKeyDown(kv::Key::L)) InstantLost();
}

void GameplayController::GoldController() {
    if (Master::isGameStart) gold = gold + 1;
}

void GameplayController::CheckLevelComplete() {
    if (!Master::isGameStart || Master::isLevelComplete) return;
    bool over = zombiesEscaped > 0;
    if (!over) {
        // Without a spawner nothing is left to spawn; without lanes no enemy stands in one.
        const LevelController* level = Spawner();
        const bool allSpawned = !level || level->totalSequenceIndex >= level->totalSequences;
        const LaneController* lanes = Master::Lane.Get();
        over = allSpawned && !(lanes && lanes->isExistCharacterByTagInAllLane(LaneController::kEnemyTag));
    }
    if (!over) return;
    Master::SetLevelCompleted();
    Master::WaitAndDo(
        kResultsDelay, [this] { ShowLevelResults(); }, this, false);
}

void GameplayController::ShowLevelResults() {
    // The results dialog stops the time and records the result as it presents it.
    if (UIController* ui = Master::UI.Get())
        if (ui->ShowDialog(kLevelCompleteDialog, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
                           true, kResultsDialogDuration, true))
            return;
    // No screen controller, or no results dialog to open: the result is recorded directly, so
    // every decided battle is saved and ends.
    world().time().SetTimeScale(0.0f);
    lastResult = LevelResult::Record();
}

void GameplayController::UnitGetExp(std::string_view unitID, float exp) {
    // An active experience boost multiplies exp by its factor; without the boost controller the
    // factor is 1.
    expOfUnits[std::string(unitID)] += exp * static_cast<float>(BoostEXPController::ExpFactor());
}

void GameplayController::ChangeGameSpeed() {
    currentTimeScale = currentTimeScale == 1.0f ? 2.0f : 1.0f;
    world().time().SetTimeScale(currentTimeScale);
}

void GameplayController::PauseGame() {
    world().time().SetTimeScale(0.0f);
}

void GameplayController::ResumeGame() {
    world().time().SetTimeScale(currentTimeScale);
}

void GameplayController::InstantWin() {
    if (LevelController* level = Spawner()) level->totalSequenceIndex = level->totalSequences;
    LaneController* lanes = Master::Lane.Get();
    if (!lanes) return;
    // Every enemy leaves the lane list that holds it (the lane of its status, normally); the
    // objects stay in the scene. Sweeping the lists also catches an enemy whose status names
    // another lane, which would otherwise keep the battle going.
    for (auto& entry : lanes->listLanes) {
        const int lane = entry.first;
        for (kv::GameObject* enemy : lanes->GetCharactersInLaneByTag(lane, LaneController::kEnemyTag))
            lanes->RemoveCharacterAtLane(lane, enemy);
    }
}

void GameplayController::InstantLost() {
    zombiesEscaped += 1;
}

std::vector<kv::GameObject*> GameplayController::GetListUnitOnScene() const {
    return world().FindGameObjectsWithTag(LaneController::kUnitTag);
}

// Leaving ------------------------------------------------------------------------------------------

void GameplayController::LeaveBattle(std::function<void()> load) {
    // Behind the door transition of the screen controller when there is one; the scene loads at
    // once without it.
    if (UIController* ui = Master::UI.Get()) {
        ui->Transition(std::move(load), nullptr, UIController::kTransitionTime, UIController::kTransitionDelay);
        return;
    }
    load();
}

// The loads run once the doors have closed, on the world rather than on this controller: the
// doors outlive the scene they cover.
void GameplayController::GoToMenu() {
    kv::World* w = &world();
    LeaveBattle([w] {
        w->time().SetTimeScale(1.0f);
        w->LoadScene(kMenuScene);
    });
}

void GameplayController::GoToNextLevel() {
    kv::World* w = &world();
    LeaveBattle([w] {
        if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel += 1;
        w->time().SetTimeScale(1.0f);
        w->LoadScene(kPlayScene);
    });
}

void GameplayController::ReplayGame() {
    kv::World* w = &world();
    const std::string scene = world().sceneName();
    LeaveBattle([w, scene] {
        w->time().SetTimeScale(1.0f);
        w->LoadScene(scene);
    });
}

bool GameplayController::CheckEnergy() {
    return CheckEnergy({"ReplayScene"});
}

bool GameplayController::CheckEnergy(std::vector<std::string> agruments) {
    // Without a wallet there is no energy to count: the battle may go on.
    const StatsController* stats = Master::Stats.Get();
    if (!stats || stats->Energy() > 0) return true;
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(kFillEnergyDialog, std::move(agruments), nullptr, nullptr,
                       DialogController::ShowDialogType::FromTop, true, kFillEnergyDialogDuration, true);
    return false;
}

void GameplayController::OnDestroy() {
    if (TouchController* touch = Master::Touch.Get()) touch->RemoveAllEvent();
    if (auto* assets = world().Service<kv::AssetCache>()) assets->UnloadUnused();
    CancelInvoke();
    StopAllWaits();
}
