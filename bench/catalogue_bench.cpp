// Loading the five catalogues the game reads at start (units, enemies, levels, skills, quests)
// from the shipped resources, each time with a fresh resource index, so the files are found and
// read again as at a start (the operating system's file cache stays warm). Target: 5 ms.
#include <benchmark/benchmark.h>

#include "battle/enemy_data_collection.hpp"
#include "battle/level_data_collection.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/xml/source_error.hpp"
#include "progression/quest_data_collection.hpp"
#include "progression/skill_data_collection.hpp"
#include "progression/unit_data_collection.hpp"

namespace {

void BM_LoadFiveCatalogues(benchmark::State& state) {
    size_t rows = 0;
    bool ok = true;
    for (auto _ : state) {
        kv::Resources resources(kv::Resources::DefaultRoots());
        kv::SourceError error;
        auto units = UnitDataCollection::Load(resources, &error);
        auto enemies = EnemyDataCollection::Load(resources, &error);
        auto levels = LevelDataCollection::Load(resources, &error);
        auto skills = SkillDataCollection::Load(resources, &error);
        auto quests = QuestDataCollection::Load(resources, &error);
        ok = units && enemies && levels && skills && quests;
        if (!ok) {
            state.SkipWithError(("a catalogue did not load: " + error.Message()).c_str());
            break;
        }
        rows = units->ListUnitsData.size() + enemies->ListEnemiesData.size() + levels->ListLevelData.size() +
               skills->ListSkillsData.size() + quests->ListQuestData.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["records"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadFiveCatalogues)->Unit(benchmark::kMillisecond);

}  // namespace
