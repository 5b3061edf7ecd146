/*
 * Ties upgrade names to the integer counters of a progress record through one static table of
 * member pointers. Both lookups scan that table, so a name is matched in one place.
 */
#include "progression/unit_upgrade_data.hpp"

const std::array<UnitUpgradeData::CounterRef, UnitUpgradeData::kCounterCount>& UnitUpgradeData::Counters() {
    using U = UnitUpgradeData;
    // Each name must sit beside its own field, or purchases would count towards another upgrade. A
    // row too few still compiles and leaves a null name for Counter to compare.
    static const std::array<CounterRef, kCounterCount> counters = {{
        {"Health", &U::Health},
        {"Damage", &U::Damage},
        {"AttackSpeed", &U::AttackSpeed},
        {"Range", &U::Range},
        {"Critical", &U::Critical},
        {"Chest", &U::Chest},
        {"Cloak", &U::Cloak},
        {"Pants", &U::Pants},
        {"Gloves", &U::Gloves},
        {"Weapon", &U::Weapon},
        {"Boots", &U::Boots},
        {"Ring", &U::Ring},
        {"Necklace", &U::Necklace},
        {"HeartStone", &U::HeartStone},
        {"Ruby", &U::Ruby},
        {"Amethyst", &U::Amethyst},
        {"Pearl", &U::Pearl},
        {"Beryl", &U::Beryl},
        {"Topaz", &U::Topaz},
        {"Emerald", &U::Emerald},
        {"Peridot", &U::Peridot},
        {"ChestEnchant", &U::ChestEnchant},
        {"WeaponEnchant", &U::WeaponEnchant},
        {"GlovesEnchant", &U::GlovesEnchant},
        {"RingEnchant", &U::RingEnchant},
    }};
    return counters;
}

int* UnitUpgradeData::Counter(std::string_view upgradeType) {
    // "Damage" matches the second row and yields the address of this record's Damage, usable only
    // while the record lives.
    for (const CounterRef& c : Counters())
        if (upgradeType == c.name) return &(this->*c.count);
    return nullptr;
}

const int* UnitUpgradeData::Counter(std::string_view upgradeType) const {
    return const_cast<UnitUpgradeData*>(this)->Counter(upgradeType);
}
