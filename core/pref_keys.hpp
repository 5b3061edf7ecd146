#pragma once
// The names of every saved key, so that each writer and reader builds the same text. Derived
// keys are plain concatenations: prefix, id as written in its catalogue ("03"), numbers in plain
// decimal without padding. Types and defaults on read sit next to each name; the owners of the
// values (wallet, catalogues, quests, ...) do the reading and writing.
#include <string>
#include <string_view>

class PrefKeys {
  public:
    // Progress and wallet.
    static constexpr const char* Gem = "Gem";                                          // int, 0
    static constexpr const char* Star = "Star";                                        // int, 0
    static constexpr const char* Energy = "Energy";                                    // int, 0
    static constexpr const char* MaxEnergy = "MaxEnergy";                              // int, written only
    static constexpr const char* TimesPlay = "TimesPlay";                              // int, 0
    static constexpr const char* TimesLevelComplete = "TimesLevelComplete";            // int, 0
    static constexpr const char* lastTimeInGame = "lastTimeInGame";                    // text, ""
    static constexpr const char* lastTimeRemainingEnergy = "lastTimeRemainingEnergy";  // int, 0
    static constexpr const char* isClickedRating = "isClickedRating";                  // int 0/1, 0
    static constexpr const char* LastLevel = "LastLevel";                              // int, 0
    static constexpr const char* LastLevelHard = "LastLevelHard";                      // int, 0
    static constexpr const char* isShowedUnlockedHardLevel =
        "isShowedUnlockedHardLevel";  // int, written only

    // Settings and rewards.
    static constexpr const char* isSoundOn = "isSoundOn";                                      // int 0/1, 1
    static constexpr const char* isBackgroundMusicOn = "isBackgroundMusicOn";                  // int 0/1, 1
    static constexpr const char* BoostEXPType = "BoostEXPType";                                // int, 0
    static constexpr const char* BoostEXPDateTimeEnd = "BoostEXPDateTimeEnd";                  // text, ""
    static constexpr const char* DateTimeGetRewardWatchVideo = "DateTimeGetRewardWatchVideo";  // text, ""
    static constexpr const char* DateTimeGetRewardShareFacebook =
        "DateTimeGetRewardShareFacebook";                                                    // text, ""
    static constexpr const char* CurrentWatchVideoReward = "CurrentWatchVideoReward";        // text, ""
    static constexpr const char* CurrentShareFacebookReward = "CurrentShareFacebookReward";  // text, ""
    static constexpr const char* MY_REWARD_KEY = "MY_REWARD_KEY";                            // int, 0

    // Defaults on read that are not 0 or "".
    static constexpr int kDefaultUnitLevel = 1;
    static constexpr int kDefaultSoundOn = 1;
    static constexpr int kDefaultMusicOn = 1;

    // Stat names of the unit keys, in UnitUpgradeType order ("Level" and "Exp" first).
    static constexpr const char* kUnitStats[] = {
        "Level",    "Exp",        "Health",       "Damage",        "AttackSpeed",   "Range",      "Critical",
        "Chest",    "Cloak",      "Pants",        "Gloves",        "Weapon",        "Boots",      "Ring",
        "Necklace", "HeartStone", "Ruby",         "Amethyst",      "Pearl",         "Beryl",      "Topaz",
        "Emerald",  "Peridot",    "ChestEnchant", "WeaponEnchant", "GlovesEnchant", "RingEnchant"};

    // "StarAtLevel_" + level: int, 0.
    static std::string StarAtLevel(int level);
    // "StarAtLevelHard_" + level: int, 0.
    static std::string StarAtLevelHard(int level);
    // "Unit_" + unitID + "_Upgrade_" + stat: "Level" int 1, "Exp" float 0, others int 0.
    static std::string UnitUpgrade(std::string_view unitID, std::string_view stat);
    static std::string UnitLevel(std::string_view unitID) { return UnitUpgrade(unitID, "Level"); }
    static std::string UnitExp(std::string_view unitID) { return UnitUpgrade(unitID, "Exp"); }
    // "UpgradeSkill_" + skillID: int, 0.
    static std::string UpgradeSkill(std::string_view skillID);
    // "EnemyUnlock_" + enemyID: int 0/1, 0.
    static std::string EnemyUnlock(std::string_view enemyID);
    // "Item_Quantiy_" + item id (spelled so): int, 0.
    static std::string ItemQuantity(std::string_view itemID);
    // "CurrentProgressValueQuest_" + questID: int, 0.
    static std::string CurrentProgressValueQuest(std::string_view questID);
    // "CurrentStepQuest_" + questID: int, 0.
    static std::string CurrentStepQuest(std::string_view questID);
    // "isTutorialDone_" + tutorial index (0..12): int 0/1, 0.
    static std::string isTutorialDone(int tutorialIndex);
};
