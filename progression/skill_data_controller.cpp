/*
 * Holds the skill catalogue, the player's upgrade counts and the effect values computed from those
 * counts. Awake settles which instance is registered, and Start runs the loading chain, whose
 * later steps use what earlier ones left in the members. A purchase writes the new count to the
 * preference store, takes the gems and reruns the whole chain, so the counts in memory come back
 * from the store. The unlock notice compares the loaded rows with the furthest level won.
 */
#include "progression/skill_data_controller.hpp"

#include <iterator>
#include <limits>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/xml/xml_document.hpp"
#include "progression/catalogue_file.hpp"
#include "progression/stats_controller.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(SkillDataController, kv::Behaviour) {
    // The strings are separate from the C++ names: renaming a member does not change its
    // registered name.
    t.Field("increasePercentPerUpgrade", &SkillDataController::increasePercentPerUpgrade)
        .Field("firstGemRequireUpgrade", &SkillDataController::firstGemRequireUpgrade)
        .Field("increasePercentGemPerUpgrade", &SkillDataController::increasePercentGemPerUpgrade)
        .Method("LoadAllSkillData", &SkillDataController::LoadAllSkillData)
        .Method("LoadSkillData", &SkillDataController::LoadSkillData)
        .Method("LoadSkillsAvaiable", &SkillDataController::LoadSkillsAvaiable)
        .Method("LoadUpgradeSkill", &SkillDataController::LoadUpgradeSkill)
        .Method("SetSkillWithUpgrade", &SkillDataController::SetSkillWithUpgrade);
}

namespace {

// The start-up content check (also --check-content) reads every copy of the catalogue on the
// search path: the game cannot run without its three skills, so a bad copy stops the start with
// its file, line and reason.
const bool kCatalogueCheck = CatalogueFile::AddStartCheck(
    "Data/Skills", "SkillData", SkillDataCollection::kResourcePath, "the skill catalogue is missing",
    [](const kv::XmlDocument& doc, kv::SourceError* error) {
        // Uses the same reader as the game's own load, so both apply the same rules; the rows
        // themselves are dropped.
        return SkillDataCollection::FromDocument(doc, error).has_value();
    });

}  // namespace

// Life cycle ------------------------------------------------------------------------------------

void SkillDataController::Awake() {
    world().DontDestroyOnLoad(gameObject());
    SkillDataController* first = Master::SkillData.Get();
    // `first == this` covers a repeated Awake on the registered instance, which must not destroy
    // itself.
    if (!first || first == this) {
        Master::SkillData.Set(this);
        return;
    }
    // A second copy goes. On the live registry object (or one about to become it) only this
    // component goes, so the registry is never taken down by one of its controllers.
    kv::GameObject* self = gameObject();
    Master* registry = Master::instance.Get();
    // A Master here that is not the live one does not protect the object: the whole of it goes.
    Master* own = self->GetComponent<Master>();
    if (own && (!registry || registry == own))
        world().Destroy(static_cast<kv::Object*>(this));
    else
        world().Destroy(self);
}

void SkillDataController::Start() {
    LoadAllSkillData();
}

// Loading ---------------------------------------------------------------------------------------

void SkillDataController::LoadAllSkillData() {
    // The rows come first because the next two steps walk them; the effect values come last
    // because they need the counts.
    LoadSkillData();
    LoadSkillsAvaiable();
    LoadUpgradeSkill();
    SetSkillWithUpgrade();
}

void SkillDataController::LoadSkillData() {
    // Emptied first, so a failed load leaves no rows from an earlier one.
    skillDataCollection = SkillDataCollection{};
    // Without a game object world() is not called, and the catalogue stays empty.
    if (const auto* resources = gameObject() ? world().Service<kv::Resources>() : nullptr) {
        kv::SourceError error;
        if (auto loaded = SkillDataCollection::Load(*resources, &error))
            skillDataCollection = std::move(*loaded);
        else
            kv::Log::WarningOnce("SkillDataController:" + error.Message(), error.Message());
    }
    // Replaces the list GetSkillDataByID points into, so its pointers must not be kept across a
    // reload.
    listSkillsData = skillDataCollection.ListSkillsData;
    totalSkill = static_cast<int>(listSkillsData.size());
    // A catalogue that failed to load holds no rows: the records keep what they had.
    if (listSkillsData.size() < std::size(SkillDataCollection::kRequiredIDs)) return;
    skill_01_data.CopyRow(listSkillsData[0]);
    skill_02_data.CopyRow(listSkillsData[1]);
    skill_03_data.CopyRow(listSkillsData[2]);
    // These equal what CopyRow just wrote, since FromDocument accepts no other identifiers in the
    // first three rows.
    skill_01_data.SkillID = SkillDataCollection::kRequiredIDs[0];
    skill_02_data.SkillID = SkillDataCollection::kRequiredIDs[1];
    skill_03_data.SkillID = SkillDataCollection::kRequiredIDs[2];
}

void SkillDataController::LoadSkillsAvaiable() {
    listSkillsAvaiable.clear();
    // The level after the last one won counts as open: with a last level of 4, rows with
    // UnlockAtLevel up to 5 are included.
    const int furthest = LastLevel() + 1;
    for (const SkillData& row : listSkillsData)
        if (row.UnlockAtLevel <= furthest) listSkillsAvaiable.push_back(row);
}

void SkillDataController::LoadUpgradeSkill() {
    listUpgradeSkill.clear();
    const kv::PreferenceStore* prefs = gameObject() ? world().Service<kv::PreferenceStore>() : nullptr;
    // Counts are keyed by SkillID, so rows that repeat an identifier share one. Without a store
    // every count is 0.
    for (const SkillData& row : listSkillsData)
        listUpgradeSkill[row.SkillID] = prefs ? prefs->GetInt(PrefKeys::UpgradeSkill(row.SkillID), 0) : 0;
}

