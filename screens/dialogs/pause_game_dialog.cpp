/*
 * Runs the buttons of the pause dialog. The audio switches act at once and then redraw their marks
 * from the audio controller's state, while the other three buttons pass a callback to Close, so
 * that the battle moves on only afterwards. The button handlers ignore taps once isClosing is set.
 */
#include "screens/dialogs/pause_game_dialog.hpp"

#include "battle/gameplay_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(PauseGameDialog, DialogController) {
    t.Method("SetSetting", &PauseGameDialog::SetSetting)
        .Method("ChangeStatusAudioButton_OnClick", &PauseGameDialog::ChangeStatusAudioButton_OnClick)
        .Method("ResumeButton_OnClick", &PauseGameDialog::ResumeButton_OnClick)
        .Method("MenuButton_OnClick", &PauseGameDialog::MenuButton_OnClick)
        .Method("ReplayButton_OnClick", &PauseGameDialog::ReplayButton_OnClick);
}

void PauseGameDialog::AssignObjects() {
    statusSoundLabel = Master::GetChildByName(gameObject(), "StatusSoundLabel");
    statusMusicLabel = Master::GetChildByName(gameObject(), "StatusMusicLabel");
}

void PauseGameDialog::OnAwake() {
    HideLessonWhileOpen();
}

void PauseGameDialog::OnStart() {
    SetSetting();
}

void PauseGameDialog::SetSetting() {
    const AudioController* audio = Master::Audio.Get();
    // Without an audio controller the marks keep whatever state they had.
    if (!audio) return;
    if (statusSoundLabel) statusSoundLabel->SetActive(audio->isSoundOn);
    if (statusMusicLabel) statusMusicLabel->SetActive(audio->isBackgroundMusicOn);
}

void PauseGameDialog::ChangeStatusAudioButton_OnClick(kv::GameObject* go) {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    // The tapped object's name picks the switch, so both buttons can share this handler; another
    // name toggles nothing.
    if (AudioController* audio = Master::Audio.Get(); audio && go) {
        if (go->name() == kSoundButton) audio->ToggleSound();
        else if (go->name() == kMusicButton) audio->ToggleBackgroundMusic();
    }
    SetSetting();
}

void PauseGameDialog::ResumeButton_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    // The callback captures nothing and looks the battle up when it runs, so it depends neither on
    // this dialog nor on a battle that has gone meanwhile.
    Close([] {
        if (GameplayController* battle = Master::Gameplay.Get()) battle->ResumeGame();
    });
}

void PauseGameDialog::MenuButton_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    Close([] {
        if (GameplayController* battle = Master::Gameplay.Get()) battle->GoToMenu();
    });
}

void PauseGameDialog::ReplayButton_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    Close([] {
        // CheckEnergy is asked only after closing, and a refusal leaves the battle unreplayed.
        if (GameplayController* battle = Master::Gameplay.Get(); battle && battle->CheckEnergy()) battle->ReplayGame();
    });
}
