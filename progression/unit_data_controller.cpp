/*
 * Holds the unit catalogue and the player's progress on each unit, and computes a unit's stats,
 * upgrade prices and experience needs from them. Start loads the rows, then the available units
 * and the stored progress, which both depend on the rows. The formulas work on those lists in
 * memory; buying an upgrade or gaining experience writes the preference store first and then
 * reloads the progress list from it. Unlock checks compare a row's level with the one after the
 * saved last level.
 */
#include "progression/unit_data_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/xml/xml_document.hpp"
#include "progression/catalogue_file.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_upgrade_type.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(UnitDataController, kv::Behaviour) {
    // The registry knows the members by these strings, so whatever refers to one by name depends
    // on its exact spelling, LoadUnitAvaiable included.
    t.Field("firstStarRequireUpgrade", &UnitDataController::firstStarRequireUpgrade)
        .Field("increaseStarPercentPerUpgrade", &UnitDataController::increaseStarPercentPerUpgrade)
        .Field("maxTimeToShoot", &UnitDataController::maxTimeToShoot)
        .Field("minTimeToShoot", &UnitDataController::minTimeToShoot)
        .Field("firstMaxExp", &UnitDataController::firstMaxExp)
        .Field("percentIncreaseMaxExpPerLevel", &UnitDataController::percentIncreaseMaxExpPerLevel)
        .Field("expPerShoot", &UnitDataController::expPerShoot)
        .Method("LoadUnitData", &UnitDataController::LoadUnitData)
        .Method("LoadUnitAvaiable", &UnitDataController::LoadUnitAvaiable)
        .Method("LoadUnitUpgradeData", &UnitDataController::LoadUnitUpgradeData);
}

namespace {

// The start-up content check (also --check-content) reads every copy of the catalogue on the
// search path, so a malformed file stops the start with its file, line and element.
const bool kCatalogueCheck = CatalogueFile::AddStartCheck(
    "Data/Characters", "UnitData", UnitDataCollection::kResourcePath, "the unit catalogue is missing",
    [](const kv::XmlDocument& doc, kv::SourceError* error) {
        return UnitDataCollection::FromDocument(doc, error).has_value();
    });

}  // namespace

// AttackSpeed has no entry, because its steps come from CalculateAttackSpeedPerUpgrade. The
// transparent comparator lets Percent look up a string_view without building a string.
std::map<std::string, float, std::less<>> UnitDataController::DefaultIncreaseValuePercent() {
    std::map<std::string, float, std::less<>> p = {
        {UnitUpgradeType::Damage, 20.0f},
        {UnitUpgradeType::Health, 20.0f},
        {UnitUpgradeType::Range, 8.0f},
        {UnitUpgradeType::Critical, 10.0f},
    };
    for (const UnitData::GearRef& g : UnitData::Gear()) p[g.name] = 1.0f;
    return p;
}

void UnitDataController::Awake() {
    Master::UnitData.SetIfEmpty(this);
}

void UnitDataController::Start() {
    // The two later loads walk listUnitData; run before this one, they would find no rows.
    LoadUnitData();
    LoadUnitAvaiable();
    LoadUnitUpgradeData();
}

// Loading ---------------------------------------------------------------------------------------

void UnitDataController::LoadUnitData() {
    // Emptied before the attempt, so a failed load or an absent resource service leaves no rows
    // and a total of 0 rather than the previous catalogue. Pointers handed out by GetUnitDataByID
    // become invalid here.
    listUnitData.clear();
    unitDataCollection = UnitDataCollection{};
    if (auto* resources = world().Service<kv::Resources>()) {
        kv::SourceError error;
        if (auto loaded = UnitDataCollection::Load(*resources, &error))
            unitDataCollection = std::move(*loaded);
        else
            kv::Log::WarningOnce(std::string("UnitDataController:") + error.Message(), error.Message());
    }
    listUnitData = unitDataCollection.ListUnitsData;
    totalUnit = static_cast<int>(listUnitData.size());
}

