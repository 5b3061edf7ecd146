/*
 * Spends the saved stars on unit upgrades and then the gems on skills, one purchase at a time. For
 * stars, Gain rates an upgrade by the growth it brings, and the best rating per star is bought;
 * for gems the lowest price decides. After a purchase the choice starts over from the controllers'
 * current counters and balances, because one upgrade changes the worth of others. Prices are noted
 * before buying, so the returned list tells what was paid.
 */
#include "app/campaign_upgrade_policy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/master.hpp"
#include "progression/skill_data_controller.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// order matters: SpendStars walks it from the front and keeps the earlier type on a tie.
const std::vector<std::string>& CampaignUpgradePolicy::UnitUpgradeTypes() {
    // The three stats, then the gear that feeds them (Part of the unit formulas: each gear
    // upgrade adds to the percent of every upgrade of the stat it feeds).
    static const std::vector<std::string> types = {
        "Damage",   "Health",     "AttackSpeed", "Cloak", "Weapon",       "Ring",          "Necklace",
        "Amethyst", "Pearl",      "WeaponEnchant", "Chest", "Pants",      "Gloves",        "Boots",
        "HeartStone", "Ruby",     "ChestEnchant", "Beryl", "Topaz",       "GlovesEnchant"};
    return types;
}

namespace {

// These three lists tell Gain which stat a piece of gear feeds. A name offered by UnitUpgradeTypes
// but found in none of them, and not itself a stat, gets a gain of 0 and is not bought.
const std::vector<std::string> kDamageFeeds = {"Cloak", "Weapon", "Ring", "Necklace", "Amethyst", "Pearl",
                                               "WeaponEnchant"};
const std::vector<std::string> kHealthFeeds = {"Chest", "Pants", "Gloves", "Boots", "HeartStone", "Ruby",
                                               "ChestEnchant"};
const std::vector<std::string> kSpeedFeeds = {"Beryl", "Topaz", "GlovesEnchant"};

int Counter(const UnitDataController& units, std::string_view id, std::string_view type) {
    return units.GetCurrentUpgradedStats(id, type);
}

// One point per gear upgrade: Cloak at 2 and Ring at 3 make 5.
int FeedSum(const UnitDataController& units, std::string_view id, const std::vector<std::string>& feeds) {
    int sum = 0;
    for (const std::string& f : feeds) sum += Counter(units, id, f);
    return sum;
}

bool Feeds(const std::vector<std::string>& feeds, std::string_view type) {
    return std::find(feeds.begin(), feeds.end(), type) != feeds.end();
}

// Seconds between shots for an attack-speed rating before the level step.
double ShotInterval(const UnitDataController& units, double rating) {
    // The rating is first moved a tenth of the way to its maximum, then each point takes 0.1 s off
    // the longest interval. With a longest interval of 3 s and a rating of 10, the maximum is 30,
    // rated is 10 + 20 / 10 = 12 and the interval is 3 - 1.2 = 1.8 s, unless the floor is higher.
    const double maxRating = units.maxTimeToShoot * 10.0;
    const double rated = rating + (maxRating - rating) / 10.0;
    return std::max(units.maxTimeToShoot - 0.1 * rated, static_cast<double>(units.minTimeToShoot));
}

}  // namespace

// Logarithms put growth in different stats on one scale that can be weighted and divided by a
// price. An unknown unit or type, or a missing controller, gives 0.
double CampaignUpgradePolicy::Gain(std::string_view id, std::string_view type) {
    const UnitDataController* units = Master::UnitData.Get();
    const UnitData* row = units ? units->GetUnitDataByID(id) : nullptr;
    if (!row) return 0.0;
    const auto percent = [&](const char* stat, const std::vector<std::string>& feeds) {
        const auto it = units->increaseValuePercentPerUpgrade.find(stat);
        return (it == units->increaseValuePercentPerUpgrade.end() ? 0.0 : it->second) + FeedSum(*units, id, feeds);
    };
    // A stat upgrade grows the stat by (1 + p/100); a feed adds 1 to p for each stat upgrade bought.
    const auto statGain = [&](const char* stat, const std::vector<std::string>& feeds, double weight) {
        const double p = percent(stat, feeds);
        // With p = 10, one more stat upgrade is worth ln 1.10, about 0.095, times the weight.
        if (type == stat) return weight * std::log1p(p / 100.0);
        // d is the number of stat upgrades already bought, each of which the feed improves. With p
        // = 10 and d = 4 the gain is 4 * (ln 1.11 - ln 1.10), about 0.036; with d = 0 it is 0, so
        // gear waits until its stat has been upgraded.
        const double d = Counter(*units, id, stat);
        return weight * d * (std::log1p((p + 1.0) / 100.0) - std::log1p(p / 100.0));
    };
    if (type == "Damage" || Feeds(kDamageFeeds, type)) return statGain("Damage", kDamageFeeds, 1.0);
    if (type == "Health" || Feeds(kHealthFeeds, type)) return statGain("Health", kHealthFeeds, kHealthWeight);
    if (type == "AttackSpeed" || Feeds(kSpeedFeeds, type)) {
        const double base = row->AttackSpeed;
        const double step = units->CalculateAttackSpeedPerUpgrade(row->AttackSpeed);
        const double rating = base + step * Counter(*units, id, "AttackSpeed") + FeedSum(*units, id, kSpeedFeeds);
        // A stat upgrade moves the rating by a full step, a piece of gear by one point.
        const double next = rating + (type == "AttackSpeed" ? step : 1.0);
        const double before = ShotInterval(*units, rating), after = ShotInterval(*units, next);
        // Continuing the 3 s example, a step of 2 lifts the rating from 10 to 12 and cuts the
        // interval from 1.8 to 1.62 s, a gain of ln(1.8 / 1.62), about 0.105. At the floor both
        // intervals are equal and the gain is 0.
        return after < before ? std::log(before / after) : 0.0;
    }
    return 0.0;
}

