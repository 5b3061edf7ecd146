/*
 * Plays the ending as a chain of timed steps. StartEnding creates the object from its template,
 * Awake binds and hides the parts, and Start fades in the black cover before the first
 * ShowSequence. From then on each accepted tap on the next button advances currentSequenceIndex
 * and calls ShowSequence again, until the index runs past the list and the title scene loads.
 * isCanClickNext is the gate between the steps: it opens only when a panel has fully faded in.
 */
#include "screens/ending_controller.hpp"

#include <string>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/panel.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(EndingController, kv::Behaviour) {
    t.Method("NextButton_OnClick", &EndingController::NextButton_OnClick);
}

namespace {
// A missing child is reported once per name and returned as null, so the ending carries on with
// the parts it has.
kv::GameObject* Bind(kv::GameObject* root, const char* name) {
    kv::GameObject* child = Master::GetChildByName(root, name);
    if (!child)
        kv::Log::WarningOnce(
            std::string("ending:") + name,
            std::string("Prefabs/") + EndingController::kTemplate + " lacks \"" + name + "\"");
    return child;
}
}  // namespace

kv::GameObject* EndingController::StartEnding() {
    const ObjectTemplate tpl = Master::LoadTemplate(kTemplate);
    kv::GameObject* ending = tpl.Instantiate();
    if (!ending)
        kv::Log::WarningOnce("ending:template", std::string("no template \"Prefabs/") + kTemplate + "\"");
    return ending;
}

void EndingController::Awake() {
    AssignObjects();
}

void EndingController::AssignObjects() {
    kv::GameObject* root = gameObject();
    if (kv::GameObject* black = Bind(root, "BlackPanel")) blackPanel = black->GetComponent<kv::Panel>();
    blockTouch = Bind(root, "BlockTouch");
    nextButton = Bind(root, "NextSequenceButton");
    // Cleared first, so that binding again does not list the panels twice.
    listSequences.clear();
    if (kv::GameObject* sequences = Bind(root, "Sequences"))
        for (kv::GameObject* child : sequences->children()) {
            // Hidden before the panel check, so a child that is no panel stays out of sight as
            // well as out of the list.
            child->SetActive(false);
            if (auto* panel = child->GetComponent<kv::Panel>())
                listSequences.emplace_back(panel);
            else
                kv::Log::WarningOnce("ending:sequence:" + child->name(),
                                     "Prefabs/UI/Ending: sequence \"" + child->name() + "\" is no panel");
        }
    if (kv::Panel* black = blackPanel.Get()) black->SetAlpha(0.0f);
    if (blockTouch) blockTouch->SetActive(false);
    if (nextButton) nextButton->SetActive(true);
}

void EndingController::Start() {
    StartEndingFirst();
    if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic(kMusic, kMusicVolume, true);
}

void EndingController::StartEndingFirst() {
    // A battle may have left the game paused or at double speed.
    world().time().SetTimeScale(1.0f);
    // A lesson pointing at the results' buttons would outlive them on the title screen.
    if (TutorialController* tutorial = Master::Tutorial.Get()) tutorial->CheckAndFinishTutorial(-1);
    isCanClickNext = false;
    currentSequenceIndex = 0;
    kv::Panel* black = blackPanel.Get();
    // Without the cover there is no fade whose end could start the first sequence, so it starts
    // directly.
    if (!black) {
        ShowSequence();
        return;
    }
    black->gameObject()->SetActive(true);
    black->SetAlpha(0.0f);
    // The tween may end after this object is gone; the Ref then yields null and the callback does
    // nothing.
    kv::Ref<EndingController> self(this);
    kv::Tweens::Fade(black->gameObject(), 1.0f, kBlackFadeTime).OnComplete([self] {
        if (EndingController* ending = self.Get()) ending->ShowSequence();
    });
}

void EndingController::ShowSequence() {
    // Closing the gate at once keeps a second quick tap from skipping a sequence during the fades.
    isCanClickNext = false;
    for (const auto& sequence : listSequences) {
        kv::Panel* panel = sequence.Get();
        // Only active panels need fading out. On the first call there are none, as AssignObjects
        // hid them all.
        if (!panel || !panel->gameObject()->activeSelf()) continue;
        kv::Ref<kv::GameObject> obj(panel->gameObject());
        kv::Tweens::Fade(panel->gameObject(), 0.0f, kSequenceFadeOutTime).OnComplete([obj] {
            if (kv::GameObject* o = obj.Get()) o->SetActive(false);
        });
    }
    // The pause of 0.6 s is longer than the 0.5 s fade-out, so the old panel has gone before the
    // next appears.
    WaitAndDo(kSequencePause, [this] {
        // With three panels the indexes 0 to 2 show a panel and 3 loads the title; an empty list
        // goes there on the first call.
        if (currentSequenceIndex < 0 || static_cast<size_t>(currentSequenceIndex) >= listSequences.size()) {
            world().LoadScene(kTitleScene);
            return;
        }
        kv::Panel* panel = listSequences[static_cast<size_t>(currentSequenceIndex)].Get();
        if (!panel) return;
        // Shown again before its fade-out's end could hide it: that fade is replaced here.
        panel->gameObject()->SetActive(true);
        // Starts from transparent, since the alpha the panel has at this point may be anything.
        panel->SetAlpha(0.0f);
        kv::Ref<EndingController> self(this);
        kv::Tweens::Fade(panel->gameObject(), 1.0f, kSequenceFadeInTime).OnComplete([self] {
            if (EndingController* ending = self.Get()) ending->isCanClickNext = true;
        });
    });
}

void EndingController::NextButton_OnClick() {
    if (!isCanClickNext) return;
    Master::PlaySoundButtonClick();
    ++currentSequenceIndex;
    ShowSequence();
}
