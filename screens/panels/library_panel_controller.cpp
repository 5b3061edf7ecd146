/*
 * Fills the library's grid with enemy cards and opens the details of a tapped one. Awake fetches
 * the card template and the grid, and OnOpen empties the grid before SetListEnemyCard fills it
 * from the enemy data. The object's name is the link between a card and its enemy: filling writes
 * the ID into it and Card_OnClick cuts it out again. An asset check registered beside this
 * requires the template and the pictures by the same constants the panel uses.
 */
#include "screens/panels/library_panel_controller.hpp"

#include <string>
#include <vector>

#include "battle/enemy_data_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/dialogs/enemy_info_dialog.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(LibraryPanelController, kv::Behaviour) {
    t.Method("OnOpen", &LibraryPanelController::OnOpen)
        .Method("SetListEnemyCard", &LibraryPanelController::SetListEnemyCard)
        .Method("Card_OnClick", &LibraryPanelController::Card_OnClick);
}

namespace {

// The card template, the dialog, and both card pictures of every catalogue enemy.
const bool kAssetCheck = [] {
    // Static initialisation only registers the check; no resource is touched until the check is
    // called with them.
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        using Asset = kv::ContentCheck::Asset;
        kv::ContentCheck::Require(resources, LibraryPanelController::kCardTemplate, Asset::Template,
                                  "library", 0, "", faults);
        EnemyDataCollection catalogue;
        kv::SourceError error;
        // If the catalogue does not load, the empty one stays, so no pictures are required and the
        // load error is not added to the faults here.
        if (auto loaded = EnemyDataCollection::Load(resources, &error)) catalogue = std::move(*loaded);
        for (const EnemyData& e : catalogue.ListEnemiesData)
            for (const char* suffix : {EnemyInfoDialog::kCardSuffix, EnemyInfoDialog::kCardLockSuffix})
                kv::ContentCheck::Require(resources, EnemyInfoDialog::kCardPrefix + e.EnemyID + suffix,
                                          Asset::Picture, "library", 0, "", faults);
    });
    return true;
}();

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

// The picture sits on the card's "Card" child (the one that takes the tap), or on the card.
void SetPicture(kv::GameObject* card, const std::string& path) {
    // If the holder has both kinds of widget, the texture widget gets the picture and the sprite
    // widget is left alone.
    kv::GameObject* holder = Master::GetChildByName(card, "Card");
    if (!holder) holder = card;
    if (auto* t = holder->GetComponent<kv::TextureWidget>())
        t->SetTexture(path);
    else if (auto* s = holder->GetComponent<kv::SpriteWidget>())
        s->SetSprite(path);
    else
        Warn(std::string("Prefabs/") + LibraryPanelController::kCardTemplate +
             ": no \"Card\" picture in a card");
}

}  // namespace

// The grid is looked up only here; while the reference is null, opening the panel shows no cards.
void LibraryPanelController::Awake() {
    pf_enemyCard = Master::LoadTemplate(kCardTemplate);
    enemyCardGrid = Master::GetChildByName(gameObject(), kGridName);
    if (!enemyCardGrid)
        Warn(std::string("LibraryPanelController: no \"") + kGridName + "\" below " + gameObject()->name());
}

// Only the first underscore splits, so "EnemyCard_07_b" gives "07_b". An ID may therefore contain
// underscores, but kCardPrefix must have none before its last character.
std::string LibraryPanelController::EnemyIDOfCard(std::string_view cardName) {
    const size_t underscore = cardName.find('_');
    return underscore == std::string_view::npos ? std::string()
                                                : std::string(cardName.substr(underscore + 1));
}

LibraryPanelController* LibraryPanelController::OfScene() {
    kv::GameObject* panel = UnitPanelController::HubPanel(UIControllerMenu::kPanelLibrary);
    return panel ? panel->GetComponent<LibraryPanelController>() : nullptr;
}

void LibraryPanelController::OnOpen() {
    if (kv::GameObject* grid = enemyCardGrid.Get()) {
        // The loop runs over a copy, so it does not matter whether Destroy changes the grid's own
        // child list.
        const std::vector<kv::GameObject*> old = grid->children();
        for (kv::GameObject* card : old) world().Destroy(card);
    }
    SetListEnemyCard();
}

// This only appends. Called on a grid that still holds its cards, it would give each enemy a
// second one, which is why OnOpen clears first.
void LibraryPanelController::SetListEnemyCard() {
    kv::GameObject* grid = enemyCardGrid.Get();
    const EnemyDataController* enemies = Master::EnemyData.Get();
    if (!grid || !enemies) return;
    for (const EnemyData& e : enemies->listEnemyData) {
        kv::GameObject* card = pf_enemyCard.Instantiate(grid, &world());
        // One template serves all cards, so the first failure ends the filling; the cards made so
        // far are still laid out below.
        if (!card) break;
        card->SetName(kCardPrefix + e.EnemyID);
        const bool unlocked = enemies->IsEnemyUnlock(e.EnemyID);
        SetPicture(card, EnemyInfoDialog::kCardPrefix + e.EnemyID +
                             (unlocked ? EnemyInfoDialog::kCardSuffix : EnemyInfoDialog::kCardLockSuffix));
        // Set both ways, so the collider state stored in the template does not matter.
        for (kv::Collider2D* c : card->GetComponentsInChildren<kv::Collider2D>(true)) c->SetEnabled(unlocked);
    }
    // Laid out once, after the last card is in.
    if (kv::Grid* g = grid->GetComponent<kv::Grid>()) g->Reposition();
}

// A tap on the child of "EnemyCard_03" opens the dialog with "03". A null object, one without a
// parent, or a parent whose name yields no ID ends the call without a dialog.
void LibraryPanelController::Card_OnClick(kv::GameObject* go) {
    kv::GameObject* card = go ? go->parent() : nullptr;
    if (!card) return;
    const std::string id = EnemyIDOfCard(card->name());
    if (id.empty()) return;
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(UIController::Dialog::ListDialogs::EnemyInfoDialog, {id});
}
