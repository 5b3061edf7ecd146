#pragma once
// The title screen ("FirstMenu"): play, the sound and music switches, rate, more games and exit.
// Escape (the phone's back button) opens the exit dialog as "Button_Exit" does.
#include "engine/core/object.hpp"
#include "screens/ui_controller.hpp"

namespace kv {
class GameObject;
}

class UIControllerFirstMenu : public UIController {
    KV_COMPONENT(UIControllerFirstMenu)
  public:
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kMusic = "bg_menu";
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kExitDialogDuration = 0.4f;
    static constexpr const char* kCrossName = "X";

    // The switch pictures "Sound" and "Music"; each has a child "X", the crossed-out mark.
    kv::Ref<kv::GameObject> soundTexture;
    kv::Ref<kv::GameObject> musicTexture;

    // The crossed-out marks follow the audio switches.
    void SetSettings();
    void Button_OnClick(kv::GameObject* go);
    void ToggleAudioSettingButton_OnClick(kv::GameObject* go);

    void AssignObject() override;
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void OpenExitDialog();
    void OpenLink(const std::string& url);
};
