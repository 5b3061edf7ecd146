// The three battle skills and their cards, driven through the real touch dispatcher by scripted
// drags: the mine and its lane, the freeze circle, the air strike's row of rockets, the card's
// countdown and lock.
#include <cmath>
#include <vector>

#include "battle/skills/skill_01.hpp"
#include "battle/skills/skill_02.hpp"
#include "battle/skills/skill_03.hpp"
#include "battle/skills/skill_03_ariplane.hpp"
#include "battle/skills/skill_03_rocket.hpp"
#include "battle/level_data_controller.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/layers.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "skill_battle_fixture.hpp"

namespace {

using unit_battle::FakeEnemy;
using unit_battle::kLaneY;
using unit_battle::kPositionX;

// An enemy type that resists the freeze: it answers the message without freezing.
class ResistantEnemy : public FakeEnemy {
  public:
    // Holds the time passed with each freeze message. The override never calls the base, so
    // status.IsFreezing stays false even though the message arrived.
    std::vector<float> freezeMessages;
    void GetFreeze(float timeFreeze) override { freezeMessages.push_back(timeFreeze); }
};

class SkillTest : public skill_battle::SkillBattleFixture {
  protected:
    // The catalogue has to exist before the battle starts, because the cards are filled from it.
    // Each test then begins with a running battle and three unlocked cards past their first frame.
    void SetUp() override {
        SkillBattleFixture::SetUp();
        WriteSkillCatalogue();
        StartSkillBattle();
    }
    // Gives a point local to the battle root, as EnemyAt expects. CastAt needs a screen point
    // instead, which ScreenOfPosition or ScreenOfLocal supplies.
    kv::Vec2 PositionPoint(int lane, int position) const { return {kPositionX[position], kLaneY[lane]}; }
};

// Mine --------------------------------------------------------------------------------------------

TEST_F(SkillTest, AMineTakesItsPositionIgnoresOtherLanesAndHitsOnlyTheFirstEnemyOfItsLane) {
    SkillSelect* card = SkillCard("01");
    CastAt(card, ScreenOfPosition(2, 3));
    // The lane controller records a mine in the same place as a unit, so this lookup finds it. The
    // handle lets the test see later that the mine was destroyed.
    kv::Ref<kv::GameObject> mine(lanes->GetUnitAtPosition(Position(2, 3)));
    ASSERT_NE(mine.Get(), nullptr);
    EXPECT_EQ(mine->parent(), battle->skillsRoot.Get());
    EXPECT_TRUE(card->isCountingdown);
    Run(0.4f);  // slid onto the position
    const kv::Vec2 at = PositionPoint(2, 3);
    EXPECT_NEAR(mine->transform().localPosition().x, at.x, 0.01f);

    // An enemy of lane 3 walking over it is ignored.
    FakeEnemy* other = EnemyAt(at, 3);
    // The lane decides here, not the contact: this enemy stands right on the mine for three frames
    // and neither takes a hit nor sets it off.
    Step(3);
    EXPECT_TRUE(other->hits.empty());
    EXPECT_EQ(lanes->GetUnitAtPosition(Position(2, 3)), mine.Get());

    // Two enemies of lane 2 arrive together: only the first is hit, by the mine's damage.
    FakeEnemy* first = EnemyAt(at, 2);
    FakeEnemy* second = EnemyAt(at, 2);
    Step(2);
    // Which of the two is met first is left open, so the hits are added up: one in total, on
    // either enemy.
    ASSERT_EQ(first->hits.size() + second->hits.size(), 1u);
    const auto& hit = first->hits.empty() ? second->hits[0] : first->hits[0];
    EXPECT_FLOAT_EQ(hit.damage, skills().skill_01_data.Damage);
    EXPECT_FALSE(hit.isCrit);
    // The position is free as soon as the mine hits, while the mine's object lives on until its
    // blast has played.
    EXPECT_EQ(lanes->GetUnitAtPosition(Position(2, 3)), nullptr);
    // The blast plays out and the mine is gone.
    Run(1.2f);
    EXPECT_EQ(mine.Get(), nullptr);
}

TEST_F(SkillTest, NoUnitCanBeBuiltOnAMineUntilItHasBlownUp) {
    CastAt(SkillCard("01"), ScreenOfPosition(1, 2));
    ASSERT_NE(lanes->GetUnitAtPosition(Position(1, 2)), nullptr);
    // Plenty of gold, so that only the mine can be what stops the build; the unchanged 1000 below
    // shows that nothing was charged either.
    battle->gold = 1000;
    Run(0.3f);
    UnitSelect* unitCard = Card("01");
    script().Drag({ScreenOf(unitCard->gameObject()), ScreenOfPosition(1, 2)}, 12);
    RunScript();
    EXPECT_EQ(UnitCount(), 0u);
    EXPECT_EQ(battle->gold, 1000);

    // An enemy of the mine's own lane sets it off and frees the position, after which the very
    // same drag builds a unit.
    EnemyAt(PositionPoint(1, 2), 1);
    Step(2);
    ASSERT_EQ(lanes->GetUnitAtPosition(Position(1, 2)), nullptr);
    script().Drag({ScreenOf(unitCard->gameObject()), ScreenOfPosition(1, 2)}, 12);
    RunScript();
    EXPECT_EQ(UnitCount(), 1u);
    ASSERT_NE(lanes->GetUnitAtPosition(Position(1, 2)), nullptr);
    // A mine would also make the lookup above non-null; the UnitController proves that a unit
    // stands here.
    EXPECT_NE(lanes->GetUnitAtPosition(Position(1, 2))->GetComponent<UnitController>(), nullptr);
}

TEST_F(SkillTest, AMineDroppedAwayFromAFreePositionIsThrownAwayAndTheCardStaysReady) {
    SkillSelect* card = SkillCard("01");
    // Off the grid, and then onto a position a unit holds.
    PlaceUnit(3, 1);
    // Local y grows upwards and screen y downwards, so {1000, 100} becomes screen point {1000,
    // 620}, away from the positions. The second target is on the grid but taken.
    for (kv::Vec2 to : {ScreenOfLocal({1000, 100}), ScreenOfPosition(3, 1)}) {
        CastAt(card, to);
        Step();
        EXPECT_EQ(SkillObjects(), 0u);
        EXPECT_FALSE(card->isCountingdown);
        EXPECT_FALSE(card->isSelected);
        EXPECT_FALSE(Position(2, 2)->activeSelf());  // the positions are hidden again
    }
    // The same card casts at once on a free position, so the two failed drops cost it nothing.
    CastAt(card, ScreenOfPosition(2, 2));
    EXPECT_NE(lanes->GetUnitAtPosition(Position(2, 2)), nullptr);
}

// Freeze ------------------------------------------------------------------------------------------

TEST_F(SkillTest, AFreezeAreaFreezesTheEnemiesInItsCircleForItsTimeAndIsGone) {
    skills().skill_02_data.Raridus = 150;  // reaches 1.42 world units
    skills().skill_02_data.FreezeTime = 2;
    const kv::Vec2 centre{500, 360};
    const float px = 360.0f;  // pixels per world unit
    // Colliders this small make the distance of the centre decide. 0.36 px is 0.001 world units,
    // so the inside enemy reaches from 1.4145 to 1.4155, short of the 1.42 radius, and the outside
    // one starts at 1.4245, just beyond it.
    const kv::Vec2 tiny{0.36f, 0.36f};
    FakeEnemy* inside = EnemyAt({centre.x + 1.415f * px, centre.y}, 1, tiny);
    FakeEnemy* outside = EnemyAt({centre.x, centre.y - 1.425f * px}, 1, tiny);
    // EnemyAt can only make a FakeEnemy, so this one gets its tag, layer and collider by hand to
    // be a target like the others.
    kv::GameObject* resistantObject = world().CreateObject("Enemy", battle->enemiesRoot.Get());
    resistantObject->SetTag("Enemy");
    resistantObject->SetLayer(kv::Layers::Gameplay);
    resistantObject->transform().SetLocalPosition({centre.x - 100, centre.y, 0});
    resistantObject->AddComponent<kv::BoxCollider>()->SetSize({60, 60});
    auto* resistant = resistantObject->AddComponent<ResistantEnemy>();
    // Only objects tagged "Enemy" get the message.
    FakeEnemy* untagged = EnemyAt({centre.x + 100, centre.y}, 1);
    // At 100 px, about 0.28 world units, it is well inside the circle; only its tag keeps it from
    // freezing.
    untagged->gameObject()->SetTag("Unit");

    CastAt(SkillCard("02"), ScreenOfLocal(centre));
    // The area is gone right after the cast, so the freeze has to run on in the enemies
    // themselves.
    EXPECT_EQ(SkillObjects(), 0u);
    EXPECT_TRUE(SkillCard("02")->isCountingdown);
    EXPECT_TRUE(inside->status.IsFreezing);
    EXPECT_FALSE(outside->status.IsFreezing);
    EXPECT_FALSE(untagged->status.IsFreezing);
    ASSERT_EQ(resistant->freezeMessages.size(), 1u);
    EXPECT_FLOAT_EQ(resistant->freezeMessages[0], 2.0f);
    EXPECT_FALSE(resistant->status.IsFreezing);

    // The two runs bracket the 2 s freeze: still on after 1.85 s, over after 2.05 s.
    Run(1.85f);
    EXPECT_TRUE(inside->status.IsFreezing);
    Run(0.2f);
    EXPECT_FALSE(inside->status.IsFreezing);
}

// Checks the conversion at a given value and then at the one the skill data holds, so a change to
// either the conversion or that starting value shows up here.
TEST_F(SkillTest, TheFreezeRadiusFollowsTheUpgradedValue) {
    EXPECT_NEAR(Skill_02::WorldRadius(150), 1.42f, 1e-6f);
    EXPECT_NEAR(Skill_02::WorldRadius(skills().skill_02_data.Raridus), 0.17f, 1e-6f);
}

// Air strike --------------------------------------------------------------------------------------

TEST_F(SkillTest, TheAirStrikeDropsARowOfRocketsOverTheMarkedStretchAndLeavesAtTheRightEdge) {
    // The right edge gets a collider 760 high, taller than the 720 of the screen, for the airplane
    // to meet at the end of its flight.
    kv::GameObject* right = Master::GetChildByName(root, "OutOfScreenRight");
    right->AddComponent<kv::BoxCollider>()->SetSize({40, 760});
    const kv::Vec2 mark{640, 370};
    // Rockets land 20 px below the marker, 150 px right of where they were dropped.
    FakeEnemy* inRow = EnemyAt({640, 350}, 0);
    FakeEnemy* pastTheStretch = EnemyAt({1150, 350}, 0);
    // It shares its x with the enemy in the row but stands 200 px lower, so a hit here would mean
    // the blasts reach too far down.
    FakeEnemy* otherRow = EnemyAt({640, 150}, 0);

    CastAt(SkillCard("03"), ScreenOfLocal(mark));
    EXPECT_TRUE(SkillCard("03")->isCountingdown);
    auto planes = world().FindObjectsOfType<Skill_03_Ariplane>();
    ASSERT_EQ(planes.size(), 1u);
    // The flight loop below ends when this handle empties, which a plain pointer could not tell
    // it.
    kv::Ref<Skill_03_Ariplane> plane(planes[0]);
    Skill_03* marker = world().FindObjectOfType<Skill_03>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->transform().localScale().x, skills().skill_03_data.Range);
    // The marker is only hidden, not destroyed: its two drop points still bound the stretch during
    // the flight.
    EXPECT_FALSE(marker->spriteRenderer->enabled());
    const float firstX = marker->dropRocketPoints[0]->transform().position().x;
    const float endX = marker->dropRocketPoints[1]->transform().position().x;
    // The stretch is 12 px for each unit of range, divided by 360 for world units; a range of 30
    // would give 360 px, or 1 unit.
    EXPECT_NEAR(endX - firstX, 12.0f * skills().skill_03_data.Range / 360.0f, 1e-3f);

