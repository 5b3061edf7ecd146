/*
 * Runs one lesson at a time over an overlay built from a template. StartTutorial resets the state,
 * creates or reuses the overlay, collects the lesson's children as steps and shows step 0;
 * SetActiveStep carries out each later change of step; End closes the lesson for both finishing
 * and stopping. The Check operations are guards that return false when the lesson is not the one
 * meant. Delayed callbacks compare a run number, since a lesson can end and start again before
 * they fire.
 */
#include "screens/tutorial_controller.hpp"

#include <string>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(TutorialController, kv::Behaviour) {
    t.Field("currentTutorialIndex", &TutorialController::currentTutorialIndex)
        .Field("currentStepIndex", &TutorialController::currentStepIndex)
        .Field("isDoingTutorial", &TutorialController::isDoingTutorial);
}

void TutorialController::Awake() {
    Master::Tutorial.SetIfEmpty(this);
    pf_tutorialRoot = Master::LoadTemplate(kTemplate);
}

bool TutorialController::IsTutorialDone(int index) const {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    return prefs && prefs->GetInt(PrefKeys::isTutorialDone(index), 0) == 1;
}

bool TutorialController::CheckAndStartTutorial(int index) {
    if (isDoingTutorial || IsTutorialDone(index)) return false;
    StartTutorial(index);
    return true;
}

bool TutorialController::CheckAndStartTutorial(int index, kv::Vec3 arrowPosition, bool isAutoFinish,
                                               float timeAutoFinish) {
    if (!CheckAndStartTutorial(index)) return false;
    if (arrowPosition.x != 0.0f || arrowPosition.y != 0.0f || arrowPosition.z != 0.0f)
        if (kv::GameObject* arrow = GetArrow()) arrow->transform().SetPosition(arrowPosition);
    if (isAutoFinish) {
        // The index alone can't tell two runs of one lesson apart. If run 5 is stopped and the
        // lesson starts again, End makes the serial 6 and StartTutorial 7, so the old callback
        // finds 5 != 7 and does nothing.
        const unsigned run = runSerial_;
        WaitAndDo(timeAutoFinish, [this, run, index] {
            if (run == runSerial_) CheckAndFinishTutorial(index);
        });
    }
    return true;
}

void TutorialController::StartTutorial(int index) {
    ++runSerial_;
    currentTutorialIndex = index;
    isDoingTutorial = true;
    // Cleared before the overlay is looked up: if a return below is taken, steps stays empty,
    // SetActiveStep refuses every index, and the lesson can still be finished or stopped.
    currentTutorialGO = nullptr;
    currentStepGO = nullptr;
    currentStepIndex = 0;
    steps.clear();
    listTutorialsGO.clear();

    // End destroys the overlay, so one still here belongs to a lesson that is being replaced, and
    // it is reused.
    if (!tutorialRoot) {
        if (!pf_tutorialRoot) pf_tutorialRoot = Master::LoadTemplate(kTemplate);
        kv::GameObject* root = pf_tutorialRoot.Instantiate(nullptr, &world());
        if (!root) {
            // The lesson still runs (the battle's waits hang on it), only nothing is drawn.
            kv::Log::WarningOnce("tutorial:root", std::string("no template \"Prefabs/") + kTemplate +
                                                      "\": lessons run without their overlay");
            return;
        }
        root->SetName(kRootName);
        root->transform().SetPosition({0, 0, 0});
        // A lesson started in the menu goes on in the battle.
        world().DontDestroyOnLoad(root);
        tutorialRoot = root;
    }

    if (kv::GameObject* all = Master::GetChildByName(tutorialRoot.Get(), kTutorialsName)) {
        for (kv::GameObject* child : all->children()) {
            listTutorialsGO.emplace_back(child);
            // Hides each lesson, including one that was showing in a reused overlay; the chosen
            // one is switched on below.
            child->SetActive(false);
        }
    } else {
        kv::Log::WarningOnce("tutorial:list",
                             std::string("Prefabs/") + kTemplate + " lacks \"" + kTutorialsName + "\"");
    }

    kv::GameObject* tutorial = TutorialObject(index);
    if (!tutorial) {
        kv::Log::WarningOnce("tutorial:" + std::to_string(index), std::string("Prefabs/") + kTemplate +
                                                                      " lacks \"" + kTutorialPrefix +
                                                                      std::to_string(index) + "\"");
        return;
    }
    currentTutorialGO = tutorial;
    tutorial->SetActive(true);
    for (kv::GameObject* step : tutorial->children()) steps.emplace_back(step);
    SetActiveStep(0);
}

bool TutorialController::CheckAndContinueNextStepTutorial(int index, int stepIndex) {
    if (!IsDoing(index)) return false;
    GoToNextStep(stepIndex);
    // True says that the lesson was running, not that the step exists: past the last step
    // SetActiveStep only warns and the current step stays.
    return true;
}

void TutorialController::GoToNextStep(int stepIndex) {
    if (!isDoingTutorial) return;
    SetActiveStep(stepIndex == -1 ? currentStepIndex + 1 : stepIndex);
}

void TutorialController::GoToPreviousStep(int stepIndex) {
    if (!isDoingTutorial) return;
    SetActiveStep(stepIndex == -1 ? currentStepIndex - 1 : stepIndex);
}