namespace {

std::vector<CampaignUpgradePolicy::Purchase> SpendStars(const std::set<std::string>& fielded) {
    std::vector<CampaignUpgradePolicy::Purchase> bought;
    UnitDataController* units = Master::UnitData.Get();
    StatsController* stats = Master::Stats.Get();
    if (!units || !stats) return bought;
    // The counters as saved: the controller may not have had its first frame yet.
    units->LoadUnitUpgradeData();
    units->LoadUnitAvaiable();
    // Newest unlocked first, so ties go to the dearest card.
    std::vector<std::string> candidates;
    for (auto it = units->listUnitAvailable.rbegin(); it != units->listUnitAvailable.rend(); ++it)
        if (fielded.empty() || fielded.count(it->UnitID)) candidates.push_back(it->UnitID);
    // When none of the fielded units is in the available list, all available ones compete.
    if (candidates.empty())
        for (auto it = units->listUnitAvailable.rbegin(); it != units->listUnitAvailable.rend(); ++it)
            candidates.push_back(it->UnitID);
    const auto& types = CampaignUpgradePolicy::UnitUpgradeTypes();
    for (;;) {
        std::string bestID, bestType;
        int bestPrice = 0;
        // Starting from 0 with a strict comparison leaves out upgrades that bring nothing, even
        // when the stars would cover them.
        double bestValue = 0.0;
        // Type order first, then unit order: only a strictly better value replaces the choice.
        for (const std::string& type : types)
            for (const std::string& id : candidates) {
                if (units->GetCurrentUpgradedStats(id, type) >= CampaignUpgradePolicy::kUnitUpgradeCap) continue;
                const int price = units->GetStarRequireUpgrade(id, type);
                // Also keeps a zero price out of the division below.
                if (price <= 0 || price > stats->Star()) continue;
                // A gain of 0.095 for 2 stars (0.048 each) beats 0.105 for 3 stars (0.035 each).
                const double value = CampaignUpgradePolicy::Gain(id, type) / price;
                if (value > bestValue) bestID = id, bestType = type, bestPrice = price, bestValue = value;
            }
        if (bestID.empty()) break;
        units->doUpgradeUnitData(bestID, bestType);
        bought.push_back({bestID + " " + bestType, bestPrice, false});
    }
    return bought;
}

// Needs both the skill controller and the wallet; without either it returns an empty list.
std::vector<CampaignUpgradePolicy::Purchase> SpendGems() {
    std::vector<CampaignUpgradePolicy::Purchase> bought;
    SkillDataController* skills = Master::SkillData.Get();
    StatsController* stats = Master::Stats.Get();
    if (!skills || !stats) return bought;
    skills->LoadAllSkillData();
    for (;;) {
        const SkillData* best = nullptr;
        int bestPrice = std::numeric_limits<int>::max();
        for (const SkillData& skill : skills->listSkillsAvaiable) {
            if (skills->GetUpgradeSkillByID(skill.SkillID) >= CampaignUpgradePolicy::kSkillUpgradeCap) continue;
            const int price = skills->GetGemRequireUpgrade(skill.SkillID);
            // The strict comparison keeps the earlier skill when prices are equal.
            if (price < bestPrice) best = &skill, bestPrice = price;
        }
        // If the cheapest upgrade is out of reach, so are the others, so the loop can stop here.
        // best is null when all skills are at the cap or none is unlocked.
        if (!best || bestPrice > stats->Gem()) break;
        const std::string id = best->SkillID;  // the list is rebuilt by the purchase
        skills->doUpgradeSkill(id);
        bought.push_back({"skill " + id, bestPrice, true});
    }
    return bought;
}

}  // namespace

// Stars and gems are separate balances, so the first part takes nothing from the second. An empty
// set means all unlocked units may be upgraded.
std::vector<CampaignUpgradePolicy::Purchase> CampaignUpgradePolicy::Spend(const std::set<std::string>& fieldedUnits) {
    std::vector<Purchase> bought = SpendStars(fieldedUnits);
    for (Purchase& p : SpendGems()) bought.push_back(std::move(p));
    return bought;
}