    // Follow the flight: each new rocket's start, and where the airplane was then.
    std::vector<float> starts;
    std::vector<Skill_03_Rocket*> seen;
    // The cap of 240 frames, 4 s at 60 frames a second, ends the loop even if the airplane never
    // leaves.
    for (int frame = 0; frame < 240 && plane; ++frame) {
        Step();
        for (Skill_03_Rocket* r : world().FindObjectsOfType<Skill_03_Rocket>()) {
            if (std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
            seen.push_back(r);
            starts.push_back(r->transform().position().x);
            // startPos and endPos are in pixels of the battle root, whereas the starts collected
            // above are world positions.
            EXPECT_NEAR(r->endPos.y, mark.y - 20.0f, 1e-3f);
            EXPECT_NEAR(r->endPos.x - r->startPos.x, 150.0f, 1e-3f);
        }
    }
    EXPECT_EQ(plane.Get(), nullptr);  // gone at the right edge, with its marker
    EXPECT_EQ(world().FindObjectOfType<Skill_03>(true), nullptr);
    // Guards what follows: front and back need a rocket, and the average divides by the number of
    // gaps.
    ASSERT_GE(starts.size(), 3u);
    const float step = 5.0f / 60.0f;  // one frame of flight
    // Drops begin 0.4 units, or 144 px, before the first point, which nearly makes up for the 150
    // px a rocket drifts forward. The airplane moves in steps of about 0.083, so the first drop
    // may come up to one step late.
    EXPECT_GE(starts.front(), firstX - 0.4f - 1e-4f);
    EXPECT_LT(starts.front(), firstX - 0.4f + step);
    EXPECT_LE(starts.back(), endX - 0.4f + 1e-4f);
    // 0.4 units take 4.8 frames, so a single gap is rounded to whole frames: four give 0.333, five
    // give 0.417, both within one step of 0.4.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.4f, step + 1e-4f);
    // The average is held tighter than the single gaps. Dropping on every fourth frame would pass
    // the check above but average 0.333 and fail here.
    EXPECT_NEAR((starts.back() - starts.front()) / static_cast<float>(starts.size() - 1), 0.4f, 0.03f);

    Run(3.0f);  // every rocket has landed and blown up
    EXPECT_EQ(SkillObjects(), 0u);
    ASSERT_FALSE(inRow->hits.empty());
    for (const auto& h : inRow->hits) EXPECT_FLOAT_EQ(h.damage, skills().skill_03_data.Damage);
    // Fewer hits than rockets: a blast covers only part of the row, so some rockets land out of
    // this enemy's reach.
    EXPECT_LT(inRow->hits.size(), starts.size());
    EXPECT_TRUE(pastTheStretch->hits.empty());
    EXPECT_TRUE(otherRow->hits.empty());
}

TEST_F(SkillTest, ARocketHitsNothingOnItsWayDown) {
    // A straight line from the start to the target passes through this 60 px box, for instance at
    // about {675, 600}, so a rocket that hit on contact would hit it.
    FakeEnemy* onTheWay = EnemyAt({700, 600}, 0);
    kv::GameObject* obj = Master::LoadTemplate("Skills/Skill_03_Rocket").Instantiate(battle->skillsRoot.Get(), &world());
    ASSERT_NE(obj, nullptr);
    auto* rocket = obj->GetComponent<Skill_03_Rocket>();
    // The rocket is launched without card or airplane; the arguments are start, target and damage.
    rocket->SetAttributes({600, 700, 0}, {750, 500, 0}, 77);
    // The fall passes over the enemy; only the blast hurts, and only what is in it.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(onTheWay->hits.empty());
    // Placed while the rocket is still falling, so it is there for the blast.
    FakeEnemy* atTheTarget = EnemyAt({750, 500}, 0);
    Run(1.0f);
    ASSERT_EQ(atTheTarget->hits.size(), 1u);
    EXPECT_FLOAT_EQ(atTheTarget->hits[0].damage, 77.0f);
    EXPECT_TRUE(onTheWay->hits.empty());
}

// The card ----------------------------------------------------------------------------------------

TEST_F(SkillTest, TheBarHoldsOneCardPerSkillInCatalogueOrder) {
    const auto& cards = grid->children();
    ASSERT_EQ(cards.size(), 3u);
    const char* ids[] = {"01", "02", "03"};
    // Template and icon names are both built from the skill's id: "01" gives Skills/Skill_01 and
    // an icon called Skill_01_Icon in that skill's own texture folder.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SkillSelect* card = cards[i]->GetComponent<SkillSelect>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->skillData.SkillID, ids[i]);
        EXPECT_FALSE(card->isLock);
        EXPECT_TRUE(card->isCanSelect);
        EXPECT_EQ(card->pf_skill.name(), std::string("Skills/Skill_") + ids[i]);
        EXPECT_EQ(dynamic_cast<kv::SpriteWidget*>(card->icon.Get())->sprite(),
                  std::string("Textures/Skills/Skill_") + ids[i] + "/Skill_" + ids[i] + "_Icon");
        EXPECT_FALSE(card->countdown->gameObject()->activeSelf());
    }
}

