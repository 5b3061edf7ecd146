// The loot picker: the table filled by content, the chance to drop at all, and the weighted pick.
#include "battle/loot_script.hpp"

#include <map>
#include <string>
#include <vector>

#include "core/object_template.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

namespace {

// Exercises the loot picker through real templates: WriteLoot() writes a chest and its items as
// content, Boot() starts the world, and Chest() instantiates the chest. Drops() then rolls it many
// times and counts what appears among the world's root objects. The pick is first checked exactly,
// through PickEntry(), and then statistically, with bounds wide enough for random draws.
class LootScriptTest : public kv::testing::GameFixture {
  protected:
    // Three drop templates and a chest whose table content sets.
    void WriteLoot(int dropChance, const std::vector<int>& weights) {
        // Supplies the names for the table by position, so weights may hold at most three entries.
        static const char* kItems[] = {"Gem", "Coin", "Key"};
        std::string table;
        for (size_t i = 0; i < weights.size(); ++i)
            table += std::string("<Item name=\"") + kItems[i] + "\" item=\"Tests/Loot/" + kItems[i] +
                     "\" dropRarity=\"" + std::to_string(weights[i]) + "\"/>";
        for (const char* item : kItems)
            AddResource(std::string("Prefabs/Tests/Loot/") + item + ".xml",
                        "<Template format=\"1\"><Object/></Template>");
        AddResource("Prefabs/Tests/Chest.xml", "<Template format=\"1\"><Object><LootScript dropChance=\"" +
                                                   std::to_string(dropChance) + "\"><LootTable>" + table +
                                                   "</LootTable></LootScript></Object></Template>");
    }
    // Needs WriteLoot() and Boot() first; null means the template could not be instantiated.
    LootScript* Chest(kv::Vec2 at) {
        kv::GameObject* obj = ObjectTemplate("Tests/Chest").Instantiate(nullptr, &world());
        if (!obj) return nullptr;
        obj->transform().SetPosition({at.x, at.y, 0.0f});
        return obj->GetComponent<LootScript>();
    }
    // Runs calculateLoot `times` times; how often each item dropped (each drop is checked to land
    // on the chest and then removed).
    std::map<std::string, int> Drops(LootScript* chest, int times) {
        std::map<std::string, int> out;
        for (int i = 0; i < times; ++i) {
            // Taken anew on each pass, so only an object added by this one roll counts as a drop.
            // One roll adds at most one root, and a new root is expected at the end of the list.
            const size_t before = world().roots().size();
            chest->calculateLoot();
            const auto& roots = world().roots();
            EXPECT_LE(roots.size(), before + 1);
            if (roots.size() == before + 1) {
                kv::GameObject* drop = roots.back();
                EXPECT_NEAR(drop->transform().position().x, chest->transform().position().x, 1e-6);
                EXPECT_NEAR(drop->transform().position().y, chest->transform().position().y, 1e-6);
                out[drop->name()] += 1;
                world().Destroy(drop);
            }
        }
        return out;
    }
};

TEST_F(LootScriptTest, ContentFillsTheTable) {
    WriteLoot(35, {2, 5});
    Boot();
    LootScript* chest = Chest({0.0f, 0.0f});
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->dropChance, 35);
    ASSERT_EQ(chest->LootTable.size(), 2u);
    EXPECT_EQ(chest->LootTable[0].name, "Gem");
    EXPECT_EQ(chest->LootTable[0].item.name, "Tests/Loot/Gem");
    EXPECT_EQ(chest->LootTable[0].dropRarity, 2);
    EXPECT_EQ(chest->LootTable[1].name, "Coin");
    EXPECT_EQ(chest->LootTable[1].dropRarity, 5);
}

