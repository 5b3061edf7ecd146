// Saved key names, and what a fresh install reads through them.
#include "core/pref_keys.hpp"

#include <string>

#include "engine/prefs/preference_store.hpp"
#include "support/game_fixture.hpp"

namespace {

// One example: the key as the helper builds it and the exact text it must equal. The helpers run
// while googletest registers the cases, before any fixture exists, so they have to work without a
// world.
struct KeyCase {
    std::string built;
    const char* expected;
};

class PrefKeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PrefKeyNames, AreThePlainConcatenation) {
    EXPECT_EQ(GetParam().built, GetParam().expected);
}

// These texts name values in the save file, so changing one letter makes an existing save read as
// if the value had never been stored. Numbers are written without padding, as in StarAtLevel_5,
// while string ids keep the zero they come with, as in Unit_03.
INSTANTIATE_TEST_SUITE_P(
    Examples, PrefKeyNames,
    ::testing::Values(KeyCase{PrefKeys::UnitUpgrade("03", "Damage"), "Unit_03_Upgrade_Damage"},
                      KeyCase{PrefKeys::UnitLevel("14"), "Unit_14_Upgrade_Level"},
                      KeyCase{PrefKeys::UnitExp("01"), "Unit_01_Upgrade_Exp"},
                      KeyCase{PrefKeys::StarAtLevel(12), "StarAtLevel_12"},
                      KeyCase{PrefKeys::StarAtLevelHard(12), "StarAtLevelHard_12"},
                      KeyCase{PrefKeys::StarAtLevel(5), "StarAtLevel_5"},
                      KeyCase{PrefKeys::UpgradeSkill("02"), "UpgradeSkill_02"},
                      KeyCase{PrefKeys::EnemyUnlock("10"), "EnemyUnlock_10"},
                      KeyCase{PrefKeys::ItemQuantity("1"), "Item_Quantiy_1"},
                      KeyCase{PrefKeys::CurrentProgressValueQuest("07"), "CurrentProgressValueQuest_07"},
                      KeyCase{PrefKeys::CurrentStepQuest("07"), "CurrentStepQuest_07"},
                      KeyCase{PrefKeys::isTutorialDone(0), "isTutorialDone_0"},
                      KeyCase{PrefKeys::isTutorialDone(12), "isTutorialDone_12"}));

// The count makes index 26 the last entry, so the samples pin both ends of the list. A stat
// inserted between them shows up as a wrong count.
TEST(PrefKeyStats, AreTheUpgradeTypesInOrder) {
    EXPECT_EQ(std::size(PrefKeys::kUnitStats), 27u);
    EXPECT_STREQ(PrefKeys::kUnitStats[0], "Level");
    EXPECT_STREQ(PrefKeys::kUnitStats[1], "Exp");
    EXPECT_STREQ(PrefKeys::kUnitStats[2], "Health");
    EXPECT_STREQ(PrefKeys::kUnitStats[26], "RingEnchant");
    // Every key built from them is a valid store key (no white space).
    for (const char* stat : PrefKeys::kUnitStats)
        EXPECT_EQ(PrefKeys::UnitUpgrade("03", stat).find_first_of(" \t"), std::string::npos) << stat;
}

using FreshInstall = kv::testing::GameFixture;

// Reads without a second argument fall back to zero or an empty string. Sound, music and unit
// level start at 1 only because the caller passes that default.
TEST_F(FreshInstall, ReadsTheDefaults) {
    Boot();
    auto* prefs = world().Service<kv::PreferenceStore>();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt(PrefKeys::Gem), 0);
    EXPECT_EQ(prefs->GetInt(PrefKeys::Star), 0);
    EXPECT_EQ(prefs->GetInt(PrefKeys::isSoundOn, PrefKeys::kDefaultSoundOn), 1);
    EXPECT_EQ(prefs->GetInt(PrefKeys::isBackgroundMusicOn, PrefKeys::kDefaultMusicOn), 1);
    EXPECT_EQ(prefs->GetString(PrefKeys::lastTimeInGame), "");
    for (int unit = 1; unit <= 14; ++unit) {
        // Ids have two digits: 9 becomes "09" and 14 stays "14".
        const std::string id = (unit < 10 ? "0" : "") + std::to_string(unit);
        EXPECT_EQ(prefs->GetInt(PrefKeys::UnitLevel(id), PrefKeys::kDefaultUnitLevel), 1);
        EXPECT_EQ(prefs->GetFloat(PrefKeys::UnitExp(id)), 0.0f);
    }
    for (int t = 0; t <= 12; ++t) EXPECT_EQ(prefs->GetInt(PrefKeys::isTutorialDone(t)), 0);
}

TEST_F(FreshInstall, UnitKeysRoundTripThroughTheStoreFile) {
    Boot();
    auto* prefs = world().Service<kv::PreferenceStore>();
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt(PrefKeys::UnitUpgrade("03", "Damage"), 4);
    prefs->SetFloat(PrefKeys::UnitExp("03"), 12.5f);
    prefs->SetInt(PrefKeys::StarAtLevelHard(12), 3);
    prefs->Save();
    Step();
    // The file is read directly, not through the store, which would also answer from memory. A
    // line holds a type letter, the key and the value.
    std::ifstream in(dataDir() / "prefs.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("i Unit_03_Upgrade_Damage 4\n"), std::string::npos) << text;
    // No line end is matched here, so further digits after 12.5 would be accepted.
    EXPECT_NE(text.find("f Unit_03_Upgrade_Exp 12.5"), std::string::npos) << text;
    EXPECT_NE(text.find("i StarAtLevelHard_12 3\n"), std::string::npos) << text;
    EXPECT_EQ(prefs->GetInt(PrefKeys::StarAtLevel(12)), 0);  // the normal-mode key is another
}

}  // namespace
