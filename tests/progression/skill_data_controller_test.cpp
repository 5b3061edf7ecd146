// The skill catalogue controller on the registry object: effect values and gem prices after
// upgrades, buying an upgrade, unlocks and the new-skill notice.
#include "progression/skill_data_controller.hpp"

#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "progression_fixture.hpp"

namespace {

class SkillDataControllerTest : public progression_test::ProgressionFixture {
  protected:
    // Reads the registry slot on each call, so it is valid only after StartGame and finds the new
    // controller after Restart.
    SkillDataController& skills() { return *Master::SkillData.Get(); }
    // Writes the three upgrade counts and reloads, as a restart with that progress would.
    void UseUpgrades(int n1, int n2, int n3) {
        // The counts are written to the store behind the controller's back, so they take effect
        // only through the reload that follows. That reload must start from the base values: the
        // tests call this repeatedly, and building on earlier results would compound the upgrades.
        prefs().SetInt(PrefKeys::UpgradeSkill("01"), n1);
        prefs().SetInt(PrefKeys::UpgradeSkill("02"), n2);
        prefs().SetInt(PrefKeys::UpgradeSkill("03"), n3);
        skills().LoadAllSkillData();
    }
};

TEST_F(SkillDataControllerTest, RegistersLoadsTheShippedCatalogueAndCopiesItsRowsIntoTheRecords) {
    StartGame();
    ASSERT_NE(Master::SkillData.Get(), nullptr);
    ASSERT_EQ(skills().totalSkill, 3);
    // Seen through the base type, so the comparison covers the catalogue fields the records share
    // with the rows and leaves out the effect values.
    const SkillData* rows[3] = {&skills().skill_01_data, &skills().skill_02_data, &skills().skill_03_data};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*rows[i], skills().listSkillsData[static_cast<size_t>(i)]);
        EXPECT_FALSE(rows[i]->SkillName.empty());
        EXPECT_GT(rows[i]->TimeCountdown, 0.0f);
    }
    // The level-2 skill lesson needs the mine by then.
    EXPECT_LE(skills().skill_01_data.UnlockAtLevel, 2);
    EXPECT_EQ(skills().GetSkillDataByID("04"), nullptr);
    // The lookup returns the address of the list's own element, not of a copy or of the effect
    // record.
    EXPECT_EQ(skills().GetSkillDataByID("02"), &skills().listSkillsData[1]);
}

TEST_F(SkillDataControllerTest, EffectValuesAfterUpgrades) {
    StartGame();
    struct Row {
        int n;
        float mineDamage, freezeTime, raridus, strikeDamage, range;
    };
    // Each upgrade adds 20 percent, and the result is rounded to one decimal from the base, not
    // step by step. For four upgrades the freeze time is 2 * 1.2^4 = 4.147, giving 4.1, whereas
    // growing the rounded 3.5 would give 4.2.
    const Row table[] = {
        {0, 500, 2, 25, 600, 40},         {1, 600, 2.4f, 30, 720, 48},
        {2, 720, 2.9f, 36, 864, 57.6f},   {3, 864, 3.5f, 43.2f, 1036.8f, 69.1f},
        {4, 1036.8f, 4.1f, 51.8f, 1244.2f, 82.9f},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.n);
        UseUpgrades(r.n, r.n, r.n);
        EXPECT_FLOAT_EQ(skills().skill_01_data.Damage, r.mineDamage);
        EXPECT_FLOAT_EQ(skills().skill_02_data.FreezeTime, r.freezeTime);
        EXPECT_FLOAT_EQ(skills().skill_02_data.Raridus, r.raridus);
        EXPECT_FLOAT_EQ(skills().skill_03_data.Damage, r.strikeDamage);
        EXPECT_FLOAT_EQ(skills().skill_03_data.Range, r.range);
    }
}

