#pragma once
// The ten standing quests: the catalogue, and per quest a counter that the rest of the game
// feeds and a step that claiming raises. A step's requirement and reward are the catalogue's
// base values grown by Master::IncreaseValues once per step, truncated; counters are never
// reset, so a claim only raises the bar.
//
// One instance, on the registry object: registered in Master::QuestData when created (if the
// slot is empty), when it also loads the catalogue. Counters and steps live in the preference
// store ("CurrentProgressValueQuest_" / "CurrentStepQuest_" + QuestID) and every write saves.
//
// Stored values are taken as they are, however absurd (negative, huge): counters and steps
// saturate at the int range instead of wrapping, and a requirement or reward that would grow
// past it reads as the largest int.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/behaviour.hpp"
#include "progression/quest_data.hpp"
#include "progression/quest_data_collection.hpp"

namespace kv {
class PreferenceStore;
}

class QuestDataController : public kv::Behaviour {
    KV_COMPONENT(QuestDataController)
  public:
    // The counters, by quest.
    static constexpr const char* kQuestEnemiesKilled = "01";
    static constexpr const char* kQuestFurthestLevel = "02";
    static constexpr const char* kQuestStarsHeld = "06";
    static constexpr const char* kQuestTimedRewards = "07";
    // Development writer, below the data folder.
    static constexpr const char* kSavedFile = "/Resources/Data/Quests/QuestData.xml";

    // The quests of the last load, with the current step's requirement and reward.
    QuestDataCollection questDataCollection;

    // Applies the saved counters and steps to the catalogue (read from its file at the first
    // call). Every call builds new quest objects; copies handed out earlier keep their old values.
    // A catalogue that cannot be read leaves no quests (the start-up content check stops the
    // game before that).
    void LoadQuestData();
    // A copy of the first quest with that identifier, or none.
    std::optional<QuestData> GetQuestDataByID(std::string_view questID) const;

    // Adds max(value, 1) to the counter when isAllowLargerThanRequireValue, or while the counter
    // is below the quest's current requirement (a quest the catalogue lacks has none), and saves.
    void IncreaseProgressValue(std::string_view questID, int value, bool isAllowLargerThanRequireValue);
    void SetProgressValue(std::string_view questID, int value);
    void IncreaseStep(std::string_view questID);
    void SetStep(std::string_view questID, int value);
    int GetCurrentProgressValue(std::string_view questID) const;
    int GetCurrentStep(std::string_view questID) const;

    // Reloads the quests; whether any of them can be claimed now.
    bool isHaveQuestComplete();

    // Counter "06": the stars recorded over levels 1..lastLevel (at most the catalogue's last).
    void RefreshStarsHeld();

    // Writes `collection` to the data folder + kSavedFile and logs "Saved XML to " + the path.
    // Returns the path, or "" when it could not be written.
    std::string Save(const QuestDataCollection& collection) const;

    // `base` grown `step` times by `percent`, rounded as IncreaseValues does and truncated;
    // clamped to the int range. Stops early once the value can no longer change, so an absurd
    // step costs no more than a sensible one.
    static int GrownValue(int base, int step, float percent);

    void Awake() override;
    void Start() override;

  private:
    kv::PreferenceStore* Prefs() const;

    // The catalogue as read, before the stored steps are applied.
    std::optional<QuestDataCollection> catalogue_;
};