void UnitDataController::LoadUnitAvaiable() {
    listUnitAvailable.clear();
    // With a saved last level of 4, units that unlock at 5 or lower are in. The list is a snapshot
    // and needs another call once the last level rises, whereas CheckUnitUnlocked asks for the
    // level each time.
    const int furthest = LastLevel() + 1;
    for (const UnitData& row : listUnitData)
        if (row.UnlockAtLevel <= furthest) listUnitAvailable.push_back(row);
}

void UnitDataController::LoadUnitUpgradeData() {
    // Rebuilt whole, one entry per catalogue row in the same order. Without a store the entries
    // keep the defaults of UnitUpgradeData. Pointers from GetUnitUpgradeDataByID are invalid after
    // this.
    listUnitUpgradeData.clear();
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    for (const UnitData& row : listUnitData) {
        UnitUpgradeData u;
        u.UnitID = row.UnitID;
        if (prefs) {
            u.Level = prefs->GetInt(PrefKeys::UnitLevel(row.UnitID), PrefKeys::kDefaultUnitLevel);
            u.Exp = prefs->GetFloat(PrefKeys::UnitExp(row.UnitID), 0.0f);
            for (const UnitUpgradeData::CounterRef& c : UnitUpgradeData::Counters())
                u.*(c.count) = prefs->GetInt(PrefKeys::UnitUpgrade(row.UnitID, c.name), 0);
        }
        listUnitUpgradeData.push_back(std::move(u));
    }
}

// Lookups ---------------------------------------------------------------------------------------

const UnitData* UnitDataController::GetUnitDataByID(std::string_view id) const {
    for (const UnitData& row : listUnitData)
        if (row.UnitID == id) return &row;
    return nullptr;
}

const UnitUpgradeData* UnitDataController::GetUnitUpgradeDataByID(std::string_view id) const {
    for (const UnitUpgradeData& u : listUnitUpgradeData)
        if (u.UnitID == id) return &u;
    return nullptr;
}

const UnitUpgradeData* UnitDataController::ProgressOf(std::string_view unitID) const {
    // A catalogue row whose progress has not been read yet counts as a fresh unit.
    static const UnitUpgradeData fresh;
    const UnitUpgradeData* u = GetUnitUpgradeDataByID(unitID);
    return u ? u : &fresh;
}

float UnitDataController::Percent(std::string_view type) const {
    auto it = increaseValuePercentPerUpgrade.find(type);
    return it == increaseValuePercentPerUpgrade.end() ? 0.0f : it->second;
}

// Formulas --------------------------------------------------------------------------------------

