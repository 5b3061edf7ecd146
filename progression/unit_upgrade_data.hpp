#pragma once
// The saved progress of one unit type: level, experience inside that level, and how many times
// each of the 25 upgrades has been bought.
#include <array>
#include <string>
#include <string_view>

class UnitUpgradeData {
  public:
    std::string UnitID;
    int Level = 1;
    float Exp = 0;
    int Health = 0;
    int Damage = 0;
    int AttackSpeed = 0;
    int Range = 0;
    int Critical = 0;
    int Chest = 0;
    int Pants = 0;
    int Gloves = 0;
    int Boots = 0;
    int Cloak = 0;
    int Weapon = 0;
    int Necklace = 0;
    int Ring = 0;
    int HeartStone = 0;
    int Ruby = 0;
    int Amethyst = 0;
    int Pearl = 0;
    int Beryl = 0;
    int Topaz = 0;
    int Emerald = 0;
    int Peridot = 0;
    int ChestEnchant = 0;
    int WeaponEnchant = 0;
    int GlovesEnchant = 0;
    int RingEnchant = 0;

    struct CounterRef {
        const char* name;
        int UnitUpgradeData::*count;
    };
    static constexpr size_t kCounterCount = 25;
    // The 25 counters, each named as its upgrade type (neither "Level" nor "Exp").
    static const std::array<CounterRef, kCounterCount>& Counters();

    // The counter of an upgrade type; null for "Level", "Exp" and unknown names.
    int* Counter(std::string_view upgradeType);
    const int* Counter(std::string_view upgradeType) const;
};
