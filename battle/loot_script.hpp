#pragma once
// A weighted loot picker for scene content: calculateLoot may drop one item of its table at the
// object's position. No game operation calls it; content decides where it is used.
//
// The draw: r in 0..100 (drop when r <= dropChance, so a chance of 0 still drops about once in
// 101), then b in 0..sum-1 of the weights, walking the table until b falls inside an entry's
// weight. Every entry therefore drops in proportion to its weight; an entry of weight 0 (or a
// table whose weights sum to 0) never drops.
#include <vector>

#include "battle/drop_currency.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class LootScript : public kv::Behaviour {
    KV_COMPONENT(LootScript)
  public:
    std::vector<DropCurrency> LootTable;
    int dropChance = 0;

    void calculateLoot();
    // The entry a pick lands on, b in 0..sum-1 of the weights; -1 when none.
    int PickEntry(int b) const;
};