std::optional<UnitData> UnitDataController::GetUnitDataWithUpgradeByID(std::string_view unitID) const {
    const UnitData* b = GetUnitDataByID(unitID);
    if (!b) return std::nullopt;
    const UnitUpgradeData& u = *ProgressOf(unitID);
    const UnitData& B = *b;

    // Filled member by member: a field added to UnitData stays at its default in the computed
    // record unless it is copied below.
    UnitData r;
    r.UnitID = B.UnitID;
    r.UnitName = B.UnitName;
    r.Level = u.Level;
    r.Exp = u.Exp;

    // The percent of each Health, Damage and Critical upgrade grows by one per gear upgrade
    // feeding that stat; the sums are whole numbers, exact in single precision. Summed wide: a
    // hand-edited store may hold counters near the int range.
    const auto sum = [](std::initializer_list<int> counters) {
        int64_t total = 0;
        for (const int c : counters) total += c;
        return static_cast<float>(total);
    };
    // With the default 20, two Chest upgrades and one Ruby make each Health upgrade count for 23
    // percent.
    const float healthPercent =
        Percent(UnitUpgradeType::Health) + sum({u.ChestEnchant, u.Chest, u.Pants, u.Gloves, u.Boots, u.HeartStone, u.Ruby});
    const float damagePercent =
        Percent(UnitUpgradeType::Damage) +
        sum({u.WeaponEnchant, u.Cloak, u.Weapon, u.Ring, u.Necklace, u.Amethyst, u.Pearl});
    const float criticalPercent = Percent(UnitUpgradeType::Critical) + sum({u.RingEnchant, u.Emerald, u.Peridot});

    // The upgrades apply to the catalogue values; the level growth comes last, on top of these
    // results.
    r.Health = Master::IncreaseValues(B.Health, u.Health, healthPercent);
    r.Damage = Master::IncreaseValues(B.Damage, u.Damage, damagePercent);
    // Upgrades add equal steps taken from the base value, and each upgrade of the three gear
    // counters adds a whole point. With maxTimeToShoot 2, a base of 5 has a step of 1.5, so two
    // upgrades and one Beryl give 5 + 3 + 1 = 9.
    r.AttackSpeed =
        B.AttackSpeed + CalculateAttackSpeedPerUpgrade(B.AttackSpeed) * static_cast<float>(u.AttackSpeed) +
        static_cast<float>(u.GlovesEnchant) + static_cast<float>(u.Beryl) + static_cast<float>(u.Topaz);
    r.Range = Master::IncreaseValues(B.Range, u.Range, Percent(UnitUpgradeType::Range));
    r.Critical = Master::IncreaseValues(B.Critical, u.Critical, criticalPercent);
    // Counter's result is dereferenced directly, so every name in UnitData::Gear must also be a
    // counter of UnitUpgradeData.
    for (const UnitData::GearRef& g : UnitData::Gear())
        r.*(g.value) = Master::IncreaseValues(B.*(g.value), *u.Counter(g.name), Percent(g.name));

    r.NumberOfAmmoToReload = B.NumberOfAmmoToReload;
    r.NumberOfShootToUpgrade = B.NumberOfShootToUpgrade;
    r.Price = B.Price;
    r.TimeCountdownSelect = B.TimeCountdownSelect;
    r.UnlockAtLevel = B.UnlockAtLevel;

    // Levels below 1 (hand-edited) grow nothing, as level 1; held there so INT_MIN never wraps.
    GetUnitDataAfterUpgradeLevel(r, std::max(u.Level, 1) - 1);
    return r;
}

// Changes the record in place and returns it. The level argument is the number of levels gained,
// so a level 4 unit passes 3, and a second call on the same record applies the growth again.
UnitData& UnitDataController::GetUnitDataAfterUpgradeLevel(UnitData& unitData, int level) const {
    unitData.Health =
        Master::IncreaseValues(unitData.Health, level, Percent(UnitUpgradeType::Health) * kLevelGrowthFactor);
    unitData.Damage =
        Master::IncreaseValues(unitData.Damage, level, Percent(UnitUpgradeType::Damage) * kLevelGrowthFactor);
    // One step, whatever the level.
    unitData.AttackSpeed = unitData.AttackSpeed + CalculateAttackSpeedPerUpgrade(unitData.AttackSpeed);
    unitData.Range = Master::IncreaseValues(unitData.Range, level,
                                            Percent(UnitUpgradeType::Range) * kLevelGrowthFactorOther);
    unitData.Critical = Master::IncreaseValues(unitData.Critical, level,
                                               Percent(UnitUpgradeType::Critical) * kLevelGrowthFactorOther);
    for (const UnitData::GearRef& g : UnitData::Gear())
        unitData.*(g.value) =
            Master::IncreaseValues(unitData.*(g.value), level, Percent(g.name) * kLevelGrowthFactorOther);
    return unitData;
}

// Also works in place. Unlike the level growth it leaves AttackSpeed alone, and it scales only the
// Health and Damage percents, taking the others at full size.
UnitData& UnitDataController::GetUnitDataAfterUpgradeInGameplay(UnitData& unitData, int times) const {
    unitData.Health = Master::IncreaseValues(unitData.Health, times,
                                             Percent(UnitUpgradeType::Health) * kGameplayGrowthFactor);
    unitData.Damage = Master::IncreaseValues(unitData.Damage, times,
                                             Percent(UnitUpgradeType::Damage) * kGameplayGrowthFactor);
    unitData.Range = Master::IncreaseValues(unitData.Range, times, Percent(UnitUpgradeType::Range));
    unitData.Critical = Master::IncreaseValues(unitData.Critical, times, Percent(UnitUpgradeType::Critical));
    for (const UnitData::GearRef& g : UnitData::Gear())
        unitData.*(g.value) = Master::IncreaseValues(unitData.*(g.value), times, Percent(g.name));
    return unitData;
}

