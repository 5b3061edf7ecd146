// The battle HUD's boost indicator follows the boost in the store: hidden without one, the
// factor picture and the countdown while one runs, and the button no longer taking taps.
#include <gtest/gtest.h>

#include "battle_screens_fixture.hpp"
#include "core/pref_keys.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/time/wall_clock.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/boost_exp_indicator.hpp"

namespace battle_screens_test {
namespace {

using battle_test::SequenceRow;

class BoostIndicator : public BattleScreensFixture {
  protected:
    // A battle whose only sequence comes long after the start; `boostSeconds` of boost left
    // (none when 0) at the start.
    void Start(int boostType, int64_t boostSeconds) {
        WriteScreens({{1, 3, 5, 5, 150, {{SequenceRow{1000, {{"01", 1}}}}}}});
        StartBattle(1, GameDifficult::Normal, [&] {
            if (boostSeconds <= 0) return;
            prefs().SetInt(PrefKeys::BoostEXPType, boostType);
            prefs().SetString(PrefKeys::BoostEXPDateTimeEnd, kv::WallClock::Format(world().clock().Now() + boostSeconds));
        });
        Run(1.1);
    }
};

TEST_F(BoostIndicator, NoBoostHidesTheButton) {
    Start(0, 0);
    EXPECT_FALSE(BoostEXPIndicator::Current().isBoosting);
    ASSERT_TRUE(hud().boostEXPButton);
    EXPECT_FALSE(hud().boostEXPButton->activeSelf());
}

TEST_F(BoostIndicator, ARunningBoostShowsItsFactorAndCountdown) {
    Start(2, 5 * 3600 + 3 * 60 + 11);
    const BoostEXPIndicator::State state = BoostEXPIndicator::Current();
    EXPECT_TRUE(state.isBoosting);
    EXPECT_EQ(state.boostType, 2);
    ASSERT_TRUE(hud().timeRemainingBoostingEXP);
    EXPECT_TRUE(hud().timeRemainingBoostingEXP->activeSelf());
    // Two seconds of the boost have gone by the second refresh.
    Run(1.0);
    EXPECT_EQ(hud().timeCountdownBoostingEXP->text(), "5:3:9");
    EXPECT_EQ(hud().expBoostIcon->texture(), "Textures/UI/x3EXP");
    auto* collider = hud().boostEXPButton->GetComponent<kv::Collider2D>();
    EXPECT_TRUE(!collider || !collider->enabled());
}

}  // namespace
}  // namespace battle_screens_test
