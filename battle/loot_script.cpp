/*
 * Turns one call of calculateLoot into at most one spawned object: a chance roll, then a weighted
 * pick that PickEntry maps to a table index, then an instance of that entry's template at this
 * object's position.
 */
#include "battle/loot_script.hpp"

#include "core/object_template.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_RECORD(DropCurrency) {
    r.Field("name", &DropCurrency::name)
        .Field("item", &DropCurrency::item)
        .Field("dropRarity", &DropCurrency::dropRarity);
}

KV_REGISTER_TYPE(LootScript, kv::Behaviour) {
    t.Field("LootTable", &LootScript::LootTable)
        .Field("dropChance", &LootScript::dropChance)
        .Method("calculateLoot", &LootScript::calculateLoot);
}

int LootScript::PickEntry(int b) const {
    // b < weight rather than b <= weight: with the latter the first entry takes one extra share
    // and the last entry of weight 1 can never drop.
    for (size_t i = 0; i < LootTable.size(); ++i) {
        // With weights 3, 1 and 2 the sum is 6. b = 3 fails 3 < 3, drops to 0 and lands on index
        // 1; b = 5 drops to 2, then 1, and lands on index 2.
        const int weight = LootTable[i].dropRarity;
        if (b < weight) return static_cast<int>(i);
        b -= weight;
    }
    return -1;
}

void LootScript::calculateLoot() {
    kv::Random& random = world().random();
    if (random.Range(0, 101) > dropChance) return;
    int sum = 0;
    for (const DropCurrency& entry : LootTable) sum += entry.dropRarity;
    const int index = PickEntry(random.Range(0, sum));
    if (index < 0) return;
    const DropCurrency& entry = LootTable[static_cast<size_t>(index)];
    // An entry without an item still takes its share of the draws, and the warning is keyed by its
    // own text.
    if (entry.item.empty()) {
        const std::string message =
            "LootScript: \"" + gameObject()->name() + "\": loot \"" + entry.name + "\" has no item";
        kv::Log::WarningOnce(message, message);
        return;
    }
    if (kv::GameObject* drop = ObjectTemplate(entry.item.name).Instantiate(nullptr, &world()))
        drop->transform().SetPosition(transform().position());
}