// A tenth of the distance to ten times maxTimeToShoot, so steps shrink as the speed nears that
// ceiling and turn negative above it. For maxTimeToShoot 2 and a speed of 9 it is (20 - 9) / 10 =
// 1.1.
float UnitDataController::CalculateAttackSpeedPerUpgrade(float currentAttackSpeed) const {
    return (maxTimeToShoot * 10.0f - currentAttackSpeed) / 10.0f;
}

// An unknown unit or upgrade type reads as 0 upgrades, which GetStarRequireUpgrade turns into the
// first price.
int UnitDataController::GetCurrentUpgradedStats(std::string_view unitID, std::string_view upgradeType) const {
    const UnitUpgradeData* u = GetUnitUpgradeDataByID(unitID);
    if (!u) return 0;
    const int* counter = u->Counter(upgradeType);
    return counter ? *counter : 0;
}

int UnitDataController::GetStarRequireUpgrade(std::string_view unitID, std::string_view upgradeType) const {
    const int n = GetCurrentUpgradedStats(unitID, upgradeType);
    float price = static_cast<float>(firstStarRequireUpgrade);
    // Each upgrade owned raises the price by a percentage of the previous one: from 100 at 10
    // percent, two upgrades give 110 and then 121. The early exits keep a counter near the int
    // range from running through billions of turns.
    for (int i = 0; i < n; ++i) {
        const float next = price + price * increaseStarPercentPerUpgrade / 100.0f;
        if (next == price) break;  // grown out of range or not growing: the rest changes nothing
        price = next;
        if (!std::isfinite(price)) break;
    }
    // A price past the int range (a hand-edited counter) is the largest price, not undefined.
    if (!(price < 2147483648.0f)) return std::numeric_limits<int>::max();
    // The range test above is negated so that NaN takes the maximum too. What gets here is
    // truncated, so 133.1 costs 133.
    return static_cast<int>(price);
}

float UnitDataController::GetMaxExpAtLevel(int level) const {
    return Master::IncreaseValues(firstMaxExp, std::max(level, 1) - 1, percentIncreaseMaxExpPerLevel);
}

float UnitDataController::GetExpPerShootAtLevel(int level, float attackSpeed) const {
    return expPerShoot;
}

// Progress --------------------------------------------------------------------------------------

std::optional<UnitData> UnitDataController::doUpgradeUnitData(std::string_view unitID,
                                                              std::string_view upgradeType) {
    // The ID is read again after the reload below, so it must not be a view of a string inside
    // listUnitUpgradeData, which the reload destroys.
    const int n = GetCurrentUpgradedStats(unitID, upgradeType);
    if (auto* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetInt(PrefKeys::UnitUpgrade(unitID, upgradeType), n + 1);
        prefs->Save();
    }
    // The counters in memory still hold n: the price taken is the one shown before buying.
    if (StatsController* stats = Master::Stats.Get())
        stats->Star(stats->Star() - GetStarRequireUpgrade(unitID, upgradeType));
    // Brings the stored n + 1 into memory; done before the payment, it would charge the next
    // upgrade's price.
    LoadUnitUpgradeData();
    return GetUnitDataWithUpgradeByID(unitID);
}

