#pragma once
// The three battle skills: their catalogue rows (name, cooldown, unlock level), how many times
// the player has upgraded each with gems, the effect values that follow, and the gem price of
// the next upgrade. One instance for the whole run, on the registry object: it survives scene
// loads, registers in Master::SkillData (a second one goes) and loads everything on its first
// frame.
//
// Every growth is Master::IncreaseValues (single precision, one decimal, halves to even).
// Lookups by an identifier the catalogue does not have give none.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "progression/skill_01_data.hpp"
#include "progression/skill_02_data.hpp"
#include "progression/skill_03_data.hpp"
#include "progression/skill_data.hpp"
#include "progression/skill_data_collection.hpp"

class SkillDataController : public kv::Behaviour {
    KV_COMPONENT(SkillDataController)
  public:
    static constexpr const char* kNewSkillUnlockDialog = "NewSkillUnlockDialog";
    static constexpr float kNoticeShowTime = 0.3f;

    // Settings.
    float increasePercentPerUpgrade = 20;
    int firstGemRequireUpgrade = 10;
    float increasePercentGemPerUpgrade = 70;

    // State.
    SkillDataCollection skillDataCollection;
    std::vector<SkillData> listSkillsData;  // the catalogue, file order
    int totalSkill = 0;
    std::vector<SkillData> listSkillsAvaiable;  // rows already unlocked
    std::map<std::string, int, std::less<>> listUpgradeSkill;
    Skill_01_Data skill_01_data;
    Skill_02_Data skill_02_data;
    Skill_03_Data skill_03_data;

    // Loading ------------------------------------------------------------------------------
    // LoadSkillData, LoadSkillsAvaiable, LoadUpgradeSkill, SetSkillWithUpgrade.
    void LoadAllSkillData();
    // Reads the catalogue and copies rows 1..3 into the effect records. A missing or malformed
    // resource logs its fault and leaves the catalogue empty (the start-up content check stops
    // the game before that) and the effect records as they were.
    void LoadSkillData();
    void LoadSkillsAvaiable();
    void LoadUpgradeSkill();
    void SetSkillWithUpgrade();

    // Lookups ------------------------------------------------------------------------------
    // The first catalogue row with that identifier, or null.
    const SkillData* GetSkillDataByID(std::string_view skillID) const;
    // 0 for an identifier without a count.
    int GetUpgradeSkillByID(std::string_view skillID) const;
    float GetValueWithUpgrade(float value, int upgraded) const;
    int GetGemRequireUpgrade(std::string_view skillID) const;
    // The same price held at the largest int once the growth passes it, so a store edited to an
    // absurd count still shows a whole number.
    int GetGemRequireUpgradeBounded(std::string_view skillID) const;

    // Progress -----------------------------------------------------------------------------
    // Buys one upgrade with gems (the wallet in Master::Stats). Checks neither the balance, nor
    // the cap, nor the unlock: the skill panel does.
    void doUpgradeSkill(std::string_view skillID);

    // Unlocks ------------------------------------------------------------------------------
    // Rows with UnlockAtLevel == level; none when there is no such row.
    std::optional<std::vector<SkillData>> GetUnlockSkillAtLevel(int level) const;
    // The new-skill notice of the results screen: "NewSkillUnlockDialog" when the level just
    // opened unlocks skills, else actionAfterClose at once.
    void CheckSkillUnlock(std::function<void()> actionAfterClose);
    // The notice's argument: each SkillID followed by "-" ("02-").
    static std::string UnlockNoticeText(const std::vector<SkillData>& rows);
    // The furthest normal level won: the level catalogue's lastLevel, else the saved "LastLevel".
    int LastLevel() const;

    void Awake() override;
    void Start() override;
};
