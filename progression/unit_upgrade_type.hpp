#pragma once
// The names of the upgradeable quantities of a unit type. Each value equals its name; it is the
// last part of the unit's preference keys and the name by which the panels identify a row.
#include <array>

class UnitUpgradeType {
  public:
    static constexpr const char* Level = "Level";
    static constexpr const char* Exp = "Exp";
    static constexpr const char* Health = "Health";
    static constexpr const char* Damage = "Damage";
    static constexpr const char* AttackSpeed = "AttackSpeed";
    static constexpr const char* Range = "Range";
    static constexpr const char* Critical = "Critical";
    static constexpr const char* Chest = "Chest";
    static constexpr const char* Cloak = "Cloak";
    static constexpr const char* Pants = "Pants";
    static constexpr const char* Gloves = "Gloves";
    static constexpr const char* Weapon = "Weapon";
    static constexpr const char* Boots = "Boots";
    static constexpr const char* Ring = "Ring";
    static constexpr const char* Necklace = "Necklace";
    static constexpr const char* HeartStone = "HeartStone";
    static constexpr const char* Ruby = "Ruby";
    static constexpr const char* Amethyst = "Amethyst";
    static constexpr const char* Pearl = "Pearl";
    static constexpr const char* Beryl = "Beryl";
    static constexpr const char* Topaz = "Topaz";
    static constexpr const char* Emerald = "Emerald";
    static constexpr const char* Peridot = "Peridot";
    static constexpr const char* ChestEnchant = "ChestEnchant";
    static constexpr const char* WeaponEnchant = "WeaponEnchant";
    static constexpr const char* GlovesEnchant = "GlovesEnchant";
    static constexpr const char* RingEnchant = "RingEnchant";

    // All 27, in the order above ("Level" and "Exp" first).
    static constexpr std::array<const char*, 27> kAll = {
        Level, Exp,    Health, Damage,  AttackSpeed, Range,        Critical,      Chest,         Cloak,
        Pants, Gloves, Weapon, Boots,   Ring,        Necklace,     HeartStone,    Ruby,          Amethyst,
        Pearl, Beryl,  Topaz,  Emerald, Peridot,     ChestEnchant, WeaponEnchant, GlovesEnchant, RingEnchant};
};
