#pragma once
// How the campaign's built-in player spends between battles. A steady player, not an optimiser:
//  - Stars go to the units that fought in the last battle (those that earned experience; all
//    unlocked units when none did). Among their Damage, Health and AttackSpeed upgrades and the
//    gear that feeds those three, it buys the one that raises its unit most per star spent, again
//    and again, while the stars cover it and the counter is below the panels' cap of 10. "Most"
//    is the growth factor of the stat the upgrade acts on, as the unit formulas give it: Damage
//    and the shots per second count fully, Health half. Ties go to the earlier type in
//    UnitUpgradeTypes, then to the unit unlocked last. Range and Critical are left alone.
//  - Gems go to the unlocked skills: the cheapest next upgrade while the gems cover it and the
//    skill has fewer than 15 upgrades; ties in skill order.
// It spends through the data controllers' own operations, as the unit and skill panels do.
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CampaignUpgradePolicy {
  public:
    static constexpr int kUnitUpgradeCap = 10;
    static constexpr int kSkillUpgradeCap = 15;

    struct Purchase {
        std::string what;  // unit id and upgrade type ("03 Damage"), or "skill 01"
        int price = 0;
        bool gems = false;
    };

    // How much of a stat counts in the choice.
    static constexpr double kHealthWeight = 0.5;

    // The upgrade types bought, in tie order.
    static const std::vector<std::string>& UnitUpgradeTypes();
    // ln of the factor by which one more `type` upgrade grows what it acts on for `unitID`,
    // weighted as above; 0 when it would not help (an attack speed already at the floor).
    static double Gain(std::string_view unitID, std::string_view type);

    // Spends stars and gems; returns what was bought, in order. Without the wallet or a data
    // controller that part buys nothing.
    static std::vector<Purchase> Spend(const std::set<std::string>& fieldedUnits);
};
