// The quest tracker: step growth of requirements and rewards, counters fed by value, the stored
// values taken however absurd, the catalogue's faults, and the wallet's and level map's feeds.
#include "progression/quest_data_controller.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "progression/quest_data_collection.hpp"
#include "progression_fixture.hpp"
#include "support/quest_rows.hpp"

namespace {

using progression_test::ProgressionFixture;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A quest row with stored-progress fields, which the catalogue ignores.
std::string QuestRow(const std::string& id, int value, float requirePercent, int star, int gem,
                     float rewardPercent) {
    return korvane_test::QuestRow(id, value, requirePercent, star, gem, rewardPercent,
                                  "<CurrentProgressValue>77</CurrentProgressValue><CurrentStep>9</CurrentStep>");
}

std::string Catalogue(const std::string& rows) {
    return "<QuestDataCollection><Quests>" + rows + "</Quests></QuestDataCollection>";
}

class QuestDataControllerTest : public ProgressionFixture {
  protected:
    // The game on a catalogue of one quest "T": 100 needed, +5 % a step; 40 stars and 4 gems,
    // +50 % a step. The stored values are written before the game starts.
    void StartWith(const std::vector<std::pair<std::string, int>>& stored = {}) {
        AddResource("Data/Quests/QuestData.xml", Catalogue(QuestRow("T", 100, 5, 40, 4, 50)));
        AddScene("Empty", "");
        Master::ResetStatics();
        Boot();
        for (const auto& [key, value] : stored) prefs().SetInt(key, value);
        ASSERT_TRUE(LoadScene("Empty"));
        Step();
        ASSERT_NE(Master::QuestData.Get(), nullptr);
    }
    QuestDataController& quests() { return *Master::QuestData.Get(); }
    QuestData Quest(const std::string& id = "T") {
        quests().LoadQuestData();
        auto q = quests().GetQuestDataByID(id);
        EXPECT_TRUE(q.has_value()) << id;
        return q.value_or(QuestData{});
    }
};

// 100 grows to 105 and then to 110 (110.25 rounds to 110.2, truncated); the rewards grow by
// their own percentage. The file's counter and step are replaced by the stored ones.
TEST_F(QuestDataControllerTest, EachStepAsksAndPaysMoreByItsPercentage) {
    struct Case {
        int step;
        int requirement, star, gem;
    };
    for (const Case& c :
         {Case{0, 100, 40, 4}, Case{1, 105, 60, 6}, Case{2, 110, 90, 9}, Case{3, 115, 135, 13}}) {
        StartWith(
            {{PrefKeys::CurrentStepQuest("T"), c.step}, {PrefKeys::CurrentProgressValueQuest("T"), 12}});
        const QuestData q = Quest();
        EXPECT_EQ(q.RequireValue.Value, c.requirement) << "step " << c.step;
        EXPECT_EQ(q.Reward.Star, c.star) << "step " << c.step;
        EXPECT_EQ(q.Reward.Gem, c.gem) << "step " << c.step;
        EXPECT_EQ(q.CurrentStep, c.step);
        EXPECT_EQ(q.CurrentProgressValue, 12);
    }
}

TEST_F(QuestDataControllerTest, CopiesHandedOutKeepTheirValuesAcrossReloads) {
    StartWith();
    const QuestData before = Quest();
    quests().IncreaseStep("T");
    EXPECT_EQ(Quest().RequireValue.Value, 105);
    EXPECT_EQ(before.RequireValue.Value, 100);
    EXPECT_EQ(before.CurrentStep, 0);
}

// A report adds what it says, but always at least 1; the "below the requirement" rule only
// holds when a caller does not allow more, and an unknown quest still gets its counter.
TEST_F(QuestDataControllerTest, ReportsAddTheirValueAndAtLeastOne) {
    StartWith();
    struct Case {
        int start, value;
        bool allow;
        int expected;
    };
    for (const Case& c :
         {Case{0, 0, true, 1}, Case{0, 1, true, 1}, Case{5, 3, true, 8}, Case{5, -40, true, 6},
          Case{99, 7, false, 106}, Case{100, 7, false, 100}, Case{250, 1, true, 251},
          Case{INT_MAX - 1, 5, true, INT_MAX}, Case{INT_MIN, -1, true, INT_MIN + 1}}) {
        quests().SetProgressValue("T", c.start);
        quests().IncreaseProgressValue("T", c.value, c.allow);
        EXPECT_EQ(quests().GetCurrentProgressValue("T"), c.expected)
            << c.start << " + " << c.value << (c.allow ? " allowed" : " capped");
    }
    quests().IncreaseProgressValue("NotAQuest", 4, false);
    EXPECT_EQ(prefs().GetInt(PrefKeys::CurrentProgressValueQuest("NotAQuest"), -1), 4);
    EXPECT_TRUE(prefs().saveRequested());
}

// Counters and steps in the store may be anything (hand-edited, damaged): the quest still loads
// with a sensible requirement and reward, at once, and a step at the top of the range stays there.
TEST_F(QuestDataControllerTest, AbsurdStoredStepsLoadWithoutOverflow) {
    struct Case {
        int step;
        int requirement, star;
    };
    for (const Case& c : {Case{-5, 100, 40}, Case{1000, INT_MAX, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}}) {
        StartWith({{PrefKeys::CurrentStepQuest("T"), c.step}});
        const QuestData q = Quest();
        EXPECT_EQ(q.RequireValue.Value, c.requirement) << "step " << c.step;
        EXPECT_EQ(q.Reward.Star, c.star) << "step " << c.step;
        quests().IncreaseStep("T");
        EXPECT_GE(quests().GetCurrentStep("T"), c.step) << "a step never wraps round";
    }
    // A growth too small to move the value at all ends as soon as it stands still.
    EXPECT_EQ(QuestDataController::GrownValue(10, INT_MAX, 1e-7f), 10);
    EXPECT_EQ(QuestDataController::GrownValue(0, INT_MAX, 50), 0);
}

TEST_F(QuestDataControllerTest, AQuestIsCompleteOnceItsCounterMeetsTheCurrentStep) {
    StartWith();
    quests().SetProgressValue("T", 99);
    EXPECT_FALSE(quests().isHaveQuestComplete());
    quests().SetProgressValue("T", 100);
    EXPECT_TRUE(quests().isHaveQuestComplete());
    quests().IncreaseStep("T");
    EXPECT_FALSE(quests().isHaveQuestComplete()) << "step 1 needs 105";
}

// The wallet reports earnings and spending, the level map the furthest level won, and the
// first frame the stars held over the levels won.
TEST_F(QuestDataControllerTest, TheWalletAndTheLevelMapFeedTheirQuests) {
    StartWith({{PrefKeys::LastLevel, 3},
               {PrefKeys::StarAtLevel(1), 3},
               {PrefKeys::StarAtLevel(2), 2},
               {PrefKeys::StarAtLevel(3), 1},
               {PrefKeys::StarAtLevel(4), 3}});
    EXPECT_EQ(quests().GetCurrentProgressValue("06"), 6) << "levels 1..3 only";

    StatsController& wallet = stats();
    wallet.Gem(30);
    wallet.Gem(10);  // spending reports nothing
    wallet.Gem(11);
    wallet.Star(wallet.Star() + 250);
    wallet.Energy(15);
    wallet.Energy(14);
    wallet.Energy(-1);  // the whole decrease, before the clamp
    EXPECT_EQ(quests().GetCurrentProgressValue("08"), 31);
    EXPECT_EQ(quests().GetCurrentProgressValue("09"), 250);
    EXPECT_EQ(quests().GetCurrentProgressValue("10"), 16);

    LevelDataController& levels = *Master::LevelData.Get();
    levels.SetLastLevel(5);
    EXPECT_EQ(quests().GetCurrentProgressValue("02"), 5);
    quests().SetProgressValue("02", 42);
    levels.SetLastLevel(4);  // not beyond: the quest is left alone
    EXPECT_EQ(quests().GetCurrentProgressValue("02"), 42);
}

// A damaged "LastLevel" far beyond the catalogue: the stars held count the catalogue's levels
// and the start goes on.
TEST_F(QuestDataControllerTest, TheStarsHeldStopAtTheCataloguesLastLevel) {
    StartWith({{PrefKeys::LastLevel, INT_MAX}, {PrefKeys::StarAtLevel(1), 3}, {PrefKeys::StarAtLevel(2), 1}});
    const int total = Master::LevelData->totalLevel;
    ASSERT_GT(total, 2);
    EXPECT_EQ(quests().GetCurrentProgressValue("06"), 4);
}

TEST_F(QuestDataControllerTest, TheStarsHeldAreTakenAgainAfterEverySceneLoad) {
    StartWith({{PrefKeys::LastLevel, 2}, {PrefKeys::StarAtLevel(1), 3}});
    EXPECT_EQ(quests().GetCurrentProgressValue("06"), 3);
    Master::LevelData.Get()->SetStarAtLevel(2, 2);
    ASSERT_TRUE(LoadScene("Empty"));
    EXPECT_EQ(quests().GetCurrentProgressValue("06"), 5);
}

TEST_F(QuestDataControllerTest, TheDevelopmentWriterSavesAFileThatReadsBack) {
    StartWith();
    std::string log;
    kv::Log::SetCapture(&log);
    const std::string path = quests().Save(quests().questDataCollection);
    kv::Log::SetCapture(nullptr);
    EXPECT_EQ(path, (dataDir() / "Resources/Data/Quests/QuestData.xml").string());
    EXPECT_NE(log.find("Saved XML to " + path), std::string::npos) << log;
    kv::SourceError error;
    auto back = QuestDataCollection::Parse(ReadFile(path), path, &error);
    ASSERT_TRUE(back.has_value()) << error.Message();
    EXPECT_EQ(back->ListQuestData, quests().questDataCollection.ListQuestData);
}

// A catalogue the quest loop cannot run on is refused with the line of the fault.
TEST(QuestCatalogue, FaultsNameTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* reason;
    };
    const std::string ok = QuestRow("01", 10, 5, 1, 1, 5);
    const std::vector<Case> cases = {
        {"root", "<QuestList><Quests/></QuestList>", 1, "root element"},
        {"no list", "<QuestDataCollection>\n</QuestDataCollection>", 1, "needs a <Quests>"},
        {"unknown field",
         Catalogue("\n<Quest><QuestID>01</QuestID>\n<Reward><Stars>3</Stars></Reward></Quest>"), 3,
         "unknown element <Stars>"},
        {"not a number",
         Catalogue("\n<Quest><QuestID>01</QuestID>\n<RequireValue><Value>ten</Value></RequireValue></Quest>"),
         3, "Value"},
        {"no id", Catalogue("\n<Quest><RequireValue><Value>3</Value></RequireValue></Quest>"), 2,
         "<QuestID>"},
        {"twice", Catalogue(ok + "\n" + ok), 2, "listed twice"},
        {"requirement 0", Catalogue("\n" + QuestRow("01", 0, 5, 1, 1, 5)), 2, "at least 1"},
        {"shrinking", Catalogue("\n" + QuestRow("01", 10, -5, 1, 1, 5)), 2, "negative"},
        {"negative reward", Catalogue("\n" + QuestRow("01", 10, 5, -1, 1, 5)), 2, "negative"},
    };
    for (const Case& c : cases) {
        kv::SourceError error;
        EXPECT_FALSE(QuestDataCollection::Parse(c.text, "QuestData.xml", &error).has_value()) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.Message();
        EXPECT_NE(error.Message().find(c.reason), std::string::npos) << c.what << ": " << error.Message();
    }
}

