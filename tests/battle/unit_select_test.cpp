// The unit cards of the battle bar, driven through the real touch dispatcher by scripted drags:
// affordability, placement and payment, the countdown, drops that place nothing, locked and
// blocked cards; and the level button.
#include "battle/unit_select.hpp"

#include <string>
#include <vector>

#include "battle/button_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/touch_controller.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/label.hpp"
#include "unit_battle_fixture.hpp"

namespace {

using unit_battle::kCountdown;
using unit_battle::kPrice;

// Starts a battle for each test and keeps two of its cards: 01, which the tests drag and place,
// and 02, which is locked. The tests set the gold or a flag on the battle, let some frames run so
// that the cards refresh, play a scripted touch, then read the result from the card, the battle
// and the lanes.
class UnitSelectTest : public unit_battle::UnitBattleFixture {
  protected:
    void SetUp() override {
        UnitBattleFixture::SetUp();
        StartBattle();
        card = Card("01");
        locked = Card("02");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(locked, nullptr);
    }

    // Presses on the card, drags to `to` over 20 frames and releases there.
    void DragFromCard(UnitSelect* from, kv::Vec2 to) {
        const kv::Vec2 start = ScreenOf(from->gameObject());
        script().Drag({start, to}, 20);
        RunScript();
    }
    // Looks at the first child only, so it suits a test with a single unit. Null when there is no
    // unit or that child has no UnitController.
    UnitController* PlacedUnit() const {
        const auto& units = battle->unitsRoot->children();
        return units.empty() ? nullptr : units.front()->GetComponent<UnitController>();
    }
    // Sprites and widgets share no colour accessor here, so both types are tried. Anything else,
    // null included, gives Clear, which fails a comparison with White instead of crashing.
    static kv::Color Tint(const kv::Ref<kv::Component>& c) {
        if (auto* r = dynamic_cast<kv::SpriteRenderer*>(c.Get())) return r->color();
        if (auto* w = dynamic_cast<kv::Widget*>(c.Get())) return w->color();
        return kv::Color::Clear();
    }

    UnitSelect* card = nullptr;
    UnitSelect* locked = nullptr;
};

TEST_F(UnitSelectTest, TheCardShowsItsUnitAndPrice) {
    EXPECT_EQ(dynamic_cast<kv::SpriteRenderer*>(card->iconSprite.Get())->sprite(),
              "Textures/Characters/Units/Unit_01/Icon");
    EXPECT_EQ(card->priceLabel->text(), std::to_string(kPrice));
    EXPECT_TRUE(card->priceRoot->activeSelf());
    EXPECT_FALSE(card->countdown->gameObject()->activeSelf());
    EXPECT_FALSE(card->blockByZombie->activeSelf());
    EXPECT_EQ(card->pf_unit.name(), "Characters/Units/Unit_01");
}

TEST_F(UnitSelectTest, AffordabilityFollowsTheGoldWithinAFifthOfASecond) {
    struct Case {
        int gold;
        bool usable;
        kv::Color tint, price;
    };
    // The expected state flips from each case to the next, so a card that stopped refreshing
    // cannot pass on what the previous case left.
    const Case cases[] = {
        {kPrice - 1, false, UnitSelect::kUnaffordableTint, UnitSelect::kPriceTooDear},
        {kPrice, true, kv::Color::White(), UnitSelect::kPriceAffordable},
        {0, false, UnitSelect::kUnaffordableTint, UnitSelect::kPriceTooDear},
        {kPrice * 4, true, kv::Color::White(), UnitSelect::kPriceAffordable},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gold);
        battle->gold = k.gold;
        Run(0.2f);
        EXPECT_EQ(card->isCanSelect, k.usable);
        // With an empty list the loop below would check nothing and still pass.
        ASSERT_FALSE(card->listSprite.empty());
        for (const auto& sprite : card->listSprite) EXPECT_EQ(Tint(sprite), k.tint);
        EXPECT_EQ(card->priceLabel->color(), k.price);
    }
}