TEST_F(SkillTest, ACastCardCountsDownAndTakesNoPressUntilItsOverlayHasEmptied) {
    SkillSelect* card = SkillCard("02");
    CastAt(card, ScreenOfLocal({500, 300}));
    ASSERT_TRUE(card->isCountingdown);
    EXPECT_TRUE(card->countdown->gameObject()->activeSelf());
    // A press while counting down makes nothing.
    CastAt(card, ScreenOfLocal({500, 300}));
    EXPECT_EQ(SkillObjects(), 0u);
    EXPECT_FALSE(card->isSelected);
    // The overlay empties in 50 steps of 0.02 s, each at least a frame long: between half the
    // countdown time and all of it.
    Run(skill_battle::kCountdown02 * 0.5f);
    EXPECT_TRUE(card->isCountingdown);
    EXPECT_LT(dynamic_cast<kv::ImageWidget*>(card->countdown.Get())->fillAmount(), 1.0f);
    Run(skill_battle::kCountdown02 * 0.5f);
    EXPECT_FALSE(card->isCountingdown);
    EXPECT_FALSE(card->countdown->gameObject()->activeSelf());
    // The overlay is full again once it is hidden, so the next countdown can start from a whole
    // one.
    EXPECT_FLOAT_EQ(dynamic_cast<kv::ImageWidget*>(card->countdown.Get())->fillAmount(), 1.0f);
    EXPECT_TRUE(card->IsUsable());
}

