#pragma once
// One unit type: a row of the unit catalogue and, with the same fields, a computed record (the
// catalogue row with the player's upgrades and level applied). Fields in the order of the
// catalogue's child elements.
#include <array>
#include <string>
#include <string_view>

class UnitData {
  public:
    std::string UnitID;
    std::string UnitName;
    int Level = 1;
    float Exp = 0;
    float Health = 0;
    float Damage = 0;
    float AttackSpeed = 0;
    float Range = 0;
    float Critical = 0;
    // Equipment.
    float Chest = 0;
    float Pants = 0;
    float Gloves = 0;
    float Boots = 0;
    float Cloak = 0;
    float Weapon = 0;
    float Necklace = 0;
    float Ring = 0;
    // Jewels.
    float HeartStone = 0;
    float Ruby = 0;
    float Amethyst = 0;
    float Pearl = 0;
    float Beryl = 0;
    float Topaz = 0;
    float Emerald = 0;
    float Peridot = 0;
    // Enchants.
    float ChestEnchant = 0;
    float WeaponEnchant = 0;
    float GlovesEnchant = 0;
    float RingEnchant = 0;
    int NumberOfAmmoToReload = 0;  // -1: never reloads
    int NumberOfShootToUpgrade = 0;
    int Price = 0;
    float TimeCountdownSelect = 0;
    int UnlockAtLevel = 0;

    // One field by its element name, for the catalogue reader and writer. Exactly one of the
    // member pointers is set.
    struct FieldRef {
        const char* name;
        std::string UnitData::*text = nullptr;
        int UnitData::*whole = nullptr;
        float UnitData::*number = nullptr;
    };
    static constexpr size_t kFieldCount = 34;
    // Every field, in declaration (element) order.
    static const std::array<FieldRef, kFieldCount>& Fields();
    // Null for a name that is no field.
    static const FieldRef* FindField(std::string_view name);

    // The twenty equipment, jewel and enchant values, each named as its upgrade type.
    static constexpr size_t kGearCount = 20;
    struct GearRef {
        const char* name;
        float UnitData::*value;
    };
    static const std::array<GearRef, kGearCount>& Gear();

    bool operator==(const UnitData&) const = default;
};
