// The menu hub: its first panel, the top bar following the wallet, panels switched behind the
// door transition with exactly one shown and told "OnOpen", and the back button.
#include "screens/ui_controller_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.hpp"
#include "menu_fixture.hpp"

namespace {

// Counts the "OnOpen" messages its panel receives.
class OnOpenCounter : public kv::Behaviour {
    KV_COMPONENT(OnOpenCounter)
  public:
    int opened = 0;
    void OnOpen() { ++opened; }
};
KV_REGISTER_TYPE(OnOpenCounter, kv::Behaviour) { t.Method("OnOpen", &OnOpenCounter::OnOpen); }

class UIControllerMenuTest : public menu_test::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        WriteLevels(8);
    }
    std::string Title(const UIControllerMenu& hub) { return hub.titlePanel ? hub.titlePanel->text() : "<none>"; }
    kv::GameObject* Button(const std::string& name) { return Find(name); }
};

TEST_F(UIControllerMenuTest, OpensOnTheDefaultPanelAtOnceAndResetsIt) {
    struct Case {
        int defaultPanel, shown;
        std::string title;
    };
    // Number 4 has no panel: the hub goes home rather than show nothing.
    for (const Case& k : {Case{6, 6, "Headquarters"}, Case{0, 0, "Map"}, Case{4, 6, "Headquarters"}}) {
        SCOPED_TRACE(k.defaultPanel);
        TearDown();
        SetUp();
        UIControllerMenu& hub = OpenMenu(menu_test::Progress(), k.defaultPanel);
        EXPECT_EQ(VisiblePanels(hub), std::vector<int>{k.shown});
        EXPECT_EQ(hub.currentPanel, k.shown);
        EXPECT_EQ(Title(hub), k.title);
        EXPECT_EQ(Master::defaultPanelMenu, 6);
        EXPECT_EQ(Master::UI.Get(), &hub);
        // No door transition was needed to show it.
        EXPECT_EQ(Find("Transition"), nullptr);
    }
}

TEST_F(UIControllerMenuTest, StartingTheHubUndoesABattlesGameSpeedAndPlaysTheMenuMusic) {
    Boot();
    world().time().SetTimeScale(0.0f);
    Step();
    ASSERT_TRUE(LoadScene("Menu"));
    Step(2);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_EQ(world().Service<kv::AudioSystem>()->MusicClipName(), "bg_menu");
}

TEST_F(UIControllerMenuTest, TopBarFollowsTheWallet) {
    UIControllerMenu& hub = OpenMenu();
    struct Case {
        int energy, secondsLeft;
        std::string energyText, countdown;  // "" : countdown and plus button hidden
    };
    const Case cases[] = {
        {0, 65, "0/15", "01:05"}, {14, 605, "14/15", "10:05"}, {3, 9, "3/15", "00:09"},
        {7, 0, "7/15", "00:00"},  {15, 300, "15/15", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.energyText);
        stats().Energy(k.energy);
        stats().timeRemainingCountdownEnergy = k.secondsLeft;
        stats().Star(1234);
        stats().Gem(56);
        Step();
        // The countdown ticks once a real second; read it in the frame it was drawn from.
        stats().timeRemainingCountdownEnergy = k.secondsLeft;
        hub.OnUpdate();
        EXPECT_EQ(hub.energyLabel->text(), k.energyText);
        EXPECT_EQ(hub.starLabel->text(), "1234");
        EXPECT_EQ(hub.gemLabel->text(), "56");
        const bool below = !k.countdown.empty();
        EXPECT_EQ(hub.timeCountdownEnergyLabel->gameObject()->activeSelf(), below);
        EXPECT_EQ(hub.plusEnergyButton->activeSelf(), below);
        if (below) {
            EXPECT_EQ(hub.timeCountdownEnergyLabel->text(), k.countdown);
        }
    }
}

// The top bar's labels hold five digits beside the next icon: larger balances (hand-edited, or
// hoarded over the campaign) are shortened, never to more than five characters.
TEST(UIControllerMenuFormat, BalancesBeyondFiveDigitsAreShortened) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {1234, "1234"},     {99999, "99999"},        {-500, "-500"},
        {100000, "100K"},  {999999, "999K"},   {1000000, "1M"},         {1250000, "1.2M"},
        {-250000, "-250K"}, {2147483647, "2.1B"}, {-2147483647 - 1, "-2.1B"},
    };
    for (auto [value, text] : cases) {
        const std::string shown = UIControllerMenu::FormatBalance(value);
        EXPECT_EQ(shown, text) << value;
        EXPECT_LE(shown.size(), 5u) << value;
    }
}