// The cast is the one that works in the countdown test, same card and same drop point; only the
// cleared battle flags differ.
TEST_F(SkillTest, CardsTakeNoPressBeforeTheBattleStarts) {
    Master::ResetBattleFlags();
    CastAt(SkillCard("02"), ScreenOfLocal({500, 300}));
    EXPECT_EQ(SkillObjects(), 0u);
    EXPECT_FALSE(SkillCard("02")->isCountingdown);
}

// Has no SetUp of its own, since its tests need another catalogue, template or won level in place
// before the bar is filled.
class LockedSkillTest : public skill_battle::SkillBattleFixture {};

// With the behaviour on the template's root, the skill's parent is skillsRoot itself. Removing the
// parent instead of its own object would take the root and the waiting mine along.
TEST_F(LockedSkillTest, ASkillWhoseBehaviourSitsOnItsTemplateRootTakesOnlyItselfAway) {
    WriteSkillCatalogue();
    AddResource("Prefabs/Skills/Skill_02.xml",
                R"(<Template format="1"><Object><Skill_02 skillID="02"/><SpriteRenderer/></Object></Template>)");
    StartSkillBattle();
    CastAt(SkillCard("01"), ScreenOfPosition(1, 1));
    kv::Ref<kv::GameObject> mine(lanes->GetUnitAtPosition(Position(1, 1)));
    ASSERT_NE(mine.Get(), nullptr);
    CastAt(SkillCard("02"), ScreenOfLocal({700, 300}));
    EXPECT_TRUE(SkillCard("02")->isCountingdown);
    ASSERT_NE(battle->skillsRoot.Get(), nullptr);
    EXPECT_NE(mine.Get(), nullptr);
    // The one object left is the mine; the freeze has removed itself.
    EXPECT_EQ(SkillObjects(), 1u);
}

