#include "screens/ui_controller_menu.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "progression/stats_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(UIControllerMenu, UIController) {
    t.Field("panels", &UIControllerMenu::panels)
        .Field("currentPanel", &UIControllerMenu::currentPanel)
        .Method("OpenPanel_OnClick", &UIControllerMenu::OpenPanel_OnClick)
        .Method("FillFullEnergyButton_OnClick", &UIControllerMenu::FillFullEnergyButton_OnClick)
        .Method("GoToFirstMenu", &UIControllerMenu::GoToFirstMenu);
}

namespace {
// The pointer must not linger over the doors; the panel that opens shows the next step.
void HideTutorialStep(const TutorialController& tutorial) {
    if (kv::GameObject* step = tutorial.currentStepGO.Get()) step->SetActive(false);
}

kv::Label* LabelNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = Master::GetChildByName(root, name);
    if (!obj) {
        kv::Log::WarningOnce(std::string("menu:") + name, std::string("menu hub: no \"") + name + "\" under \"UI Root\"");
        return nullptr;
    }
    return obj->GetComponent<kv::Label>();
}
}  // namespace

void UIControllerMenu::AssignObject() {
    kv::GameObject* root = uiRoot.Get();
    if (!root) return;
    starLabel = LabelNamed(root, "StarLabel");
    gemLabel = LabelNamed(root, "GemLabel");
    energyLabel = LabelNamed(root, "EnergyLabel");
    titlePanel = LabelNamed(root, "TitleUpperBar");
    timeCountdownEnergyLabel = LabelNamed(root, "TimeCountdownEnergy");
    backButton = Master::GetChildByName(root, "BackButton");
    plusEnergyButton = Master::GetChildByName(root, "PlusEnergyButton");
}

void UIControllerMenu::OnAwake() {
    Master::UI.SetIfEmpty(this);
    Master::UIMenu.Set(this);
    Master::UIGameplay.Clear();
}

void UIControllerMenu::OnStart() {
    // A battle may have left the game paused or fast.
    world().time().SetTimeScale(1.0f);
    // Every panel wakes once, so each panel controller runs its creation set-up.
    for (auto& p : panels)
        if (kv::GameObject* panel = p.Get()) panel->SetActive(true);
    // The in-battle lessons that end in the menu, before the headquarters checks its own.
    if (TutorialController* tutorial = Master::Tutorial.Get()) {
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::UpgradeUnitInGameplay);
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::ViewZombieInfo);
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::SaveTheScientist);
        // A battle left through its pause menu: its lessons point at cards and units the menu
        // has not got, and would hold back every lesson of the headquarters. They come again.
        tutorial->StopBattleLessons();
    }
    // A first battle left before its first unit: the lesson starts over from the headquarters.
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::BuildUnitInGameplay, 0);
    // A number without a panel would leave the hub blank: home instead.
    OpenPanel(Panel(Master::defaultPanelMenu) ? Master::defaultPanelMenu : Master::kDefaultPanelMenu, "", false);
    Master::defaultPanelMenu = Master::kDefaultPanelMenu;
    if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic(kMusic, kMusicVolume, false);
    UpdateTopBar();
}

void UIControllerMenu::OnUpdate() { UpdateTopBar(); }

kv::GameObject* UIControllerMenu::Panel(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= panels.size()) return nullptr;
    return panels[static_cast<size_t>(index)].Get();
}

void UIControllerMenu::OpenPanel(int index, const std::string& titlePanelStr, bool isTransition) {
    if (!Panel(index)) {
        // An unused number would leave the hub with no panel at all.
        kv::Log::Warning("menu hub: no panel " + std::to_string(index));
        return;
    }
    currentPanel = index;
    if (!isTransition) {
        ShowPanel(index, titlePanelStr);
        return;
    }
    kv::Ref<UIControllerMenu> self = this;
    Transition(
        [self, index, titlePanelStr] {
            if (UIControllerMenu* hub = self.Get()) hub->ShowPanel(index, titlePanelStr);
        },
        nullptr, kTransitionTime, kTransitionDelay);
}

