/*
 * Draws one quest and pays its reward when the finished row is touched. SetAttribute stores a copy
 * of the quest, fills the widgets from it and switches the colliders with isComplete. OnTouchIn
 * later compares that copy with a fresh load from the store, then pays, raises the step, shows the
 * dialog and has the panel rebuild its rows. That order matters: the rebuild destroys this row, so
 * it comes last.
 */
#include "screens/panels/quest_item_controller.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/widget.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/stats_controller.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/panels/quest_panel_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_menu.hpp"

// The touch dispatcher finds the handler by this string, so it has to stay even if the C++ method
// is renamed.
KV_REGISTER_TYPE(QuestItemController, kv::Behaviour) {
    t.Method("OnTouchIn", &QuestItemController::OnTouchIn);
}

namespace {

// A missing child and a child without a T end the same way: an empty Ref and a warning keyed by
// the child's name, not the row's, so a faulty template does not warn once per row.
template <class T>
kv::Ref<T> Bind(kv::GameObject* row, const char* name) {
    kv::GameObject* child = Master::GetChildByName(row, name);
    T* component = child ? child->GetComponent<T>() : nullptr;
    if (!component)
        kv::Log::WarningOnce(std::string("QuestItemController:") + name,
                             "quest row \"" + row->name() + "\": no child \"" + name + "\" with its widget");
    return component ? kv::Ref<T>(component) : kv::Ref<T>();
}

}  // namespace

void QuestItemController::Awake() {
    AssignChildren();
}

void QuestItemController::AssignChildren() {
    if (assigned_) return;
    // Set before the lookups, so a child that was missing the first time is not searched for
    // again.
    assigned_ = true;
    kv::GameObject* self = gameObject();
    bg = Master::GetChildByName(self, "BG");
    if (!bg)
        kv::Log::WarningOnce("QuestItemController:BG", "quest row \"" + self->name() + "\": no child \"BG\"");
    icon = Bind<kv::ImageWidget>(self, "Icon");
    questName = Bind<kv::Label>(self, "QuestName");
    starValueLabel = Bind<kv::Label>(self, "StarValueLabel");
    gemValueLabel = Bind<kv::Label>(self, "GemValueLabel");
    progressBar = Bind<kv::Slider>(self, "ProgressBar");
    progressValue = Bind<kv::Label>(self, "ProgressValue");
}

float QuestItemController::Progress(int counter, int requirement) {
    // Guards the division: a requirement of 0 reads as full with a counter of 0 (0 >= 0 gives 1).
    // Otherwise 3 of 4 gives 0.75 and 5 of 4 gives 1.25.
    if (requirement <= 0) return counter >= requirement ? 1.0f : 0.0f;
    return static_cast<float>(static_cast<double>(counter) / static_cast<double>(requirement));
}

void QuestItemController::SetAttribute(const QuestData& quest) {
    // Binds here as well, so filling a row does not depend on Awake having run first.
    AssignChildren();
    questData = quest;
    isComplete = quest.IsComplete();
    const int counter = quest.CurrentProgressValue;
    const int requirement = quest.RequireValue.Value;

    if (kv::ImageWidget* image = icon.Get()) {
        // The quest's ID completes the path: "01" gives "Textures/Quests/quest_icon_01". The
        // picture is then set through the widget's concrete type, and an image of another kind
        // keeps what it shows.
        const std::string path = kIconPath + quest.QuestID;
        if (auto* sprite = dynamic_cast<kv::SpriteWidget*>(image))
            sprite->SetSprite(path);
        else if (auto* texture = dynamic_cast<kv::TextureWidget*>(image))
            texture->SetTexture(path);
    }
    if (kv::Label* l = questName.Get()) l->SetText(quest.QuestName);
    if (kv::Slider* bar = progressBar.Get()) bar->SetValue(Progress(counter, requirement));
    if (kv::Label* l = progressValue.Get())
        l->SetText(std::to_string(counter) + "/" + std::to_string(requirement));
    // Steps have no end: rewards past a million carry a unit to stay inside the row.
    if (kv::Label* l = starValueLabel.Get()) l->SetText(UnitPanelController::FormatNumber(static_cast<float>(quest.Reward.Star)));
    if (kv::Label* l = gemValueLabel.Get()) l->SetText(UnitPanelController::FormatNumber(static_cast<float>(quest.Reward.Gem)));
    if (kv::GameObject* back = bg.Get())
        for (kv::Widget* w : back->GetComponents<kv::Widget>())
            w->SetColor(isComplete ? kCompleteColor : kIncompleteColor);
    SetTouchable(isComplete);
}

// The colliders may sit on the row or on its background, so both objects are switched; a missing
// background is skipped.
void QuestItemController::SetTouchable(bool on) {
    for (kv::GameObject* obj : {gameObject(), bg.Get()}) {
        if (!obj) continue;
        for (kv::Collider2D* c : obj->GetComponents<kv::Collider2D>()) c->SetEnabled(on);
    }
}

bool QuestItemController::PointerInView() const {
    const TouchController* touch = Master::Touch.Get();
    const kv::Camera* camera = touch ? touch->UICamera() : nullptr;
    const kv::Input* input = world().Service<kv::Input>();
    // With no UI camera or input service the position cannot be tested, and the touch is let
    // through rather than lost.
    if (!camera || !input) return true;
    return kv::Panel::IsPointVisible(gameObject(), camera->ScreenToWorld(input->PointerPosition()));
}

void QuestItemController::OnTouchIn() {
    if (!isComplete || !PointerInView()) return;
    // Without the quest tracker the step could not go up (paying would pay forever), and
    // without the wallet there is nothing to pay into: either way the row waits.
    QuestDataController* quests = Master::QuestData.Get();
    StatsController* stats = Master::Stats.Get();
    if (!quests || !stats) return;
    // The row may be older than the store (a panel not rebuilt since): claim only the step it
    // shows, and only while it is still complete, so a step is never paid twice.
    quests->LoadQuestData();
    // An unknown ID, a step no longer complete or a different step ends the claim: a row still
    // showing step 2 pays nothing once the store is at step 3.
    const std::optional<QuestData> now = quests->GetQuestDataByID(questData.QuestID);
    if (!now || !now->IsComplete() || now->CurrentStep != questData.CurrentStep) return;

    // Reached only after every check has passed, so a refused touch leaves the lesson running.
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::GetRewardOfQuest);
    // Read before the step goes up, so the wallet and the dialog both use the claimed step's
    // amounts.
    const int gem = now->Reward.Gem;
    const int star = now->Reward.Star;
    // The setter takes the new total, not the amount to add.
    stats->Gem(StatsController::SaturatedSum(stats->Gem(), gem));
    stats->Star(StatsController::SaturatedSum(stats->Star(), star));
    quests->IncreaseStep(now->QuestID);
    quests->LoadQuestData();

    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(kGotRewardDialog, {std::to_string(gem), std::to_string(star)}, nullptr, nullptr,
                       DialogController::ShowDialogType::Center, true, kDialogDuration, true);

    // The row is rebuilt with the panel: nothing of it is used past this point.
    QuestPanelController* panel = nullptr;
    if (UIControllerMenu* menu = Master::UIMenu.Get())
        if (kv::GameObject* p = menu->Panel(UIControllerMenu::kPanelQuests))
            panel = p->GetComponent<QuestPanelController>();
    // Without the menu hub, the panel is looked for among the row's own parents.
    if (!panel) panel = gameObject()->GetComponentInParent<QuestPanelController>(true);
    if (panel) panel->SetListQuest();
}
