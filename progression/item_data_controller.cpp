/*
 * Fills the private quantity of the three items through ItemData's friendship, keyed by the item's
 * ID; with no preference store or no saved value it is 0.
 */
#include "progression/item_data_controller.hpp"

#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(ItemDataController, kv::Behaviour) {}

void ItemDataController::Awake() {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    for (ItemData* item : {static_cast<ItemData*>(&recoverHealth), static_cast<ItemData*>(&freeze),
                           static_cast<ItemData*>(&fireBall)})
        item->quantity_ = prefs ? prefs->GetInt(PrefKeys::ItemQuantity(item->ID), 0) : 0;
}