std::array<int, 2> UnitDataController::IncreaseExp(float exp, std::string_view unitID) {
    std::optional<UnitData> r = GetUnitDataWithUpgradeByID(unitID);
    if (!r) return {0, 0};
    float need = GetMaxExpAtLevel(r->Level);
    int ups = 0;
    // Spends exp level by level. Holding 30 with needs of 100, 120 and 150, a gain of 250 pays 70,
    // then 120, and stops after two levels with 60 left. Each need has to be above 0 for the loop
    // to make progress.
    while (r->Exp + exp >= need) {
        exp = exp - (need - r->Exp);
        r->Level = r->Level + 1;
        r->Exp = 0;
        ++ups;
        need = GetMaxExpAtLevel(r->Level);
    }
    r->Exp = r->Exp + exp;
    if (auto* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetInt(PrefKeys::UnitLevel(unitID), r->Level);
        prefs->SetFloat(PrefKeys::UnitExp(unitID), r->Exp);
    }
    // The second number is what went into the final level, not the unit's total there: a gain of
    // 20 on top of 30 without a level-up returns 0 and 20 while Exp becomes 50. Only the returned
    // number loses its fraction.
    std::array<int, 2> result = {ups, static_cast<int>(exp)};
    LoadUnitUpgradeData();
    return result;
}

// Unlocks ---------------------------------------------------------------------------------------

std::optional<std::vector<UnitData>> UnitDataController::GetUnlockUnitsAtLevel(int level) const {
    // Cumulative, taking everything unlocked up to the level, while GetUnlockUnitAtLevel takes
    // only exact matches.
    std::vector<UnitData> rows;
    for (const UnitData& row : listUnitData)
        if (row.UnlockAtLevel <= level) rows.push_back(row);
    if (rows.empty()) return std::nullopt;
    return rows;
}

std::optional<std::vector<UnitData>> UnitDataController::GetUnlockUnitAtLevel(int level) const {
    std::vector<UnitData> rows;
    for (const UnitData& row : listUnitData)
        if (row.UnlockAtLevel == level) rows.push_back(row);
    // A result with a value holds at least one row, which lets CheckUnitUnlock use the optional
    // itself as the test.
    if (rows.empty()) return std::nullopt;
    return rows;
}

bool UnitDataController::CheckUnitUnlocked(std::string_view unitID) const {
    const UnitData* row = GetUnitDataByID(unitID);
    return row && row->UnlockAtLevel <= LastLevel() + 1;
}

std::string UnitDataController::UnlockNoticeText(const std::vector<UnitData>& rows) {
    std::string text;
    // Rows 01 and 02 give "01-02-", with the trailing dash kept.
    for (const UnitData& row : rows) text += row.UnitID + "-";
    return text;
}

void UnitDataController::CheckUnitUnlock(std::function<void()> actionAfterClose) {
    // Nothing records that a unit was announced, so another call at the same last level opens the
    // notice again. Exactly one of the three paths below takes the continuation.
    auto rows = GetUnlockUnitAtLevel(LastLevel() + 1);
    if (!rows) {
        if (actionAfterClose) actionAfterClose();
        return;
    }
    // The notice runs the caller's continuation when it closes; with no screen controller to
    // open it on, the caller goes on at once.
    if (UIController* ui = Master::UI.Get()) {
        ui->ShowDialog(UIController::Dialog::ListDialogs::NewUnitUnlockDialog, {UnlockNoticeText(*rows)}, nullptr,
                       std::move(actionAfterClose), DialogController::ShowDialogType::FromTop, true, 0.3f, true);
        return;
    }
    if (actionAfterClose) actionAfterClose();
}

int UnitDataController::LastLevel() const {
    return LevelDataController::ReadLastLevel(world().Service<kv::PreferenceStore>());
}

std::string UnitDataController::Save(const UnitDataCollection& collection) {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    const std::string dataDir = prefs ? prefs->dataDir() : std::string(".");
    const std::filesystem::path path =
        std::filesystem::path(dataDir) / "Resources" / "Data" / "Characters" / "UnitData.xml";
    std::error_code ec;
    // The error_code form does not throw; if the directory cannot be made, the open fails and the
    // test after close reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << collection.ToXml();
    // Closed before the test, because buffered text may be written only now and a failed flush
    // would otherwise go unseen. Failure returns an empty string.
    out.close();
    if (!out) {
        kv::Log::Warning("could not write " + path.string());
        return {};
    }
    kv::Log::Info("Saved XML to " + path.string());
    return path.string();
}