// With one level won, skills that unlock at level 2 or below are open, so 02 is usable and 03,
// which needs level 3, is locked.
TEST_F(LockedSkillTest, ASkillBeyondTheFurthestLevelWonIsLockedAndNeverReacts) {
    WriteSkillCatalogue(1, 2, 3);
    StartBattle();
    // One level won: skills up to level 2 are open.
    Master::LevelData.Get()->lastLevel = 1;
    // The bar is filled here by hand, because lastLevel has to be set after the battle starts and
    // before the cards are made.
    grid = world().CreateObject("SkillSelectGrid", root);
    // A locked skill still gets its card, so the count stays at three.
    ASSERT_EQ(SkillSelect::FillSkillBar(*battle), 3);
    Step();
    SkillSelect* locked = SkillCard("03");
    EXPECT_FALSE(SkillCard("02")->isLock);
    ASSERT_TRUE(locked->isLock);
    auto* icon = dynamic_cast<kv::SpriteWidget*>(locked->icon.Get());
    EXPECT_EQ(icon->sprite(), SkillSelect::kLockedIcon);
    EXPECT_FLOAT_EQ(icon->color().a, 0.7f);
    CastAt(locked, ScreenOfLocal({500, 300}));
    EXPECT_EQ(SkillObjects(), 0u);
    EXPECT_FALSE(locked->isCountingdown);
}

}  // namespace
