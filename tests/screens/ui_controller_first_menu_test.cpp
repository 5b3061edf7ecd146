// The title screen: the sound and music switches and their crossed-out marks, Play behind the
// doors, the store links, and the exit dialog from its button or the back key.
#include "screens/ui_controller_first_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio_controller.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/url_opener.hpp"
#include "menu_fixture.hpp"

namespace {

// Drives the title screen by calling its click handlers with the real scene objects and reading
// back what they changed: audio flags, cross marks, scene name, opened links and the dialog list.
// Title() is the way in for all tests but the saved-settings one, which must write a preference
// between booting and loading the scene. Clicks take effect in the call itself, while key presses,
// doors and closing dialogs need frames, so those tests step the world before they look.
class UIControllerFirstMenuTest : public menu_test::MenuFixture {
  protected:
    // The level data and the exit dialog's template are written before the scene opens. The
    // template is the bare minimum, a DialogController and a Panel, because the tests only ask for
    // its name and close it.
    UIControllerFirstMenu& Title() {
        WriteLevels(8);
        AddResource("Prefabs/UI/Dialogs/ExitGameDialog.xml",
                    "<Template format=\"1\"><Object layer=\"Dialog\"><DialogController/><Panel depth=\"100\"/></Object></Template>");
        Open("FirstMenu");
        auto* title = dynamic_cast<UIControllerFirstMenu*>(Master::UI.Get());
        EXPECT_NE(title, nullptr);
        return *title;
    }
    // Down and up get a frame each, so the key is released again on return and a second call in
    // the same test counts as a new press.
    void PressBack() {
        world().Service<kv::Input>()->QueueKeyDown(kv::Key::Escape);
        Step();
        world().Service<kv::Input>()->QueueKeyUp(kv::Key::Escape);
        Step();
    }
    // An active "X" child means the switch is off, so true here goes with a false audio flag.
    bool Crossed(const char* switchName) { return Find(switchName)->FindChild("X")->activeSelf(); }
};

TEST_F(UIControllerFirstMenuTest, SwitchesToggleTheAudioAndTheirCrossesFollow) {
    UIControllerFirstMenu& title = Title();
    AudioController& audio = *Master::Audio.Get();
    EXPECT_EQ(world().Service<kv::AudioSystem>()->MusicClipName(), "bg_menu");
    EXPECT_FALSE(Crossed("Sound"));
    EXPECT_FALSE(Crossed("Music"));

    title.ToggleAudioSettingButton_OnClick(Find("Sound"));
    EXPECT_FALSE(audio.isSoundOn);
    EXPECT_TRUE(audio.isBackgroundMusicOn);
    EXPECT_TRUE(Crossed("Sound"));
    EXPECT_FALSE(Crossed("Music"));

    title.ToggleAudioSettingButton_OnClick(Find("Music"));
    EXPECT_FALSE(audio.isBackgroundMusicOn);
    EXPECT_TRUE(Crossed("Music"));

    title.ToggleAudioSettingButton_OnClick(Find("Sound"));
    EXPECT_TRUE(audio.isSoundOn);
    EXPECT_FALSE(Crossed("Sound"));
}

TEST_F(UIControllerFirstMenuTest, SettingsSavedEarlierAreShownAtStart) {
    WriteLevels(8);
    Boot();
    // Stored after Boot() has brought up the preference service and before the scene loads, so the
    // screen finds the value at its start. Only music is written; sound keeps its default, on.
    world().Service<kv::PreferenceStore>()->SetInt(PrefKeys::isBackgroundMusicOn, 0);
    ASSERT_TRUE(LoadScene("FirstMenu"));
    Step(2);
    EXPECT_FALSE(Crossed("Sound"));
    EXPECT_TRUE(Crossed("Music"));
}

TEST_F(UIControllerFirstMenuTest, PlayLoadsTheMenuBehindTheDoors) {
    UIControllerFirstMenu& title = Title();
    title.Button_OnClick(Find("Button_Play"));
    EXPECT_TRUE(Played("snd_click"));
    // The click must not swap the scene at once: 0.3 seconds in, the title is still loaded, and
    // only the finished transition brings the menu.
    StepSeconds(0.3);
    EXPECT_EQ(world().sceneName(), "FirstMenu");
    StepTransition();
    EXPECT_EQ(world().sceneName(), "Menu");
    EXPECT_NE(Master::UIMenu.Get(), nullptr);
}

TEST_F(UIControllerFirstMenuTest, RateAndMoreOpenTheStoreLinksOfThePlatform) {
    UIControllerFirstMenu& title = Title();
    std::vector<std::string> opened;
    world().Service<kv::UrlOpener>()->SetOpener([&](const std::string& url) {
        // Records the address instead of opening a browser; returning true reports success to the
        // caller.
        opened.push_back(url);
        return true;
    });
    Master& master = *Master::instance.Get();
    master.linkGooglePlay = "https://store.example/korvane";
    master.linkAppStore = "https://apps.example/korvane";
    master.linkGooglePlayDeveloperStore = "https://store.example/dev";
    master.linkAppsStoreDeveloperStore = "https://apps.example/dev";
    title.Button_OnClick(Find("Button_Rate"));
    title.Button_OnClick(Find("Button_More"));
    // The same two buttons are pressed again after the switch, so the list holds four entries:
    // rate and more for the first platform, then rate and more for iOS.
    master.platform = Master::Platform::iOS;
    title.Button_OnClick(Find("Button_Rate"));
    title.Button_OnClick(Find("Button_More"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/korvane", "https://store.example/dev",
                                                "https://apps.example/korvane", "https://apps.example/dev"}));
    // A release without links opens nothing.
    master.linkAppStore.clear();
    // The platform is still iOS, so the emptied link is the one this button reads, and the count
    // stays at four.
    title.Button_OnClick(Find("Button_Rate"));
    EXPECT_EQ(opened.size(), 4u);
}

TEST_F(UIControllerFirstMenuTest, ExitButtonAndBackKeyOpenOneExitDialog) {
    UIControllerFirstMenu& title = Title();
    title.Button_OnClick(Find("Button_Exit"));
    EXPECT_EQ(TopDialog(), "ExitGameDialog");
    EXPECT_EQ(UIController::DialogsShowing().size(), 1u);
    // The back key while a dialog is up does not stack another.
    PressBack();
    EXPECT_EQ(UIController::DialogsShowing().size(), 1u);

    // Closing takes time, so half a second passes before the list is expected empty. The next back
    // press then opens the dialog again: an open dialog blocks the key, not an earlier use of it.
    UIController::DialogsShowing().back()->GetComponent<DialogController>()->Close();
    StepSeconds(0.5);
    ASSERT_TRUE(UIController::DialogsShowing().empty());
    PressBack();
    EXPECT_EQ(TopDialog(), "ExitGameDialog");
}

}  // namespace
