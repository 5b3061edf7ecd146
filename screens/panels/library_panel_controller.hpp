#pragma once
// The library (menu hub panel 5, "Library"): one card per enemy type of the enemy catalogue, in
// catalogue order. A type met in battle shows its card and opens its details when tapped; one
// not met yet shows its locked card, whose collider is off so it takes no tap. The cards are
// rebuilt on every visit, so the enemies of the last battle are there on return.
#include <string>
#include <string_view>

#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class LibraryPanelController : public kv::Behaviour {
    KV_COMPONENT(LibraryPanelController)
  public:
    static constexpr const char* kCardTemplate = "UI/ZombieCard";
    static constexpr const char* kGridName = "ListZombies";
    static constexpr const char* kCardPrefix = "EnemyCard_";

    kv::Ref<kv::GameObject> enemyCardGrid;
    ObjectTemplate pf_enemyCard;

    void OnOpen();
    void SetListEnemyCard();
    // `go` is the tapped child of a card; its parent is named "EnemyCard_<id>".
    void Card_OnClick(kv::GameObject* go);

    // The text after the first "_" of a card's name; empty when there is none.
    static std::string EnemyIDOfCard(std::string_view cardName);
    // The library of the menu scene, or null.
    static LibraryPanelController* OfScene();

    void Awake() override;
};
