// The battle items: a data holder whose quantities come from the store once, when it is
// created; nothing the game does writes them.
#include "progression/item_data_controller.hpp"

#include <gtest/gtest.h>

#include "core/pref_keys.hpp"
#include "engine/scene/world.hpp"
#include "progression_fixture.hpp"

namespace {

class ItemDataControllerTest : public progression_test::ProgressionFixture {};

TEST_F(ItemDataControllerTest, QuantitiesAreReadOnceAndNeverWritten) {
    AddScene("Empty", "");
    Boot();
    prefs().SetInt(PrefKeys::ItemQuantity(RecoverHealth().ID), 3);
    prefs().SetInt(PrefKeys::ItemQuantity(FireBall().ID), -2);
    ASSERT_TRUE(LoadScene("Empty"));
    Step();
    ItemDataController* items = world().FindObjectOfType<ItemDataController>(true);
    ASSERT_NE(items, nullptr) << "the registry template carries the items";

    // Three distinct items, each keyed by its own identifier.
    EXPECT_NE(items->recoverHealth.ID, items->freeze.ID);
    EXPECT_NE(items->freeze.ID, items->fireBall.ID);
    EXPECT_EQ(items->recoverHealth.Quantity(), 3);
    EXPECT_EQ(items->freeze.Quantity(), 0) << "nothing stored reads 0";
    EXPECT_EQ(items->fireBall.Quantity(), -2);
    EXPECT_EQ(items->recoverHealth.HealthRecover, 100);
    EXPECT_EQ(items->freeze.TimeEffect, 5);
    EXPECT_EQ(items->fireBall.Damage, 10000);

    items->recoverHealth.Quantity(9);
    items->SetQuantity();
    prefs().SetInt(PrefKeys::ItemQuantity(items->freeze.ID), 7);
    EXPECT_EQ(items->recoverHealth.Quantity(), 3);
    EXPECT_EQ(items->freeze.Quantity(), 0) << "read once, at creation";
    EXPECT_EQ(prefs().GetInt(PrefKeys::ItemQuantity(items->recoverHealth.ID), 0), 3);
}

}  // namespace
