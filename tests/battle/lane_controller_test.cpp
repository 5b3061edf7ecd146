// The lane grid: laying out a level, the occupants of build positions, the lane lists and their
// queries, the tint under the pointer, and bad lanes.
#include "battle/lane_controller.hpp"

#include <string>
#include <vector>

#include "battle/build_position.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "support/game_fixture.hpp"

namespace {

// Cell height of the vertical grid on the root. The layout test expects lane L at local y = -100 *
// (L - 1), so lane 3 sits at -200.
constexpr float kLaneHeight = 100;
// Written as text into the lane template's grid, so positions are spaced by the template and not
// by the controller. Position 3 of a lane is expected at local x = 120 * 2 = 240.
constexpr float kPositionWidth = 120;

// Base of the lane tests. MakeBattle boots a world and returns a controller whose lanes are still
// empty; the test then calls SetLane and fills lanes and positions itself. Lanes and positions are
// numbered from 1, while listUnitAtPosition is indexed from 0 in creation order.
class LaneControllerTest : public kv::testing::GameFixture {
  protected:
    // The two templates, the lane parent (a vertical grid) and the controller, built in code.
    LaneController* MakeBattle(bool withTemplates = true, bool withRoot = true) {
        if (withTemplates) {
            AddResource("Prefabs/UnitPosition/Lane.xml",
                        "<Template format=\"1\"><Object><Grid arrangement=\"0\" cellWidth=\"" +
                            std::to_string(kPositionWidth) + "\"/></Object></Template>");
            AddResource("Prefabs/UnitPosition/Position.xml", R"(<Template format="1">
  <Object name="Position" tag="UnitPosition"><BuildPosition/><Object name="Icon"><SpriteRenderer/></Object></Object>
</Template>)");
        }
        Boot();
        if (!withTemplates) {
            // Only the test's own root, so the shipped lane templates are out of reach too.
            auto& resources = *world().Service<kv::Resources>();
            resources.SetRoots({resources.roots().front()});
        }
        // A false withRoot leaves the member as it is, so the controller gets a null root only if
        // no earlier call in the same test made one.
        if (withRoot) {
            root = world().CreateObject("UnitsPosition");
            auto* grid = root->AddComponent<kv::Grid>();
            grid->SetArrangement(kv::Grid::Vertical);
            grid->SetCellHeight(kLaneHeight);
        }
        LaneController* c = world().CreateObject("Lane")->AddComponent<LaneController>();
        // Must be set before SetLane, which hangs the lanes under it. It is null when no root was
        // asked for, and the lanes then have no parent.
        c->unitsPositionRoot = root;
        return c;
    }

    // A character with a tag in the battle scene.
    kv::GameObject* Character(const std::string& name, const std::string& tag) {
        // Creates the object with a name and a tag and nothing else. It belongs to no lane and no
        // position until the test registers it, so a test can also pass it to calls that must
        // ignore it.
        kv::GameObject* o = world().CreateObject(name);
        o->SetTag(tag);
        return o;
    }

    // Turns a query result into names, so one comparison checks both content and order and a
    // failure prints readable text. Each pointer is dereferenced, so the list must hold no null.
    static std::vector<std::string> Names(const std::vector<kv::GameObject*>& list) {
        std::vector<std::string> out;
        for (auto* o : list) out.push_back(o->name());
        return out;
    }

