/*
 * Maps the catalogue's element names to members of UnitData, so that reading, writing and the
 * upgrade formulas can loop over fields instead of naming each one. One static table holds every
 * field, lookup by name scans it, and the gear table is cut from a contiguous stretch of it. Both
 * are built on first use and then stay unchanged, so pointers into them remain valid.
 */
#include "progression/unit_data.hpp"

const std::array<UnitData::FieldRef, UnitData::kFieldCount>& UnitData::Fields() {
    using U = UnitData;
    // The position in a row picks the member kind: second is text, third whole, fourth number. A
    // row too few still compiles and leaves a null name for FindField to compare, so kFieldCount
    // has to match the rows.
    static const std::array<FieldRef, kFieldCount> fields = {{
        {"UnitID", &U::UnitID},
        {"UnitName", &U::UnitName},
        {"Level", nullptr, &U::Level},
        {"Exp", nullptr, nullptr, &U::Exp},
        {"Health", nullptr, nullptr, &U::Health},
        {"Damage", nullptr, nullptr, &U::Damage},
        {"AttackSpeed", nullptr, nullptr, &U::AttackSpeed},
        {"Range", nullptr, nullptr, &U::Range},
        {"Critical", nullptr, nullptr, &U::Critical},
        {"Chest", nullptr, nullptr, &U::Chest},
        {"Pants", nullptr, nullptr, &U::Pants},
        {"Gloves", nullptr, nullptr, &U::Gloves},
        {"Boots", nullptr, nullptr, &U::Boots},
        {"Cloak", nullptr, nullptr, &U::Cloak},
        {"Weapon", nullptr, nullptr, &U::Weapon},
        {"Necklace", nullptr, nullptr, &U::Necklace},
        {"Ring", nullptr, nullptr, &U::Ring},
        {"HeartStone", nullptr, nullptr, &U::HeartStone},
        {"Ruby", nullptr, nullptr, &U::Ruby},
        {"Amethyst", nullptr, nullptr, &U::Amethyst},
        {"Pearl", nullptr, nullptr, &U::Pearl},
        {"Beryl", nullptr, nullptr, &U::Beryl},
        {"Topaz", nullptr, nullptr, &U::Topaz},
        {"Emerald", nullptr, nullptr, &U::Emerald},
        {"Peridot", nullptr, nullptr, &U::Peridot},
        {"ChestEnchant", nullptr, nullptr, &U::ChestEnchant},
        {"WeaponEnchant", nullptr, nullptr, &U::WeaponEnchant},
        {"GlovesEnchant", nullptr, nullptr, &U::GlovesEnchant},
        {"RingEnchant", nullptr, nullptr, &U::RingEnchant},
        {"NumberOfAmmoToReload", nullptr, &U::NumberOfAmmoToReload},
        {"NumberOfShootToUpgrade", nullptr, &U::NumberOfShootToUpgrade},
        {"Price", nullptr, &U::Price},
        {"TimeCountdownSelect", nullptr, nullptr, &U::TimeCountdownSelect},
        {"UnlockAtLevel", nullptr, &U::UnlockAtLevel},
    }};
    return fields;
}

const UnitData::FieldRef* UnitData::FindField(std::string_view name) {
    for (const FieldRef& f : Fields())
        if (name == f.name) return &f;
    return nullptr;
}

const std::array<UnitData::GearRef, UnitData::kGearCount>& UnitData::Gear() {
    // The gear values are the run of fields from "Chest" to "RingEnchant", in field order.
    static const std::array<GearRef, kGearCount> gear = [] {
        std::array<GearRef, kGearCount> g{};
        const FieldRef* first = FindField("Chest");
        // Chest is row 9 and RingEnchant row 28, which makes the twenty entries. Inserting or
        // moving a row inside that stretch changes what is copied here, and a text or whole field
        // there would give a null value pointer.
        for (size_t i = 0; i < kGearCount; ++i) g[i] = {first[i].name, first[i].number};
        return g;
    }();
    return gear;
}