// PickEntry() lays the weights end to end and returns the index of the entry that b falls in, or
// -1 past the end. Weights 2 and 3 give entry 0 for b = 0 and 1, entry 1 for b = 2 to 4, and -1
// for 5. An entry of weight 0 covers no value: with 3, 0, 1, b = 3 goes straight to entry 2.
TEST_F(LootScriptTest, ThePickLandsInsideEachEntrysWeight) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> picks;  // for b = 0, 1, 2, ...
    };
    const Case cases[] = {
        {{2, 3}, {0, 0, 1, 1, 1, -1}},
        {{1, 1, 1}, {0, 1, 2, -1}},
        {{0, 2}, {1, 1, -1}},
        {{3, 0, 1}, {0, 0, 0, 2, -1}},
        {{}, {-1}},
    };
    WriteLoot(100, {1});
    Boot();
    LootScript* chest = Chest({0.0f, 0.0f});
    for (const Case& k : cases) {
        chest->LootTable.clear();
        for (int w : k.weights) chest->LootTable.push_back({"item", {"Tests/Loot/Gem"}, w});
        for (size_t b = 0; b < k.picks.size(); ++b)
            EXPECT_EQ(chest->PickEntry(static_cast<int>(b)), k.picks[b])
                << "weights " << k.weights.size() << ", b " << b;
    }
}

// The draw has 101 outcomes. Chance 50 passes for 51 of them, so 1010 rolls should give about 510
// drops; chance 0 gives about 100 in 10100. Chance 100 must drop each time, and -1 lies below the
// smallest draw, so it must not drop at all.
TEST_F(LootScriptTest, TheChanceDecidesWhetherAnythingDrops) {
    struct Case {
        int dropChance;
        int times;
        int least, most;
    };
    // r is drawn from 0..100 and drops when r <= dropChance: 0 still drops about once in 101.
    for (Case k : {Case{100, 300, 300, 300}, Case{0, 10100, 60, 140}, Case{50, 1010, 430, 590},
                   Case{-1, 1000, 0, 0}}) {
        SCOPED_TRACE(k.dropChance);
        Master::ResetStatics();
        WriteLoot(k.dropChance, {1});
        Boot();
        // Placed away from the origin, so the position check in Drops() would catch an item left
        // at the default place.
        LootScript* chest = Chest({0.4f, -0.3f});
        ASSERT_NE(chest, nullptr);
        const auto drops = Drops(chest, k.times);
        const int gems = drops.count("Gem") ? drops.at("Gem") : 0;
        EXPECT_GE(gems, k.least);
        EXPECT_LE(gems, k.most);
    }
}

// A chance of 100 lets each roll through, leaving the weights alone to decide. Weights 1 and 3
// over 2000 rolls should give about 500 and 1500, each within 100.
TEST_F(LootScriptTest, EveryEntryDropsInProportionToItsWeight) {
    struct Case {
        std::vector<int> weights;
    };
    for (const Case& k : {Case{{1, 1, 1}}, Case{{1, 3}}, Case{{5, 0, 5}}, Case{{0, 0}}}) {
        SCOPED_TRACE(k.weights.size());
        Master::ResetStatics();
        WriteLoot(100, k.weights);
        Boot();
        LootScript* chest = Chest({0.0f, 0.0f});
        ASSERT_NE(chest, nullptr);
        constexpr int kTimes = 2000;
        auto drops = Drops(chest, kTimes);
        int sum = 0;
        for (int w : k.weights) sum += w;
        static const char* kItems[] = {"Gem", "Coin", "Key"};
        int total = 0;
        for (size_t i = 0; i < k.weights.size(); ++i) {
            // The lookup inserts 0 for an item that did not drop, which is why the map is not
            // const.
            const int got = drops[kItems[i]];
            total += got;
            // With all weights 0 the sum is 0; the guard avoids dividing by it, and the expected
            // result is no drop despite the full chance.
            const double expected = sum > 0 ? kTimes * static_cast<double>(k.weights[i]) / sum : 0.0;
            EXPECT_NEAR(got, expected, kTimes * 0.05) << kItems[i];
        }
        EXPECT_EQ(total, sum > 0 ? kTimes : 0);
    }
}

}  // namespace
