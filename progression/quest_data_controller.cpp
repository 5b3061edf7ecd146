#include "progression/quest_data_controller.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/xml/xml_document.hpp"
#include "progression/catalogue_file.hpp"

KV_REGISTER_TYPE(QuestDataController, kv::Behaviour) {
    t.Method("LoadQuestData", &QuestDataController::LoadQuestData)
        .Method("RefreshStarsHeld", &QuestDataController::RefreshStarsHeld);
}

namespace {

// The game cannot run without its quests: every copy of the catalogue on the search path is
// read by the start-up content check (also --check-content), and a bad one stops the start with
// its file, line and reason.
const bool kCatalogueCheck = CatalogueFile::AddStartCheck(
    "Data/Quests", "QuestData", QuestDataCollection::kResourcePath, "the quest catalogue is missing",
    [](const kv::XmlDocument& doc, kv::SourceError* error) {
        return QuestDataCollection::FromDocument(doc, error).has_value();
    });

int Saturated(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

// Life cycle ------------------------------------------------------------------------------------

void QuestDataController::Awake() {
    if (!Master::QuestData.SetIfEmpty(this)) return;
    LoadQuestData();
    // This controller rides on the registry object, which outlives every scene, so its first
    // frame comes once a run; the stars held are taken again after every scene load, as a
    // controller placed in each scene would.
    world().AddSceneLoadedHook([self = kv::Ref<QuestDataController>(this)](const std::string&) {
        if (QuestDataController* quests = self.Get()) quests->RefreshStarsHeld();
    });
}

void QuestDataController::Start() {
    RefreshStarsHeld();
}

kv::PreferenceStore* QuestDataController::Prefs() const {
    return gameObject() ? world().Service<kv::PreferenceStore>() : nullptr;
}

// Loading ---------------------------------------------------------------------------------------

int QuestDataController::GrownValue(int base, int step, float percent) {
    float value = static_cast<float>(base);
    for (int i = 0; i < step; ++i) {
        // The same arithmetic as Master::IncreaseValues, one round at a time.
        const float next = value + value * percent / 100.0f;
        if (next == value) break;  // every further round gives the same
        value = next;
        if (!(std::fabs(value) < 4e9f)) break;  // past the int range: the clamp below decides
    }
    const float rounded = Master::IncreaseValues(value, 0, percent);
    if (std::isnan(rounded)) return 0;
    if (rounded >= 2147483648.0f) return INT_MAX;
    if (rounded <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(rounded);
}

void QuestDataController::LoadQuestData() {
    // The file is read once a run (the list, the rows and the completion checks reload often);
    // every load still hands out new quest objects.
    if (!catalogue_) {
        const kv::Resources* resources = nullptr;
        if (gameObject()) {
            if (auto* loader = world().Service<kv::ContentLoader>()) resources = &loader->resources();
            if (!resources) resources = world().Service<kv::Resources>();
        }
        if (resources) {
            kv::SourceError error;
            catalogue_ = QuestDataCollection::Load(*resources, &error);
            if (!catalogue_) kv::Log::WarningOnce("QuestDataController:" + error.Message(), error.Message());
        }
    }
    QuestDataCollection fresh = catalogue_.value_or(QuestDataCollection{});
    for (QuestData& quest : fresh.ListQuestData) {
        const int step = GetCurrentStep(quest.QuestID);
        quest.RequireValue.Value =
            GrownValue(quest.RequireValue.Value, step, quest.RequireValue.PercentIncreasePerStep);
        quest.Reward.Star = GrownValue(quest.Reward.Star, step, quest.Reward.PercentIncreasePerStep);
        quest.Reward.Gem = GrownValue(quest.Reward.Gem, step, quest.Reward.PercentIncreasePerStep);
        quest.CurrentStep = step;
        quest.CurrentProgressValue = GetCurrentProgressValue(quest.QuestID);
    }
    questDataCollection = std::move(fresh);
}

std::optional<QuestData> QuestDataController::GetQuestDataByID(std::string_view questID) const {
    for (const QuestData& quest : questDataCollection.ListQuestData)
        if (quest.QuestID == questID) return quest;
    return std::nullopt;
}

// Counters and steps ----------------------------------------------------------------------------

void QuestDataController::IncreaseProgressValue(std::string_view questID, int value,
                                                bool isAllowLargerThanRequireValue) {
    const int counter = GetCurrentProgressValue(questID);
    if (!isAllowLargerThanRequireValue) {
        const std::optional<QuestData> quest = GetQuestDataByID(questID);
        if (quest && counter >= quest->RequireValue.Value) return;
    }
    SetProgressValue(questID, Saturated(int64_t{counter} + std::max(value, 1)));
}

void QuestDataController::SetProgressValue(std::string_view questID, int value) {
    if (kv::PreferenceStore* prefs = Prefs()) {
        prefs->SetInt(PrefKeys::CurrentProgressValueQuest(questID), value);
        prefs->Save();
    }
}

void QuestDataController::IncreaseStep(std::string_view questID) {
    SetStep(questID, Saturated(int64_t{GetCurrentStep(questID)} + 1));
}

void QuestDataController::SetStep(std::string_view questID, int value) {
    if (kv::PreferenceStore* prefs = Prefs()) {
        prefs->SetInt(PrefKeys::CurrentStepQuest(questID), value);
        prefs->Save();
    }
}

int QuestDataController::GetCurrentProgressValue(std::string_view questID) const {
    const kv::PreferenceStore* prefs = Prefs();
    return prefs ? prefs->GetInt(PrefKeys::CurrentProgressValueQuest(questID), 0) : 0;
}

int QuestDataController::GetCurrentStep(std::string_view questID) const {
    const kv::PreferenceStore* prefs = Prefs();
    return prefs ? prefs->GetInt(PrefKeys::CurrentStepQuest(questID), 0) : 0;
}

bool QuestDataController::isHaveQuestComplete() {
    LoadQuestData();
    for (const QuestData& quest : questDataCollection.ListQuestData)
        if (quest.IsComplete()) return true;
    return false;
}

void QuestDataController::RefreshStarsHeld() {
    const LevelDataController* levels = Master::LevelData.Get();
    if (!levels) return;
    // The stars of levels 1..lastLevel, as GetTotalStarAtLevelsGot counts them, over the levels
    // the catalogue has: no level beyond it can be won, and a hand-edited "LastLevel" of two
    // billion must not hold the start up for minutes.
    const int last = std::min(levels->lastLevel, levels->totalLevel);
    int64_t total = 0;
    for (int level = 1; level <= last; ++level) total += levels->GetStarAtLevel(level);
    SetProgressValue(kQuestStarsHeld, Saturated(total));
}

// Development writer ----------------------------------------------------------------------------

std::string QuestDataController::Save(const QuestDataCollection& collection) const {
    const kv::PreferenceStore* prefs = Prefs();
    const std::filesystem::path path = std::filesystem::path(prefs ? prefs->dataDir() : std::string(".")) /
                                       std::filesystem::path(kSavedFile).relative_path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << collection.ToXml();
    out.close();
    if (!out) {
        kv::Log::Warning("could not write " + path.string());
        return {};
    }
    kv::Log::Info("Saved XML to " + path.string());
    return path.string();
}