void TutorialController::SetActiveStep(int stepIndex) {
    // With three steps, going on from step 2 asks for 3 and going back from step 0 asks for -1;
    // both are refused here. Running off the end therefore doesn't finish a lesson; that takes
    // CheckAndFinishTutorial.
    if (stepIndex < 0 || static_cast<size_t>(stepIndex) >= steps.size()) {
        kv::Log::WarningOnce(
            "tutorial:step:" + std::to_string(currentTutorialIndex) + ":" + std::to_string(stepIndex),
            std::string("Prefabs/") + kTemplate + ": " + kTutorialPrefix +
                std::to_string(currentTutorialIndex) + " has no step " + std::to_string(stepIndex));
        return;
    }
    currentStepIndex = stepIndex;
    currentStepGO = steps[static_cast<size_t>(stepIndex)];
    const UIControllerMenu* menu = Master::UIMenu.Get();
    // Taken at each step, not once per lesson, so a lesson that leads from one panel to another is
    // tied to the panel of its latest step.
    stepPanel = menu ? menu->currentPanel : -1;
    // A new step is meant to be seen, also after its lesson was hidden on another panel.
    if (kv::GameObject* tutorial = currentTutorialGO.Get()) tutorial->SetActive(true);
    // Hiding all of them first makes jumps forward, backward or to the same step work alike.
    for (const auto& step : steps)
        if (kv::GameObject* s = step.Get()) s->SetActive(false);
    if (currentStepGO) currentStepGO->SetActive(true);

    // Comes last because GlideArrow looks for the arrow and its target inside currentStepGO, which
    // must already be the new step.
    if ((currentTutorialIndex == TutorialsIndex::BuildUnitInGameplay &&
         currentStepIndex == kBuildUnitGlideStep) ||
        (currentTutorialIndex == TutorialsIndex::UseSkill && currentStepIndex == kUseSkillGlideStep))
        GlideArrow();
}

void TutorialController::GlideArrow() {
    kv::GameObject* arrow = GetArrow();
    kv::GameObject* target =
        currentStepGO ? Master::GetChildByName(currentStepGO.Get(), kGlideTargetName) : nullptr;
    if (!arrow || !target) return;
    const kv::Vec3 start = arrow->transform().position();
    // Holds a Ref and not the raw pointer, because End can destroy the overlay during the glide.
    // The arrow glides once and then jumps back to where it began.
    kv::Ref<kv::GameObject> ref(arrow);
    kv::Tweens::Move(arrow, target->transform().position(), kGlideTime).OnComplete([ref, start] {
        if (kv::GameObject* a = ref.Get()) a->transform().SetPosition(start);
    });
}

bool TutorialController::CheckAndFinishTutorial(int index) { return End(index, true); }

bool TutorialController::CheckAndStopTutorial(int index) { return End(index, false); }

void TutorialController::StopBattleLessons() {
    // At most one lesson runs, so at most one of these calls has an effect: once it has stopped,
    // isDoingTutorial is false and the others return at once.
    for (const int lesson : {TutorialsIndex::UseSkill, TutorialsIndex::RemoveUnit, TutorialsIndex::ReturnToMenu})
        CheckAndStopTutorial(lesson);
}

void TutorialController::StopMenuLessons() {
    for (const int lesson : {TutorialsIndex::UpgradeStatsOfUnit, TutorialsIndex::GetRewardOfQuest, TutorialsIndex::UpgradeSkill})
        CheckAndStopTutorial(lesson);
}

bool TutorialController::End(int index, bool storeDone) {
    if (!isDoingTutorial) return false;
    if (index != -1 && index != currentTutorialIndex) return false;
    ++runSerial_;  // a pending auto-finish belongs to the run that ends here
    if (kv::PreferenceStore* prefs = storeDone ? world().Service<kv::PreferenceStore>() : nullptr) {
        // Uses currentTutorialIndex because index may be -1 here, and so has to come before the
        // reset below. Without a store the lesson still ends, only unrecorded.
        prefs->SetInt(PrefKeys::isTutorialDone(currentTutorialIndex), 1);
        prefs->Save();
    }
    // The next lesson gets a fresh copy of the template, so arrow positions set by callers don't
    // carry over.
    if (tutorialRoot) world().Destroy(tutorialRoot.Get());
    tutorialRoot = nullptr;
    listTutorialsGO.clear();
    steps.clear();
    isDoingTutorial = false;
    currentStepGO = nullptr;
    currentTutorialGO = nullptr;
    currentStepIndex = 0;
    currentTutorialIndex = -1;
    return true;
}

kv::GameObject* TutorialController::GetArrow() const {
    return currentStepGO ? Master::GetChildByName(currentStepGO.Get(), kArrowName) : nullptr;
}

void TutorialController::ShowOnItsPanelOnly(int panel) {
    // End leaves stepPanel as it was, so the running test is needed too. A step set on panel 2 is
    // hidden when the menu shows panel 3 and comes back with panel 2.
    if (!isDoingTutorial || stepPanel < 0) return;
    SetVisibleTutorial(stepPanel == panel, -1);
}

void TutorialController::SetVisibleTutorial(bool isVisble, int index) {
    // Switches the whole lesson object and leaves its steps alone, so the current step is still
    // the one showing when the lesson becomes visible again.
    kv::GameObject* tutorial = index == -1 ? currentTutorialGO.Get() : TutorialObject(index);
    if (tutorial) tutorial->SetActive(isVisble);
}

kv::GameObject* TutorialController::TutorialObject(int index) const {
    if (!tutorialRoot) return nullptr;
    return Master::GetChildByName(tutorialRoot.Get(), kTutorialPrefix + std::to_string(index));
}