    // The lane parent made by the latest MakeBattle. Tests that boot once per case must read it
    // after that call, since each call with a root replaces it.
    kv::GameObject* root = nullptr;
};

// The first controller keeps the slot while it lives. Destroying it leaves the slot null: the
// second controller is not promoted, although it is still alive with its default settings.
TEST_F(LaneControllerTest, RegistersInTheLaneSlotOnce) {
    LaneController* first = MakeBattle();
    EXPECT_EQ(Master::Lane.Get(), first);
    LaneController* second = world().CreateObject("Lane 2")->AddComponent<LaneController>();
    EXPECT_EQ(Master::Lane.Get(), first);
    world().Destroy(first->gameObject());
    EXPECT_EQ(Master::Lane.Get(), nullptr);
    EXPECT_EQ(second->maxLane, LaneController::kDefaultMaxLane);
}

TEST_F(LaneControllerTest, SetLaneLaysOutNamedLanesOfHiddenPositions) {
    struct Case {
        int lanes, positions;
    };
    // The last two cases are the empty edges: 2 x 0 makes two lanes without positions, and 0 x 4
    // makes no lanes at all, so the root stays childless.
    for (Case k : {Case{4, 6}, Case{1, 1}, Case{5, 3}, Case{2, 0}, Case{0, 4}}) {
        SCOPED_TRACE(std::to_string(k.lanes) + " x " + std::to_string(k.positions));
        // The lane slot is static and goes to the first controller that registers, so it is
        // cleared before each case builds a new one.
        Master::ResetStatics();
        LaneController* c = MakeBattle();
        c->SetLane(k.lanes, k.positions);

        EXPECT_EQ(c->maxLane, LaneController::kDefaultMaxLane);  // a setting, not the level's
        EXPECT_EQ(c->NumberOfLanes(), k.lanes);
        ASSERT_EQ(root->children().size(), static_cast<size_t>(k.lanes));
        EXPECT_EQ(c->listUnitAtPosition.size(), static_cast<size_t>(k.lanes * k.positions));
        EXPECT_EQ(c->listLanes.size(), static_cast<size_t>(k.lanes));
        // Runs along listUnitAtPosition beside the two loops, so at lane L and position P it
        // equals (L - 1) * positions + (P - 1). In the 4 x 6 case, lane 2 position 3 is entry 6 +
        // 2 = 8.
        size_t key = 0;
        for (int L = 1; L <= k.lanes; ++L) {
            kv::GameObject* lane = root->children()[L - 1];
            EXPECT_EQ(lane->name(), "Lane_" + std::to_string(L));
            EXPECT_EQ(c->positionOfLane.at(L).Get(), lane);
            EXPECT_FLOAT_EQ(lane->transform().localPosition().y, -kLaneHeight * (L - 1));
            EXPECT_TRUE(c->listLanes.at(L).empty());
            ASSERT_EQ(lane->children().size(), static_cast<size_t>(k.positions));
            for (int P = 1; P <= k.positions; ++P) {
                kv::GameObject* position = lane->children()[P - 1];
                EXPECT_EQ(c->positionsInLane.at(L).at(P).Get(), position);
                // SetLane leaves positions inactive; they appear on ShowUnitPositionsAvailable.
                EXPECT_FALSE(position->activeSelf());
                EXPECT_EQ(position->tag(), "UnitPosition");
                ASSERT_NE(position->GetComponent<BuildPosition>(), nullptr);
                EXPECT_EQ(position->GetComponent<BuildPosition>()->lane, L);
                EXPECT_FLOAT_EQ(position->transform().localPosition().x, kPositionWidth * (P - 1));
                // Creation order: lane by lane, position by position, none occupied.
                ASSERT_LT(key, c->listUnitAtPosition.size());
                EXPECT_EQ(c->listUnitAtPosition[key].position.Get(), position);
                EXPECT_EQ(c->listUnitAtPosition[key].occupant.Get(), nullptr);
                ++key;
            }
        }
    }
}

TEST_F(LaneControllerTest, ShowsEveryFreePositionAndHidesOccupiedOnes) {
    struct Case {
        std::vector<std::pair<int, int>> occupied;  // lane, position
    };
    // Each case uses a 4 x 6 grid. The first has no occupant, the next three have one each,
    // including the first and last corners, and the last has two in different lanes.
    const Case cases[] = {{{}}, {{{1, 1}}}, {{{2, 3}}}, {{{4, 6}}}, {{{1, 2}, {3, 5}}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.occupied.size());
        Master::ResetStatics();
        LaneController* c = MakeBattle();
        c->SetLane(4, 6);
        for (auto [L, P] : k.occupied)
            c->SetUnitAtPosition(c->positionsInLane[L][P].Get(), Character("u", "Unit"));
        c->ShowUnitPositionsAvailable();
        int shown = 0;
        for (int L = 1; L <= 4; ++L)
            for (int P = 1; P <= 6; ++P) {
                bool taken = false;
                for (auto o : k.occupied) taken = taken || o == std::pair{L, P};
                bool active = c->positionsInLane[L][P]->activeSelf();
                EXPECT_EQ(active, !taken) << L << "/" << P;
                // The bool counts as 0 or 1. With two occupants the total must be 24 - 2 = 22.
                shown += active;
            }
        EXPECT_EQ(shown, 24 - static_cast<int>(k.occupied.size()));
        c->HideUnitPosition();
        // Hiding covers the whole register, occupied or not.
        for (auto& e : c->listUnitAtPosition) EXPECT_FALSE(e.position->activeSelf());
    }
}

TEST_F(LaneControllerTest, OccupantsAreClearedByPositionOrByObject) {
    LaneController* c = MakeBattle();
    c->SetLane(2, 3);
    kv::GameObject* a = c->positionsInLane[1][2].Get();
    kv::GameObject* b = c->positionsInLane[2][1].Get();
    kv::GameObject* unit = Character("Unit_01", "Unit");
    kv::GameObject* other = Character("Unit_02", "Unit");

    // In a 2 x 3 grid, a is entry 1 and b is entry 3. Filling b first shows that removal by object
    // goes by creation order and not by the order in which the occupants were set.
    c->SetUnitAtPosition(b, unit);
    c->SetUnitAtPosition(a, unit);  // the same object twice: the first in creation order is a
    EXPECT_EQ(c->GetUnitAtPosition(a), unit);
    c->RemoveObjectAtPosition(other);  // held nowhere: nothing changes
    EXPECT_EQ(c->GetUnitAtPosition(a), unit);
    EXPECT_EQ(c->GetUnitAtPosition(b), unit);
    c->RemoveObjectAtPosition(unit);
    EXPECT_EQ(c->GetUnitAtPosition(a), nullptr);
    EXPECT_EQ(c->GetUnitAtPosition(b), unit);

    // Removal by position works while the occupant is still alive; the object itself is not
    // destroyed.
    c->RemoveUnitAtPosition(b);
    EXPECT_EQ(c->GetUnitAtPosition(b), nullptr);
    c->ShowUnitPositionsAvailable();
    EXPECT_TRUE(b->activeSelf());

    // An occupant destroyed without being removed frees its position.
    c->SetUnitAtPosition(b, other);
    // The register holds a reference that reads as null once its object is destroyed, which is why
    // no removal call is needed here.
    world().Destroy(other);
    c->ShowUnitPositionsAvailable();
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(LaneControllerTest, AnObjectThatIsNoBuildPositionTakesNoOccupant) {
    LaneController* c = MakeBattle();
    c->SetLane(1, 2);
    std::string log;
    // The capture writes into a local string, so it has to be switched off before that string goes
    // out of scope.
    kv::Log::SetCapture(&log);
    kv::GameObject* stranger = Character("Rock", "Untagged");
    c->SetUnitAtPosition(stranger, Character("Unit_01", "Unit"));
    c->SetUnitAtPosition(nullptr, Character("Unit_02", "Unit"));
    kv::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("\"Rock\" is not a build position"), std::string::npos) << log;
    // Neither the stranger nor the null position added an entry; the register still has the two
    // positions of the 1 x 2 grid.
    EXPECT_EQ(c->listUnitAtPosition.size(), 2u);
    c->ShowUnitPositionsAvailable();
    // Show and hide act on registered positions, so a foreign object keeps its own active state.
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(c->GetUnitAtPosition(stranger), nullptr);
}

TEST_F(LaneControllerTest, DestroyedCharactersNoLongerCountButStayListed) {
    LaneController* c = MakeBattle();
    c->SetLane(3, 2);
    kv::GameObject* enemy = Character("Enemy_01", "Enemy");
    kv::GameObject* unit = Character("Unit_01", "Unit");
    c->SetCharacterAtLane(enemy, 2);
    c->SetCharacterAtLane(unit, 2);
    EXPECT_TRUE(c->isExistCharacterByTagInAllLane("Enemy"));
    EXPECT_TRUE(c->isExistCharacterByTagInLane(2, "Enemy"));
    EXPECT_FALSE(c->isExistCharacterByTagInLane(1, "Enemy"));

    // The lane list keeps its entry, which now reads as null. The tag queries have to skip such
    // entries, while code that walks the raw list must check each one itself.
    world().Destroy(enemy);
    EXPECT_FALSE(c->isExistCharacterByTagInAllLane("Enemy"));
    EXPECT_FALSE(c->isExistCharacterByTagInLane(2, "Enemy"));
    EXPECT_TRUE(c->GetCharactersInLaneByTag(2, "Enemy").empty());
    EXPECT_TRUE(c->GetCharactersAtAllLaneByTag("Enemy").empty());
    EXPECT_TRUE(c->isExistCharacterByTagInAllLane("Unit"));
    EXPECT_EQ(c->GetCharactersInLane(2).size(), 2u);          // still listed until removed
    EXPECT_EQ(&c->GetCharactersInLane(2), &c->listLanes[2]);  // the lane's own list
}

TEST_F(LaneControllerTest, QueriesWalkTheirLanesInOrderByTag) {
    // A 4-lane level: the walk over all lanes stops at maxLane; the existence check over all
    // lanes follows the level's lanes.
    struct Case {
        int maxLane;
        std::vector<std::string> enemies;
        bool laneFourCounted;
    };
    // With maxLane 3 the walk misses E4 in lane 4; with 5 it reaches E4, and the missing lane 5
    // adds nothing; with 1 it stops after lane 1.
    const Case cases[] = {
        {3, {"E1a", "E1b", "E2", "E3"}, true},
        {5, {"E1a", "E1b", "E2", "E3", "E4"}, true},
        {1, {"E1a", "E1b"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.maxLane);
        Master::ResetStatics();
        LaneController* c = MakeBattle();
        // SetLane does not overwrite maxLane, so the value set here still holds after a level of 4
        // lanes is laid out.
        c->maxLane = k.maxLane;
        c->SetLane(4, 2);
        // Lane 3 is filled before lane 1, so the expected results show sorting by lane number
        // first and by order of registration within a lane.
        c->SetCharacterAtLane(Character("E3", "Enemy"), 3);
        c->SetCharacterAtLane(Character("E1a", "Enemy"), 1);
        c->SetCharacterAtLane(Character("U1", "Unit"), 1);
        c->SetCharacterAtLane(Character("E1b", "Enemy"), 1);
        c->SetCharacterAtLane(Character("E4", "Enemy"), 4);
        c->SetCharacterAtLane(Character("S2", "Scientist"), 2);
        c->SetCharacterAtLane(Character("E2", "Enemy"), 2);

        EXPECT_EQ(Names(c->GetCharactersAtAllLaneByTag("Enemy")), k.enemies);
        EXPECT_EQ(Names(c->GetCharactersInLaneByTag(1, "Enemy")), (std::vector<std::string>{"E1a", "E1b"}));
        // A query for one lane ignores maxLane: this finds S2 in lane 2 even in the case where
        // maxLane is 1.
        EXPECT_EQ(Names(c->GetCharactersInLaneByTag(2, "Scientist")), std::vector<std::string>{"S2"});
        EXPECT_TRUE(c->GetCharactersInLaneByTag(3, "Unit").empty());
        EXPECT_EQ(Names(c->GetCharactersAtAllLaneByTag("Unit")), std::vector<std::string>{"U1"});

        // Only lane 4 holds an enemy now.
        for (int L = 1; L <= 3; ++L)
            for (auto* e : c->GetCharactersInLaneByTag(L, "Enemy")) c->RemoveCharacterAtLane(L, e);
        // The two calls can disagree by design of their ranges: with maxLane 3 this check finds
        // the enemy in lane 4, while the walk below returns nothing. The removal loop above can
        // alter the lane as it goes because the tag query returns a list separate from the lane's
        // own.
        EXPECT_EQ(c->isExistCharacterByTagInAllLane("Enemy"), k.laneFourCounted);
        EXPECT_EQ(c->GetCharactersAtAllLaneByTag("Enemy").size(), k.maxLane >= 4 ? 1u : 0u);
    }
}

TEST_F(LaneControllerTest, RemoveCharacterAtLaneRemovesOnlyTheFirstOccurrence) {
    LaneController* c = MakeBattle();
    c->SetLane(2, 1);
    kv::GameObject* a = Character("A", "Enemy");
    kv::GameObject* b = Character("B", "Enemy");
    kv::GameObject* elsewhere = Character("C", "Enemy");
    c->SetCharacterAtLane(a, 1);
    c->SetCharacterAtLane(b, 1);
    c->SetCharacterAtLane(a, 1);
    c->SetCharacterAtLane(elsewhere, 2);

    struct Step {
        kv::GameObject* remove;
        std::vector<kv::GameObject*> after;
    };
    // The steps run on the same lane and build on each other: {a, b, a} becomes {b, a}, then {b},
    // and removing a once more changes nothing.
    const Step steps[] = {
        {elsewhere, {a, b, a}},  // not in lane 1: nothing changes
        {nullptr, {a, b, a}},   {a, {b, a}}, {a, {b}}, {a, {b}},
    };
    for (const Step& s : steps) {
        c->RemoveCharacterAtLane(1, s.remove);
        // The lane holds references, so they are unwrapped to plain pointers to compare with the
        // expected list, order included.
        std::vector<kv::GameObject*> now;
        for (auto& r : c->GetCharactersInLane(1)) now.push_back(r.Get());
        EXPECT_EQ(now, s.after);
    }
    // The object in lane 2 was passed to a removal from lane 1, which must not reach into other
    // lanes.
    EXPECT_EQ(c->GetCharactersInLane(2).size(), 1u);
}

TEST_F(LaneControllerTest, ALaneOutsideTheLevelWarnsNamingTheLevelAndIsSkipped) {
    LaneController* c = MakeBattle();
    // The warnings take their level number from this controller, so it has to exist before the
    // first bad lane is used.
    world().CreateObject("Levels")->AddComponent<LevelDataController>()->currentLevel = 12;
    c->SetLane(3, 2);
    std::string log;
    kv::Log::SetCapture(&log);
    kv::GameObject* enemy = Character("Enemy_05", "Enemy");
    // The level has lanes 1 to 3, so these are the values just below and just above the range, and
    // a negative one.
    for (int lane : {0, 4, -1}) c->SetCharacterAtLane(enemy, lane);
    c->RemoveCharacterAtLane(9, enemy);
    // GetCharactersInLane returns a reference, so even for a missing lane it must refer to some
    // empty list. The size check below shows that this is not a new entry in listLanes.
    EXPECT_TRUE(c->GetCharactersInLane(7).empty());
    EXPECT_TRUE(c->GetCharactersInLaneByTag(7, "Enemy").empty());
    EXPECT_FALSE(c->isExistCharacterByTagInLane(7, "Enemy"));
    kv::Log::SetCapture(nullptr);

    EXPECT_NE(log.find("level 12: lane 4 is not laid out"), std::string::npos) << log;
    EXPECT_NE(log.find("level 12: lane 0 is not laid out"), std::string::npos) << log;
    EXPECT_NE(log.find("Enemy_05"), std::string::npos) << log;
    EXPECT_EQ(c->listLanes.size(), 3u);  // no lane entry was made up
    EXPECT_FALSE(c->isExistCharacterByTagInAllLane("Enemy"));
    EXPECT_TRUE(c->GetCharactersAtAllLaneByTag("Enemy").empty());
}

TEST_F(LaneControllerTest, ThePositionUnderThePointerIsTintedCyan) {
    const kv::Color cyan{0, 1, 1, 1};
    const kv::Color white{1, 1, 1, 1};
    // A third colour, so an icon left alone can be told from one that was reset to white.
    const kv::Color untouched{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* name;
        std::vector<int> under;  // indices into the positions; -1: an object that is no position
        int cyanIndex;           // -1: all white; -2: colours untouched
    };
    // The last object under the pointer decides. With {2, 4} only entry 4, lane 2 position 2 of
    // the 2 x 3 grid, turns cyan; with {1, -1} the last object is no position, so even entry 1
    // turns white. An empty list changes no icon.
    const Case cases[] = {
        {"nothing under the pointer", {}, -2},
        {"one position", {2}, 2},
        {"two positions, the last decides", {2, 4}, 4},
        {"a position then another object", {1, -1}, -1},
        {"another object only", {-1}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        LaneController* c = MakeBattle();
        // The list of objects under the pointer is filled by hand, and no frame runs before it is
        // read, so the real pointer plays no part.
        auto* touch = world().CreateObject("Touch")->AddComponent<TouchController>();
        c->SetLane(2, 3);
        std::vector<kv::SpriteRenderer*> icons;
        for (auto& e : c->listUnitAtPosition) {
            icons.push_back(e.position->FindChild("Icon")->GetComponent<kv::SpriteRenderer>());
            icons.back()->SetColor(untouched);
        }
        kv::GameObject* other = Character("Card", "Untagged");
        for (int i : k.under)
            touch->listObjectsAtMousePosition.push_back(i < 0 ? other
                                                              : c->listUnitAtPosition[i].position.Get());
        // The positions are still hidden at this point; the tint does not depend on their being
        // shown.
        c->ChangeColorPosition();
        for (size_t i = 0; i < icons.size(); ++i) {
            // An index of -1 matches no icon, so the inner choice gives white for all of them; -2
            // is caught first and expects the grey from before.
            kv::Color expected =
                k.cyanIndex == -2 ? untouched : (static_cast<int>(i) == k.cyanIndex ? cyan : white);
            EXPECT_EQ(icons[i]->color(), expected) << i;
        }
    }
}

TEST_F(LaneControllerTest, WithoutTemplatesRootOrDispatcherItStillLaysOutTheRegisters) {
    // Capture starts before the controller is created, so a warning is caught whether it comes at
    // creation or during SetLane.
    std::string log;
    kv::Log::SetCapture(&log);
    LaneController* c = MakeBattle(false, false);
    c->SetLane(2, 2);
    kv::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("Prefabs/UnitPosition/Lane"), std::string::npos) << log;
    EXPECT_NE(log.find("Prefabs/UnitPosition/Position"), std::string::npos) << log;
    // The sizes are asserted before the entries are used, so a failed layout ends the test instead
    // of dereferencing a missing object.
    ASSERT_EQ(c->positionOfLane.size(), 2u);
    EXPECT_EQ(c->positionOfLane[2]->name(), "Lane_2");
    EXPECT_EQ(c->positionOfLane[2]->parent(), nullptr);
    ASSERT_EQ(c->listUnitAtPosition.size(), 4u);
    kv::GameObject* p = c->positionsInLane[2][1].Get();
    EXPECT_EQ(p->parent(), c->positionOfLane[2].Get());
    // With no template to supply them, the tag and the BuildPosition component have to be added by
    // the controller itself.
    EXPECT_EQ(p->tag(), "UnitPosition");
    EXPECT_EQ(p->GetComponent<BuildPosition>()->lane, 2);
    c->ShowUnitPositionsAvailable();
    EXPECT_TRUE(p->activeSelf());
    c->ChangeColorPosition();  // no dispatcher, no icons: nothing happens
    c->HideUnitPosition();
    EXPECT_FALSE(p->activeSelf());
}

// Queries, showing and removal may all be called before SetLane. They find nothing, and the
// removal of an unknown object must not create an entry.
TEST_F(LaneControllerTest, EmptyRegistersBeforeTheLevelIsLaidOut) {
    LaneController* c = MakeBattle();
    EXPECT_FALSE(c->isExistCharacterByTagInAllLane("Enemy"));
    EXPECT_TRUE(c->GetCharactersAtAllLaneByTag("Enemy").empty());
    c->ShowUnitPositionsAvailable();
    c->RemoveObjectAtPosition(Character("x", "Unit"));
    EXPECT_TRUE(c->listUnitAtPosition.empty());
}

}  // namespace
