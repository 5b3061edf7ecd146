// The shipped levels press harder stage by stage: from the third stage on enemies come faster into
// each lane (the last stages lean on that pressure once the middle stages' heavy types have left
// the mix), and the campaign ends on its biggest battle.
#include <string>
#include <vector>

#include "battle/level_data_collection.hpp"
#include "battle/background_controller.hpp"
#include "engine/resources/resources.hpp"
#include "support/game_fixture.hpp"

namespace {

// Enemies per lane per second of scripted waiting (a wait of 0 or less is one frame: counted 0).
double LaneRate(const LevelData& level) {
    size_t enemies = 0;
    double seconds = 0.0;
    for (const Waves& wave : level.ListWaves)
        for (const Sequences& s : wave.ListSequences) {
            enemies += s.ListEnemyAtSequence.size();
            if (s.Time > 0.0f) seconds += s.Time;
        }
    if (seconds <= 0.0 || level.NumberOfLanes <= 0) return 0.0;
    return static_cast<double>(enemies) / (seconds * level.NumberOfLanes);
}

size_t EnemiesIn(const LevelData& level) {
    size_t n = 0;
    for (const Waves& wave : level.ListWaves)
        for (const Sequences& s : wave.ListSequences) n += s.ListEnemyAtSequence.size();
    return n;
}

TEST(ShippedLevelPressure, EachStageFromTheThirdSendsEnemiesFasterAndTheLastLevelIsTheBiggest) {
    kv::Resources resources{kv::Resources::DefaultRoots()};
    kv::SourceError error;
    auto levels = LevelDataCollection::Load(resources, &error);
    ASSERT_TRUE(levels.has_value()) << error.Message();
    const auto& list = levels->ListLevelData;
    ASSERT_EQ(list.size(), 56u);

    // Stage means by the battle backgrounds; the first two stages still widen the field, so their
    // rate per lane falls while lanes are added and is not compared.
    std::vector<double> sum(9, 0.0);
    std::vector<int> count(9, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        const int stage = BackgroundController::GetBackgroundIndex(static_cast<int>(i) + 1);
        ASSERT_GE(stage, 1);
        ASSERT_LE(stage, 8);
        sum[stage] += LaneRate(list[i]);
        ++count[stage];
    }
    for (int stage = 4; stage <= 8; ++stage) {
        ASSERT_GT(count[stage], 0) << stage;
        EXPECT_GT(sum[stage] / count[stage], sum[stage - 1] / count[stage - 1]) << "stage " << stage;
    }

    const size_t last = EnemiesIn(list.back());
    for (size_t i = 0; i + 1 < list.size(); ++i) EXPECT_LT(EnemiesIn(list[i]), last) << "level " << i + 1;
}

}  // namespace
