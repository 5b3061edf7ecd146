// Claiming a quest through the real executable, by the script testers use
// (tests/data/scripts/quest_claim.txt): from a store where quest 01 is complete, the
// headquarters' Quest button opens the list and a tap on the row pays its step exactly once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/korvane_process.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/prefs_format.hpp"
#include "engine/resources/resources.hpp"
#include "progression/quest_data_collection.hpp"
#include "progression/quest_data_controller.hpp"

namespace {

using namespace korvane_test;

class QuestClaim : public KorvaneProcessTest {};

std::optional<int> Int(const kv::PrefMap& m, const std::string& key) {
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return std::nullopt;
}

TEST_F(QuestClaim, ACompleteRowPaysItsStepOnceFromTheHeadquarters) {
    kv::Resources resources{kv::Resources::DefaultRoots()};
    kv::SourceError error;
    const auto catalogue = QuestDataCollection::Load(resources, &error);
    ASSERT_TRUE(catalogue.has_value()) << error.Message();
    const QuestData& kills = catalogue->ListQuestData.at(0);
    ASSERT_EQ(kills.QuestID, "01");
    const int need = kills.RequireValue.Value;
    ASSERT_LT(need, QuestDataController::GrownValue(need, 1, kills.RequireValue.PercentIncreasePerStep))
        << "the second tap must find the next step unmet";

    // Exactly the first step's requirement; no lesson left to take the screen.
    std::string store = "i " + PrefKeys::CurrentProgressValueQuest("01") + " " + std::to_string(need) + "\n" +
                        "i Gem 3\ni Star 20\ns lastTimeInGame 2026-03-01 09:59:00\n";
    for (int i = 0; i <= 12; ++i) store += "i " + PrefKeys::isTutorialDone(i) + " 1\n";
    WriteText(dir() / "data" / "prefs.txt", store);

    const ProcessResult r = Korvane("--seed 1 --scene Menu --input-script " + std::string(KORVANE_TEST_DATA) +
                                    "/scripts/quest_claim.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const kv::PrefsFormat::Parsed after = kv::PrefsFormat::Parse(Prefs());
    ASSERT_TRUE(after.problems.empty()) << Prefs();
    EXPECT_EQ(Int(after.entries, "Star"), 20 + kills.Reward.Star) << Prefs();
    EXPECT_EQ(Int(after.entries, "Gem"), 3 + kills.Reward.Gem) << Prefs();
    EXPECT_EQ(Int(after.entries, PrefKeys::CurrentStepQuest("01")), 1) << Prefs();
    EXPECT_EQ(Int(after.entries, PrefKeys::CurrentProgressValueQuest("01")), need)
        << "a claim keeps the counter";
}

}  // namespace