// The shipped quests: the ten counters the game feeds, each step asking strictly more than the
// last for a long campaign's worth of claims, and the two quests that pay what they count never
// completing their next step by the payment alone.
TEST(QuestCatalogue, TheShippedQuestsGrowEveryStep) {
    kv::Resources resources{kv::Resources::DefaultRoots()};
    kv::SourceError error;
    auto shipped = QuestDataCollection::Load(resources, &error);
    ASSERT_TRUE(shipped.has_value()) << error.Message();
    std::vector<std::string> ids;
    for (const QuestData& q : shipped->ListQuestData) {
        ids.push_back(q.QuestID);
        EXPECT_FALSE(q.QuestName.empty()) << q.QuestID;
        for (int step = 0; step < 40; ++step) {
            const int now = QuestDataController::GrownValue(q.RequireValue.Value, step,
                                                            q.RequireValue.PercentIncreasePerStep);
            const int next = QuestDataController::GrownValue(q.RequireValue.Value, step + 1,
                                                             q.RequireValue.PercentIncreasePerStep);
            ASSERT_GT(next, now) << "quest " << q.QuestID << " step " << step;
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}));
    for (const auto& [id, paid] : {std::pair{"08", &Reward::Gem}, std::pair{"09", &Reward::Star}}) {
        const QuestData* q = nullptr;
        for (const QuestData& row : shipped->ListQuestData)
            if (row.QuestID == id) q = &row;
        ASSERT_NE(q, nullptr) << id;
        for (int step = 0; step < 40; ++step) {
            const int need = QuestDataController::GrownValue(q->RequireValue.Value, step,
                                                             q->RequireValue.PercentIncreasePerStep);
            const int next = QuestDataController::GrownValue(q->RequireValue.Value, step + 1,
                                                             q->RequireValue.PercentIncreasePerStep);
            const int pays =
                QuestDataController::GrownValue(q->Reward.*paid, step, q->Reward.PercentIncreasePerStep);
            EXPECT_LT(need + pays, next) << "quest " << id << " step " << step;
        }
    }
}

}  // namespace