TEST_F(UnitSelectTest, GoldExactlyThePricePlacesTheUnitAndLeavesNothing) {
    battle->gold = kPrice;
    // A little longer than the 0.2 s within which a card follows the gold, so isCanSelect is up to
    // date before the press.
    Run(0.25f);
    ASSERT_TRUE(card->isCanSelect);
    const kv::Vec2 start = ScreenOf(card->gameObject());
    // The press is left without a release so that the unit can be examined while it is still held.
    script().Press(start);
    Step(2);
    // Made under the finger through the battle camera, not yet placed.
    ASSERT_EQ(UnitCount(), 1u);
    UnitController* u = PlacedUnit();
    const kv::Vec2 under = battle->camera->ScreenToWorld(start);
    EXPECT_NEAR(u->transform().position().x, under.x, 1e-4f);
    EXPECT_NEAR(u->transform().position().y, under.y, 1e-4f);
    EXPECT_TRUE(Position(2, 3)->activeSelf());  // free positions are shown

    // Carries on the touch that is still down from the press above; the release at the end is what
    // places the unit.
    script().MoveAlong({start, ScreenOfPosition(2, 3)}, 20).Release();
    RunScript();
    // Still one: the held unit itself is placed, not a second one made at the drop, which is why
    // `u` stays good for the checks below.
    ASSERT_EQ(UnitCount(), 1u);
    EXPECT_EQ(battle->gold, 0);
    EXPECT_TRUE(u->status.IsActive);
    EXPECT_EQ(u->status.CurrentLane, 2);
    EXPECT_EQ(lanes->GetUnitAtPosition(Position(2, 3)), u->gameObject());
    // The lanes answer by position and by lane and tag; a placed unit has to turn up in both, and
    // just once.
    const std::vector<kv::GameObject*> inLane = lanes->GetCharactersInLaneByTag(2, "Unit");
    ASSERT_EQ(inLane.size(), 1u);
    EXPECT_EQ(inLane[0], u->gameObject());
    EXPECT_TRUE(card->isCountingdown);
    EXPECT_TRUE(card->countdown->gameObject()->activeSelf());
    EXPECT_FALSE(card->isSelected);
    EXPECT_FALSE(Position(1, 1)->activeSelf());  // the positions are hidden again
    // It slides onto the position in 0.3 s.
    Run(0.35f);
    const kv::Vec3 at = Position(2, 3)->transform().position();
    EXPECT_NEAR(u->transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(u->transform().position().y, at.y, 1e-4f);
}

TEST_F(UnitSelectTest, TheCountdownBlocksTheCardAndFreesItWithinAFifthOfASecondOfItsEnd) {
    // With the effects service the countdown ends when its dial has emptied, which takes at
    // least half the countdown time; without it, after the countdown time.
    struct Case {
        bool withEffects;
        float earliest;
    };
    for (Case k : {Case{true, kCountdown * 0.5f}, Case{false, kCountdown}}) {
        SCOPED_TRACE(k.withEffects ? "with effects" : "without effects");
        // Whatever the registry template carries.
        if (k.withEffects && !Master::Effect.Get())
            world().CreateObject("Effects")->AddComponent<EffectController>();
        if (!k.withEffects && Master::Effect.Get())
            world().Destroy(static_cast<kv::Object*>(Master::Effect.Get()));
        // One frame for the added or destroyed controller to take effect before Master::Effect is
        // checked.
        Step();
        ASSERT_EQ(Master::Effect.Get() != nullptr, k.withEffects);
        // After paying once, twice the price is left, so only the countdown can hold the card
        // back.
        battle->gold = kPrice * 3;
        Run(0.25f);
        ASSERT_TRUE(card->isCanSelect);
        const size_t units = UnitCount();
        // The unit of the first pass still stands on position 1, and a drop on an occupied
        // position would place nothing, so the second pass uses position 2.
        DragFromCard(card, ScreenOfPosition(1, k.withEffects ? 1 : 2));
        ASSERT_EQ(UnitCount(), units + 1);
        ASSERT_TRUE(card->isCountingdown);
        int frames = 0;
        Run(0.25f);
        // 0.25 s at 60 frames a second is 15 frames; the tap below is counted as 3 more.
        frames += 15;
        EXPECT_FALSE(card->isCanSelect);
        // A press during the countdown makes nothing.
        script().Tap(ScreenOf(card->gameObject()));
        RunScript();
        frames += 3;
        EXPECT_EQ(UnitCount(), units + 1);
        // Stays -1 if the countdown is never seen to end, which then fails the lower bound below.
        int ended = -1;
        // The limit of 600 frames, 10 s, turns a card that never comes free into a failed check
        // instead of an endless loop.
        while (!card->isCanSelect && frames < 600) {
            Step();
            ++frames;
            if (ended < 0 && !card->isCountingdown) ended = frames;
        }
        // Counted from the frame after the release.
        EXPECT_GE(ended, static_cast<int>(k.earliest * 60) - 1);
        EXPECT_LE(ended, static_cast<int>(kCountdown * 60) + 1);
        // The card may lag the end of the countdown by one refresh, 0.2 s or 12 frames, with one
        // frame of slack.
        EXPECT_LE(frames - ended, 12 + 1);
        EXPECT_FALSE(card->countdown->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(dynamic_cast<kv::ImageWidget*>(card->countdown.Get())->fillAmount(), 1.0f);
    }
    // And it places again.
    DragFromCard(card, ScreenOfPosition(1, 3));
    // Two units from the passes above and this one. The second pass reset the gold to three
    // prices; its own unit and this one leave one price.
    EXPECT_EQ(UnitCount(), 3u);
    EXPECT_EQ(battle->gold, kPrice);
}

TEST_F(UnitSelectTest, AReleaseOverNoFreePositionThrowsTheUnitAway) {
    battle->gold = kPrice * 3;
    Run(0.25f);
    // This drop succeeds, so that position (3, 5) is occupied for the last case.
    DragFromCard(card, ScreenOfPosition(3, 5));
    ASSERT_EQ(UnitCount(), 1u);
    // Waits out the countdown of that placement plus a refresh; otherwise the card would refuse
    // the drags below and the cases would pass without a unit ever being held.
    Run(kCountdown + 0.3f);
    const int gold = battle->gold;
    struct Case {
        const char* what;
        kv::Vec2 to;
    };
    const Case cases[] = {
        {"over the card itself", ScreenOf(card->gameObject())},
        {"over the open field", {1100, 100}},
        {"over an occupied position", ScreenOfPosition(3, 5)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DragFromCard(card, k.to);
        EXPECT_EQ(UnitCount(), 1u);
        EXPECT_EQ(battle->gold, gold);
        EXPECT_FALSE(card->isCountingdown);
        EXPECT_FALSE(card->isSelected);
        EXPECT_FALSE(Position(1, 1)->activeSelf());
        Run(0.25f);
        // A unit thrown away starts no countdown, so the card is ready for the next case.
        EXPECT_TRUE(card->isCanSelect);
    }
}

TEST_F(UnitSelectTest, OverTwoOverlappingPositionsTheUnitTakesOneAndIsPaidOnce) {
    // Puts both positions under one release point. Paying once per position hit would leave one
    // price instead of two.
    Position(1, 2)->transform().SetPosition(Position(1, 1)->transform().position());
    battle->gold = kPrice * 3;
    Run(0.25f);
    DragFromCard(card, ScreenOfPosition(1, 1));
    ASSERT_EQ(UnitCount(), 1u);
    EXPECT_EQ(battle->gold, kPrice * 2);
    EXPECT_EQ(lanes->GetCharactersInLaneByTag(1, "Unit").size(), 1u);
    // Either position may win; the sum only demands that exactly one of them is taken.
    const int occupied = (lanes->GetUnitAtPosition(Position(1, 1)) != nullptr) +
                         (lanes->GetUnitAtPosition(Position(1, 2)) != nullptr);
    EXPECT_EQ(occupied, 1);
}

TEST_F(UnitSelectTest, ALockedCardShowsTheLockAndIgnoresTouches) {
    const auto* icon = dynamic_cast<kv::SpriteRenderer*>(locked->iconSprite.Get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite(), UnitSelect::kLockIcon);
    EXPECT_FLOAT_EQ(icon->color().a, 0.7f);
    EXPECT_FALSE(locked->priceRoot->activeSelf());
    EXPECT_EQ(icon->gameObject()->GetComponent<kv::Button>(), nullptr);
    EXPECT_NE(card->iconSprite->gameObject()->GetComponent<kv::Button>(), nullptr);

    // Far more than the price, so lack of gold cannot be what keeps the card shut.
    battle->gold = kPrice * 100;
    Run(0.25f);
    EXPECT_FALSE(locked->isCanSelect);
    EXPECT_FLOAT_EQ(icon->color().a, 0.7f);  // the refresh leaves a locked card's look alone
    DragFromCard(locked, ScreenOfPosition(1, 1));
    EXPECT_EQ(UnitCount(), 0u);
    EXPECT_EQ(battle->gold, kPrice * 100);
    // Its handlers were never registered.
    TouchController* touch = Master::Touch.Get();
    EXPECT_FALSE(touch->TouchUpEvents.Contains(kv::Handler::Make(locked, "OnTouchUp")));
    // The same lookup finds the open card's handler, which shows that the miss for the locked card
    // is not just a handler that never compares equal.
    EXPECT_TRUE(touch->TouchUpEvents.Contains(kv::Handler::Make(card, "OnTouchUp")));
}

TEST_F(UnitSelectTest, AJammingEnemyOrABattleNotYetStartedBlocksTheCard) {
    battle->gold = kPrice * 3;
    battle->isBlockUnitSelectByEnemy = true;
    Run(0.25f);
    EXPECT_TRUE(card->blockByZombie->activeSelf());
    EXPECT_FALSE(card->isCanSelect);
    DragFromCard(card, ScreenOfPosition(1, 1));
    EXPECT_EQ(UnitCount(), 0u);

    battle->isBlockUnitSelectByEnemy = false;
    Run(0.25f);
    EXPECT_FALSE(card->blockByZombie->activeSelf());
    EXPECT_TRUE(card->isCanSelect);
    // Gold and jamming both allow the card at this point, so only the cleared battle flags can
    // stop the next drag.
    Master::ResetBattleFlags();
    DragFromCard(card, ScreenOfPosition(1, 1));
    EXPECT_EQ(UnitCount(), 0u);
    Master::SetGameStarted();
    DragFromCard(card, ScreenOfPosition(1, 1));
    EXPECT_EQ(UnitCount(), 1u);
}

TEST_F(UnitSelectTest, TheLaneComesFromTheNumberAfterTheFirstUnderscore) {
    struct Case {
        const char* name;
        int lane;
    };
    // "Lane_12" needs both digits read, "Row_2_7" must stop at the second underscore, and names
    // without a number there give 0.
    for (Case k : {Case{"Lane_3", 3}, Case{"Lane_12", 12}, Case{"Row_2_7", 2}, Case{"Lane", 0},
                   Case{"Lane_", 0}, Case{"Lane_x", 0}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(UnitSelect::LaneOfName(k.name), k.lane);
    }
}

TEST_F(UnitSelectTest, TheLevelButtonLoadsTheBattleScene) {
    AddScene("Play", "");
    struct Case {
        const char* name;
        const char* scene;
    };
    // The button that does nothing comes first, as its case expects UnitField to be still loaded.
    for (Case k : {Case{"Button_Other", "UnitField"}, Case{ButtonController::kGoToLevelName, "Play"}}) {
        SCOPED_TRACE(k.name);
        kv::GameObject* button = world().CreateObject(k.name, root);
        button->transform().SetLocalPosition({1100, 600, 0});
        button->AddComponent<kv::BoxCollider>()->SetSize({80, 80});
        button->AddComponent<ButtonController>();
        script().Tap(ScreenOf(button));
        RunScript();
        EXPECT_EQ(world().sceneName(), k.scene);
        // Both buttons sit at the same point, so the first has to go before the second is tapped.
        // Once the scene has changed, the pointer may no longer be valid and is left alone.
        if (world().sceneName() == "UnitField") world().Destroy(button);
    }
}

}  // namespace