TEST(UIControllerMenuFormat, CountdownIsMinutesAndSecondsOfTwoDigitsAtLeast) {
    const std::pair<int, const char*> cases[] = {{65, "01:05"},  {605, "10:05"}, {750, "12:30"}, {247, "04:07"},
                                                 {59, "00:59"},  {600, "10:00"}, {0, "00:00"},   {-12, "00:00"},
                                                 {6000, "100:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(UIControllerMenu::FormatCountdown(seconds), text) << seconds;
}

TEST_F(UIControllerMenuTest, EveryPanelButtonShowsItsPanelBehindTheDoorsAndTellsIt) {
    UIControllerMenu& hub = OpenMenu();
    struct Case {
        const char* button;
        int panel;
        const char* title;
    };
    const Case cases[] = {{"UnitButton", 1, "Units"},   {"Map", 0, "Map"},           {"Skill", 2, "Skills"},
                          {"Quest", 3, "Quests"},       {"Library", 5, "Library"},   {"Inventory", 7, "Inventory"},
                          {"Bio", 8, "Bio"},            {"JewelCrafting", 9, "JewelCrafting"},
                          {"Enchanting", 10, "Enchanting"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        hub.OpenPanel(6, "", false);
        ASSERT_NE(Button(k.button), nullptr);
        auto* counter = hub.panels[static_cast<size_t>(k.panel)]->AddComponent<OnOpenCounter>();
        hub.OpenPanel_OnClick(Button(k.button));
        EXPECT_TRUE(Played("snd_click"));
        // The number is taken at once; the old panel stays until the doors are closed.
        EXPECT_EQ(hub.currentPanel, k.panel);
        EXPECT_EQ(VisiblePanels(hub), std::vector<int>{6});
        EXPECT_EQ(counter->opened, 0);
        StepTransition();
        EXPECT_EQ(VisiblePanels(hub), std::vector<int>{k.panel});
        EXPECT_EQ(Title(hub), k.title);
        EXPECT_EQ(counter->opened, 1);
    }
}

TEST_F(UIControllerMenuTest, BackGoesHomeAndFromHomeToTheTitle) {
    UIControllerMenu& hub = OpenMenu(menu_test::Progress(), 2);
    kv::GameObject* back = Button("BackButton");
    ASSERT_NE(back, nullptr);
    hub.OpenPanel_OnClick(back);
    EXPECT_EQ(hub.currentPanel, 6);
    StepTransition();
    EXPECT_EQ(VisiblePanels(hub), std::vector<int>{6});
    EXPECT_EQ(world().sceneName(), "Menu");

    hub.OpenPanel_OnClick(back);
    StepTransition();
    EXPECT_EQ(world().sceneName(), "FirstMenu");
}

TEST_F(UIControllerMenuTest, BackDuringATransitionIsJudgedByThePanelAskedFor) {
    UIControllerMenu& hub = OpenMenu();
    hub.OpenPanel_OnClick(Button("Skill"));
    StepSeconds(0.2);
    ASSERT_EQ(VisiblePanels(hub), std::vector<int>{6});
    // Headquarters is still on screen, but the hub already counts panel 2: back goes home.
    hub.OpenPanel_OnClick(Button("BackButton"));
    StepSeconds(3.0);
    EXPECT_EQ(world().sceneName(), "Menu");
    EXPECT_EQ(VisiblePanels(hub), std::vector<int>{6});
}

TEST_F(UIControllerMenuTest, AnUnknownButtonOnlyClicks) {
    UIControllerMenu& hub = OpenMenu();
    kv::GameObject* stranger = world().CreateObject("Stranger");
    hub.OpenPanel_OnClick(stranger);
    EXPECT_TRUE(Played("snd_click"));
    StepTransition();
    EXPECT_EQ(hub.currentPanel, 6);
    EXPECT_EQ(VisiblePanels(hub), std::vector<int>{6});
    // An unused panel number leaves the panel shown as it was.
    hub.OpenPanel(4, "", false);
    EXPECT_EQ(hub.currentPanel, 6);
    EXPECT_EQ(VisiblePanels(hub), std::vector<int>{6});
}

TEST_F(UIControllerMenuTest, PlusEnergyOpensTheRefillDialog) {
    AddResource("Prefabs/UI/Dialogs/FillEnergyDialog.xml",
                "<Template format=\"1\"><Object layer=\"Dialog\"><DialogController/><Panel depth=\"100\"/></Object></Template>");
    UIControllerMenu& hub = OpenMenu();
    hub.FillFullEnergyButton_OnClick();
    EXPECT_TRUE(Played("snd_click"));
    EXPECT_EQ(TopDialog(), "FillEnergyDialog");
}

}  // namespace
