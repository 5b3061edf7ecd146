/*
 * Carries a dialog from waking to destruction and leaves the content to the subclass hooks. Close
 * hands the object and the follow-up action to the screen controller, which does the animated
 * removal. Two pieces of state span these steps: isClosing lets a single close through, and
 * hiddenLesson_ remembers the lesson that OnDestroy may have to show again.
 */
#include "screens/dialogs/dialog_controller.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/panel.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(DialogController, kv::Behaviour) {
    // The name "Close" leads to CloseButton_OnClick, so content wired to either name gets the
    // click sound.
    t.Field("isAutoPlaySound", &DialogController::isAutoPlaySound)
        .Field("soundName", &DialogController::soundName)
        .Field("hidesLesson", &DialogController::hidesLesson)
        .Method("Close", &DialogController::CloseButton_OnClick)
        .Method("CloseButton_OnClick", &DialogController::CloseButton_OnClick)
        .Method("PlayShowHideSound", &DialogController::PlayShowHideSound);
}

void DialogController::Awake() {
    // Bound first, so that OnAwake can already use the child objects.
    AssignObjects();
    OnAwake();
    if (hidesLesson) HideLessonWhileOpen();
}

void DialogController::Start() {
    if (isAutoPlaySound) {
        if (!soundName.empty()) {
            if (Master::Audio) Master::Audio->PlaySound(soundName);
        } else {
            PlayShowHideSound();
        }
    }
    ShowBannerAd();
    OnStart();
}

void DialogController::Update() {
    OnUpdate();
}

void DialogController::OnDestroy() {
    StopAllWaits();
    CancelInvoke();
    const TutorialController* tutorial = Master::Tutorial.Get();
    // A lesson that is no longer the tutorial's current one stays hidden.
    if (kv::GameObject* lesson = hiddenLesson_.Get(); lesson && tutorial && tutorial->currentTutorialGO.Get() == lesson)
        lesson->SetActive(true);
    hiddenLesson_ = nullptr;
}

void DialogController::HideLessonWhileOpen() {
    const TutorialController* tutorial = Master::Tutorial.Get();
    kv::GameObject* lesson = tutorial && tutorial->isDoingTutorial ? tutorial->currentTutorialGO.Get() : nullptr;
    // A lesson that is already inactive is not recorded, so this dialog will not show it later. A
    // second call, from OnAwake and then hidesLesson, therefore keeps the first record.
    if (!lesson || !lesson->activeSelf()) return;
    lesson->SetActive(false);
    hiddenLesson_ = lesson;
}

void DialogController::OnOpen(const std::vector<std::string>&, std::function<void()> onClose) {
    onCloseComplete = std::move(onClose);
}

void DialogController::Close(std::function<void()> onComplete) {
    if (isClosing) return;
    isClosing = true;
    PlayShowHideSound();
    // Held in a local, so the action can still run after the dialog has been given up for
    // destruction below.
    std::function<void()> action = onComplete ? std::move(onComplete) : onCloseComplete;
    if (UIController* ui = Master::UI.Get()) {
        ui->CloseDialog(gameObject(), kCloseSpeed, std::move(action), CloseDialogType::ToTop);
        return;
    }
    // No screen controller to animate the close: the dialog goes now and the caller carries on.
    world().Destroy(gameObject());
    if (action) action();
}

void DialogController::CloseButton_OnClick() {
    // Close has the same check, but testing here also keeps a late press from clicking.
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    Close();
}

void DialogController::PlayShowHideSound() {
    if (Master::Audio) Master::Audio->PlaySound(kShowHideSound, kShowHideVolume);
}

kv::Panel* DialogController::panel() const {
    return gameObject() ? gameObject()->GetComponent<kv::Panel>() : nullptr;
}
