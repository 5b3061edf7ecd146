#pragma once
// One-time lessons: an overlay of pointers and hints, one lesson at a time. The controller knows
// nothing of the game; the screens and the battle start, advance and finish lessons through the
// operations below. Lives in the registry template (Master::Tutorial), so it survives scene
// loads, and so does the overlay while a lesson runs: the first battle's lesson starts in the
// menu.
//
// Overlay content ("Prefabs/Tutorials/Tutorial Root"): a child "Tutorials" holding one object
// "Tutorial_" + index per lesson, whose direct children are its steps in order. A step may hold
// "Arrows" (the pointer callers move) and "ToUnitBuildPos" (where the pointer glides to).
//
// A finished lesson is stored as "isTutorialDone_" + index = 1; the checking operations never
// start it again. Only StartTutorial starts a lesson regardless.
#include <string>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class TutorialController : public kv::Behaviour {
    KV_COMPONENT(TutorialController)
  public:
    struct TutorialsIndex {
        static constexpr int BuildUnitInGameplay = 0;
        static constexpr int ReloadUnit = 1;
        static constexpr int UnitAllowedDead = 2;
        static constexpr int UpgradeUnitInGameplay = 3;
        static constexpr int UpgradeStatsOfUnit = 4;
        static constexpr int GetFreeReward = 5;
        static constexpr int ViewZombieInfo = 6;
        static constexpr int ReturnToMenu = 7;
        static constexpr int SaveTheScientist = 8;
        static constexpr int UseSkill = 9;
        static constexpr int RemoveUnit = 10;
        static constexpr int GetRewardOfQuest = 11;
        static constexpr int UpgradeSkill = 12;
    };

    static constexpr const char* kTemplate = "Tutorials/Tutorial Root";
    static constexpr const char* kRootName = "Tutorial Root";
    static constexpr const char* kTutorialsName = "Tutorials";
    static constexpr const char* kTutorialPrefix = "Tutorial_";
    static constexpr const char* kArrowName = "Arrows";
    static constexpr const char* kGlideTargetName = "ToUnitBuildPos";
    static constexpr float kGlideTime = 0.8f;
    // The steps whose pointer glides to its target when shown.
    static constexpr int kBuildUnitGlideStep = 4;
    static constexpr int kUseSkillGlideStep = 1;

    ObjectTemplate pf_tutorialRoot;
    kv::Ref<kv::GameObject> tutorialRoot;
    std::vector<kv::Ref<kv::GameObject>> listTutorialsGO;
    kv::Ref<kv::GameObject> currentTutorialGO;
    int currentTutorialIndex = -1;
    std::vector<kv::Ref<kv::GameObject>> steps;
    kv::Ref<kv::GameObject> currentStepGO;
    int currentStepIndex = 0;
    bool isDoingTutorial = false;
    // The menu panel that was showing when the current step was set; -1 outside the menu.
    int stepPanel = -1;

    // The stored flag of that lesson is set (false without a store).
    bool IsTutorialDone(int index) const;
    // Starts the lesson when none runs and it is not done.
    bool CheckAndStartTutorial(int index);
    // The same; then the first step's pointer goes to arrowPosition (world) unless that is the
    // origin, and with isAutoFinish the lesson ends by itself after timeAutoFinish seconds of game
    // time, provided that very run is still going.
    bool CheckAndStartTutorial(int index, kv::Vec3 arrowPosition, bool isAutoFinish, float timeAutoFinish);
    // Starts unconditionally, replacing whatever runs.
    void StartTutorial(int index);
    // Shows step stepIndex (-1: the next one) when `index` is the running lesson.
    bool CheckAndContinueNextStepTutorial(int index, int stepIndex = -1);
    // Step stepIndex (-1: the next one) of whatever lesson runs.
    void GoToNextStep(int stepIndex = -1);
    // Step stepIndex (-1: the previous one).
    void GoToPreviousStep(int stepIndex = -1);
    // Shows that step alone; a step the content lacks is a warning and changes nothing.
    void SetActiveStep(int stepIndex);
    // Finishes the running lesson when it is `index` (-1: whichever runs): stores it as done,
    // removes the overlay and goes idle.
    bool CheckAndFinishTutorial(int index = -1);
    // Drops the running lesson when it is `index` (-1: whichever runs) without storing it as
    // done, so it starts again at its next occasion: for a lesson whose screen was left before
    // the player could do what it asks.
    bool CheckAndStopTutorial(int index = -1);
    // Stops a running lesson that lives in one battle only and waits for the player (the skill
    // and remove-unit lessons, and the results' way home, which a purchase of energy can skip):
    // called where a screen starts that cannot go on with it.
    void StopBattleLessons();
    // Stops a running headquarters lesson that waits on a panel (stat upgrade, quest reward,
    // skill upgrade): called when a battle starts, which it would keep from its own lessons. It
    // comes again at the headquarters while it is due.
    void StopMenuLessons();
    // The shown step's "Arrows"; null when none.
    kv::GameObject* GetArrow() const;
    // Shows or hides a lesson's object (-1: the running one).
    void SetVisibleTutorial(bool isVisble, int index = -1);

    // The menu shows `panel`: a step set on another panel is hidden until its panel shows again,
    // so a hint never points at buttons the player has left behind. Steps set outside the menu
    // keep their visibility.
    void ShowOnItsPanelOnly(int panel);

    // Convenience for callers: the running lesson is `index`.
    bool IsDoing(int index) const { return isDoingTutorial && currentTutorialIndex == index; }

    void Awake() override;

  private:
    void GlideArrow();
    bool End(int index, bool storeDone);
    kv::GameObject* TutorialObject(int index) const;

    // Bumped on every start, so a stale auto-finish never ends a later run.
    unsigned runSerial_ = 0;
};