TEST_F(SkillDataControllerTest, GemPriceOfTheNextUpgrade) {
    StartGame();
    // The price is 10 * 1.7^n with the fraction cut: n = 2 gives 28.9, so 28. It is computed from
    // the base each time, since 28 * 1.7 would give 47 and not the expected 49.
    const int prices[] = {10, 17, 28, 49, 83, 141, 241, 410, 697, 1185, 2015, 3427, 5826, 9904, 16837};
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE(n);
        UseUpgrades(0, n, 0);
        EXPECT_EQ(skills().GetGemRequireUpgrade("02"), prices[n]);
    }
    // The second skill now has 14 upgrades, and the first still costs its starting price because
    // counts are kept per skill.
    EXPECT_EQ(skills().GetGemRequireUpgrade("01"), 10);
    // An unknown identifier counts as never upgraded.
    EXPECT_EQ(skills().GetUpgradeSkillByID("07"), 0);
}

TEST_F(SkillDataControllerTest, BuyingUpgradesTakesTheShownPriceSavesAndLeavesTheOtherSkillsAlone) {
    StartGame();
    stats().Gem(200);
    const float mine = skills().skill_01_data.Damage, strike = skills().skill_03_data.Damage;
    for (int i = 0; i < 3; ++i) skills().doUpgradeSkill("02");
    // Each purchase is charged at the price of its own step, 10, 17 and 28, which leaves 145 gems.
    EXPECT_EQ(stats().Gem(), 200 - (10 + 17 + 28));
    EXPECT_EQ(skills().GetUpgradeSkillByID("02"), 3);
    EXPECT_FLOAT_EQ(skills().skill_02_data.FreezeTime, 3.5f);
    EXPECT_FLOAT_EQ(skills().skill_02_data.Raridus, 43.2f);
    EXPECT_EQ(skills().GetGemRequireUpgrade("02"), 49);
    EXPECT_FLOAT_EQ(skills().skill_01_data.Damage, mine);
    EXPECT_FLOAT_EQ(skills().skill_03_data.Damage, strike);
    EXPECT_EQ(skills().GetGemRequireUpgrade("01"), 10);
    EXPECT_EQ(skills().GetGemRequireUpgrade("03"), 10);

    // The count is saved: a new run reads it back.
    Restart(60);
    EXPECT_EQ(skills().GetUpgradeSkillByID("02"), 3);
    EXPECT_FLOAT_EQ(skills().skill_02_data.Raridus, 43.2f);
}

TEST_F(SkillDataControllerTest, UnlocksFollowTheFurthestLevelWon) {
    StartGame();
    // UnlockAtLevel 2, 6, 12 in the shipped catalogue.
    struct Case {
        int lastLevel;
        size_t available;
        const char* notice;  // the notice for the level just opened; "" for none
    };
    // Level lastLevel + 1 is the one just opened. With 5 won, level 6 opens and brings the second
    // skill; with 4 won, level 5 brings nothing new, though the first skill remains available.
    const Case cases[] = {{0, 0, ""}, {1, 1, "01-"}, {4, 1, ""}, {5, 2, "02-"}, {11, 3, "03-"}, {30, 3, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lastLevel);
        Master::LevelData.Get()->lastLevel = k.lastLevel;
        // Setting lastLevel does not refresh the list. Reloading must replace its contents,
        // because the same controller goes through every case and appended skills would add up.
        skills().LoadSkillsAvaiable();
        EXPECT_EQ(skills().listSkillsAvaiable.size(), k.available);
        auto rows = skills().GetUnlockSkillAtLevel(k.lastLevel + 1);
        EXPECT_EQ(rows.has_value(), *k.notice != '\0');
        if (rows) {
            EXPECT_EQ(SkillDataController::UnlockNoticeText(*rows), k.notice);
        }
        int ran = 0;
        skills().CheckSkillUnlock([&] { ++ran; });
        // The action runs exactly once before the call returns, in the cases with a new skill as
        // well as in those without.
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(SkillDataControllerTest, ASecondControllerGoesAndTheFirstKeepsTheSlot) {
    StartGame();
    SkillDataController* first = Master::SkillData.Get();
    // The reference reads null once its object is destroyed, so the last check shows that the
    // second controller takes its whole object with it, not just itself.
    kv::Ref<kv::GameObject> other(world().CreateObject("Other"));
    other->AddComponent<SkillDataController>();
    Step();
    EXPECT_EQ(Master::SkillData.Get(), first);
    EXPECT_EQ(other.Get(), nullptr);
}

}  // namespace
