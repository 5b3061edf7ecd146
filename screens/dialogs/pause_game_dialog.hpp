#pragma once
// The pause dialog of a battle ("PauseGame"): the sound and music switches with their status
// marks, and Resume, Menu and Replay, each of which hands control back to the battle controller
// only once the dialog has closed. Opened by the HUD after pausing the battle.
#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

class PauseGameDialog : public DialogController {
    KV_COMPONENT(PauseGameDialog)
  public:
    static constexpr const char* kSoundButton = "BGSoundButton";
    static constexpr const char* kMusicButton = "BGMusicButton";

    kv::Ref<kv::GameObject> statusSoundLabel;
    kv::Ref<kv::GameObject> statusMusicLabel;

    // "StatusSoundLabel" shows while effects are on, "StatusMusicLabel" while music is on.
    void SetSetting();
    // From "BGSoundButton" or "BGMusicButton".
    void ChangeStatusAudioButton_OnClick(kv::GameObject* go);
    void ResumeButton_OnClick();
    void MenuButton_OnClick();
    // Replay needs energy: without it the battle controller's check opens the refill dialog.
    void ReplayButton_OnClick();

    void AssignObjects() override;
    void OnAwake() override;
    void OnStart() override;
};