void UIControllerMenu::ShowPanel(int index, const std::string& titlePanelStr) {
    for (auto& p : panels)
        if (kv::GameObject* panel = p.Get()) panel->SetActive(false);
    kv::GameObject* panel = Panel(index);
    if (!panel) return;
    panel->SetActive(true);
    TutorialController* tutorial = Master::Tutorial.Get();
    // Back home with the first-battle lesson left on another panel: it starts over from its
    // first step, as it does when the menu starts.
    // So do the headquarters' own lessons left on their panel undone: their buttons lead on from
    // the first step only, and the hint would stay hidden for good.
    if (tutorial && index == kPanelHeadquarters) {
        using Index = TutorialController::TutorialsIndex;
        for (const int lesson :
             {Index::BuildUnitInGameplay, Index::UpgradeStatsOfUnit, Index::GetRewardOfQuest, Index::UpgradeSkill})
            tutorial->CheckAndContinueNextStepTutorial(lesson, 0);
    }
    kv::World::SendMessage(panel, "OnOpen");
    if (tutorial) tutorial->ShowOnItsPanelOnly(index);
    if (kv::Label* title = titlePanel.Get()) {
        const auto it = titleOfPanel.find(index);
        title->SetText(!titlePanelStr.empty() ? titlePanelStr : it != titleOfPanel.end() ? it->second : std::string());
    }
}

void UIControllerMenu::OpenPanel_OnClick(kv::GameObject* button) {
    Master::PlaySoundButtonClick();
    if (!button) return;
    const std::string& name = button->name();
    TutorialController* tutorial = Master::Tutorial.Get();
    if (name == "UnitButton") {
        if (tutorial)
            tutorial->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::UpgradeStatsOfUnit,
                                                       -1);
        OpenPanel(kPanelUnits, "", true);
    } else if (name == "Map") {
        OpenPanel(kPanelMap, "", true);
    } else if (name == "Skill") {
        OpenPanel(kPanelSkills, "", true);
        if (tutorial && tutorial->IsDoing(TutorialController::TutorialsIndex::UpgradeSkill))
            HideTutorialStep(*tutorial);
    } else if (name == "Quest") {
        OpenPanel(kPanelQuests, "", true);
        if (tutorial && tutorial->IsDoing(TutorialController::TutorialsIndex::GetRewardOfQuest))
            HideTutorialStep(*tutorial);
    } else if (name == "Library") {
        OpenPanel(kPanelLibrary, "", true);
    } else if (name == "Inventory") {
        OpenPanel(kPanelInventory, "", true);
    } else if (name == "Bio") {
        OpenPanel(kPanelBio, "", true);
    } else if (name == "JewelCrafting") {
        OpenPanel(kPanelJewelCrafting, "", true);
    } else if (name == "Enchanting") {
        OpenPanel(kPanelEnchanting, "", true);
    } else if (name == "BackButton") {
        if (currentPanel == kPanelHeadquarters)
            GoToFirstMenu();
        else
            OpenPanel(kPanelHeadquarters, "", true);
    }
}

void UIControllerMenu::FillFullEnergyButton_OnClick() {
    Master::PlaySoundButtonClick();
    ShowDialog(Dialog::ListDialogs::FillEnergyDialog, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
               true, kFillEnergyDialogDuration, true);
}

void UIControllerMenu::GoToFirstMenu() {
    kv::World* w = &world();
    Transition([w] { w->LoadScene(kFirstMenuScene); }, nullptr, kTransitionTime, kTransitionDelay);
}

std::string UIControllerMenu::FormatCountdown(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string UIControllerMenu::FormatBalance(int value) {
    const int64_t wide = value;
    const int64_t magnitude = wide < 0 ? -wide : wide;
    if (magnitude < 100000) return std::to_string(value);
    if (magnitude < 1000000) return std::to_string(wide / 1000) + "K";
    return UnitPanelController::FormatNumber(static_cast<float>(value));
}

void UIControllerMenu::UpdateTopBar() {
    const StatsController* stats = Master::Stats.Get();
    if (!stats) return;
    if (kv::Label* l = starLabel.Get()) l->SetText(FormatBalance(stats->Star()));
    if (kv::Label* l = gemLabel.Get()) l->SetText(FormatBalance(stats->Gem()));
    if (kv::Label* l = energyLabel.Get())
        l->SetText(std::to_string(stats->Energy()) + "/" + std::to_string(stats->MaxEnergy()));
    const bool full = stats->Energy() >= stats->MaxEnergy();
    kv::Label* countdown = timeCountdownEnergyLabel.Get();
    if (countdown) countdown->gameObject()->SetActive(!full);
    if (kv::GameObject* plus = plusEnergyButton.Get()) plus->SetActive(!full);
    if (countdown && !full) countdown->SetText(FormatCountdown(stats->timeRemainingCountdownEnergy));
}