void SkillDataController::SetSkillWithUpgrade() {
    skill_01_data.SetUpgraded(GetUpgradeSkillByID(SkillDataCollection::kRequiredIDs[0]), increasePercentPerUpgrade);
    skill_02_data.SetUpgraded(GetUpgradeSkillByID(SkillDataCollection::kRequiredIDs[1]), increasePercentPerUpgrade);
    skill_03_data.SetUpgraded(GetUpgradeSkillByID(SkillDataCollection::kRequiredIDs[2]), increasePercentPerUpgrade);
}

// Lookups ---------------------------------------------------------------------------------------

const SkillData* SkillDataController::GetSkillDataByID(std::string_view skillID) const {
    for (const SkillData& row : listSkillsData)
        if (row.SkillID == skillID) return &row;
    return nullptr;
}

int SkillDataController::GetUpgradeSkillByID(std::string_view skillID) const {
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    auto it = listUpgradeSkill.find(skillID);
    return it == listUpgradeSkill.end() ? 0 : it->second;
}

float SkillDataController::GetValueWithUpgrade(float value, int upgraded) const {
    return Master::IncreaseValues(value, upgraded, increasePercentPerUpgrade);
}

int SkillDataController::GetGemRequireUpgrade(std::string_view skillID) const {
    const int n = GetUpgradeSkillByID(skillID);
    float price = static_cast<float>(firstGemRequireUpgrade);
    // The price compounds unrounded and only the result is cut to a whole number. With the default
    // 10 gems and 70 percent, one upgrade gives 17, two give 28.9 and so 28, three give 49.13 and
    // so 49.
    for (int i = 0; i < n; ++i) price = price + price * increasePercentGemPerUpgrade / 100.0f;
    return static_cast<int>(price);
}

int SkillDataController::GetGemRequireUpgradeBounded(std::string_view skillID) const {
    const int n = GetUpgradeSkillByID(skillID);
    // As a float the largest int rounds up to 2147483648, so a non-negative price strictly below
    // kMax still fits an int.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
    float price = static_cast<float>(firstGemRequireUpgrade);
    for (int i = 0; i < n; ++i) {
        price = price + price * increasePercentGemPerUpgrade / 100.0f;
        // Tested at each step, so an absurd count ends the loop early: with the default settings
        // at the 37th step. The negated form also catches NaN.
        if (!(price < kMax)) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(price);
}

// Progress --------------------------------------------------------------------------------------

void SkillDataController::doUpgradeSkill(std::string_view skillID) {
    // With n = 1 the store receives 2, while the price below is still worked out from 1: 17 gems
    // with the default settings.
    const int n = GetUpgradeSkillByID(skillID);
    if (auto* prefs = gameObject() ? world().Service<kv::PreferenceStore>() : nullptr) {
        prefs->SetInt(PrefKeys::UpgradeSkill(skillID), n + 1);
        prefs->Save();
    }
    // The count in memory still holds n: the price taken is the one shown before buying.
    if (StatsController* stats = Master::Stats.Get()) stats->Gem(stats->Gem() - GetGemRequireUpgrade(skillID));
    // Brings the new count back from the store and recomputes the effect values; until here
    // listUpgradeSkill is unchanged.
    LoadAllSkillData();
}

// Unlocks ---------------------------------------------------------------------------------------

std::optional<std::vector<SkillData>> SkillDataController::GetUnlockSkillAtLevel(int level) const {
    std::vector<SkillData> rows;
    // An exact match, unlike the "up to" test in LoadSkillsAvaiable: a skill belongs only to the
    // level that opens it.
    for (const SkillData& row : listSkillsData)
        if (row.UnlockAtLevel == level) rows.push_back(row);
    // An empty list is not returned, so CheckSkillUnlock can take any value to mean that a notice
    // is due.
    if (rows.empty()) return std::nullopt;
    return rows;
}

std::string SkillDataController::UnlockNoticeText(const std::vector<SkillData>& rows) {
    std::string text;
    // The dash follows the last identifier too: rows 02 and 03 give "02-03-".
    for (const SkillData& row : rows) text += row.SkillID + "-";
    return text;
}

void SkillDataController::CheckSkillUnlock(std::function<void()> actionAfterClose) {
    // Nothing here records that a notice was shown, so another call at the same last level finds
    // the same rows.
    auto rows = GetUnlockSkillAtLevel(LastLevel() + 1);
    if (!rows) {
        // Calling an empty std::function would throw, hence the test.
        if (actionAfterClose) actionAfterClose();
        return;
    }
    // From the top, touches blocked, dark backdrop; actionAfterClose runs once it has closed
    // (and at once when the dialog cannot open). Without a screen controller there is no notice,
    // and it never holds up its caller.
    if (UIController* ui = Master::UI.Get()) {
        ui->ShowDialog(kNewSkillUnlockDialog, {UnlockNoticeText(*rows)}, nullptr, std::move(actionAfterClose),
                       DialogController::ShowDialogType::FromTop, true, kNoticeShowTime, true);
        // actionAfterClose was moved into the dialog call, so control must not reach the call
        // below.
        return;
    }
    if (actionAfterClose) actionAfterClose();
}

int SkillDataController::LastLevel() const {
    if (const LevelDataController* levels = Master::LevelData.Get()) return levels->lastLevel;
    // Used while no level controller is registered; without a game object the reader is given a
    // null store.
    return LevelDataController::ReadLastLevel(gameObject() ? world().Service<kv::PreferenceStore>() : nullptr);
}
