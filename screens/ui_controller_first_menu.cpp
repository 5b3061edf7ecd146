/*
 * Runs the title screen's buttons, back key and audio marks. The two switch pictures are bound in
 * AssignObject, which the base class calls during Awake, so they are in place when OnStart first
 * draws the marks. Clicks are told apart by the name of the clicked object, and the exit button
 * and the back key meet in OpenExitDialog. The on/off state lives in the AudioController; this
 * class keeps no copy and redraws from it after a toggle.
 */
#include "screens/ui_controller_first_menu.hpp"

#include <string>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "screens/audio_switches.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(UIControllerFirstMenu, UIController) {
    t.Field("soundTexture", &UIControllerFirstMenu::soundTexture)
        .Field("musicTexture", &UIControllerFirstMenu::musicTexture)
        .Method("SetSettings", &UIControllerFirstMenu::SetSettings)
        .Method("Button_OnClick", &UIControllerFirstMenu::Button_OnClick)
        .Method("ToggleAudioSettingButton_OnClick", &UIControllerFirstMenu::ToggleAudioSettingButton_OnClick);
}

namespace {
// Does nothing when the picture is unbound or has no cross child, so a scene may lack either
// switch.
void ShowCross(kv::GameObject* switchPicture, bool on) {
    if (!switchPicture) return;
    if (kv::GameObject* cross = Master::GetChildByName(switchPicture, UIControllerFirstMenu::kCrossName))
        cross->SetActive(on);
}
}  // namespace

void UIControllerFirstMenu::AssignObject() {
    kv::GameObject* root = uiRoot.Get();
    if (!root) return;
    // A reference that is already set is kept; the search by name only fills an empty one.
    if (!soundTexture) soundTexture = Master::GetChildByName(root, "Sound");
    if (!musicTexture) musicTexture = Master::GetChildByName(root, "Music");
}

void UIControllerFirstMenu::OnAwake() { Master::UI.SetIfEmpty(this); }

void UIControllerFirstMenu::OnStart() {
    if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic(kMusic, kMusicVolume, false);
    SetSettings();
    // A lesson running in the menu waits there; its hint has nothing to point at on the title.
    if (TutorialController* tutorial = Master::Tutorial.Get()) tutorial->SetVisibleTutorial(false, -1);
}

void UIControllerFirstMenu::OnUpdate() {
    const kv::Input* input = world().Service<kv::Input>();
    if (!input || !input->GetKeyDown(kv::Key::Escape)) return;
    // One exit dialog at a time: a second back press while any dialog is up does nothing.
    if (!DialogsShowing().empty()) return;
    // OpenExitDialog itself is silent, so both of its callers play the click first.
    Master::PlaySoundButtonClick();
    OpenExitDialog();
}

void UIControllerFirstMenu::SetSettings() {
    const AudioController* audio = Master::Audio.Get();
    // Without an audio controller both switches count as on, which hides the crosses. With
    // isSoundOn false, soundOn is false and the cross is shown.
    const bool soundOn = !audio || audio->isSoundOn;
    const bool musicOn = !audio || audio->isBackgroundMusicOn;
    ShowCross(soundTexture.Get(), !soundOn);
    ShowCross(musicTexture.Get(), !musicOn);
}

void UIControllerFirstMenu::Button_OnClick(kv::GameObject* go) {
    // The click sounds even for a null object or a name that matches no branch below.
    Master::PlaySoundButtonClick();
    if (!go) return;
    const std::string& name = go->name();
    if (name == "Button_Play") {
        // The callback captures the world rather than this controller, because it normally runs
        // later, once the doors have closed.
        kv::World* w = &world();
        Transition([w] { w->LoadScene(kMenuScene); }, nullptr, kTransitionTime, kTransitionDelay);
    } else if (name == "Button_Rate") {
        // Every platform other than iOS gets the Google Play link.
        if (const Master* master = Master::instance.Get())
            OpenLink(master->platform == Master::Platform::iOS ? master->linkAppStore : master->linkGooglePlay);
    } else if (name == "Button_More") {
        if (const Master* master = Master::instance.Get())
            OpenLink(master->platform == Master::Platform::iOS ? master->linkAppsStoreDeveloperStore
                                                                : master->linkGooglePlayDeveloperStore);
    } else if (name == "Button_Exit") {
        OpenExitDialog();
    }
}

void UIControllerFirstMenu::ToggleAudioSettingButton_OnClick(kv::GameObject* go) {
    // The toggle has to come first, as SetSettings reads the flags afresh.
    AudioSwitches::Toggle(go);
    SetSettings();
}

void UIControllerFirstMenu::OpenExitDialog() {
    ShowDialog(Dialog::ListDialogs::ExitGameDialog, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
               true, kExitDialogDuration, true);
}

void UIControllerFirstMenu::OpenLink(const std::string& url) {
    // A release without store links configured has nothing to open.
    if (url.empty()) return;
    // Without a UrlOpener service the press has no further effect.
    if (kv::UrlOpener* opener = world().Service<kv::UrlOpener>()) opener->Open(url);
}
