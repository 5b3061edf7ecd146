#pragma once
// A booted game with the registry object in an empty scene, so the unit catalogue and the wallet
// have woken and run their first frame.
#include <string>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "support/game_fixture.hpp"

namespace progression_test {

class ProgressionFixture : public kv::testing::GameFixture {
  protected:
    // Boots, loads a scene holding only the registry and runs its first frame.
    void StartGame() {
        if (!sceneAdded_) AddScene("Empty", "");
        sceneAdded_ = true;
        Boot();
        ASSERT_TRUE(LoadScene("Empty"));
        Step();
    }
    // Quits (the quit hooks and the final store write run) and starts again on the same data
    // folder, `secondsAway` later on the wall clock.
    void Restart(long secondsAway) {
        Quit();
        Master::ResetStatics();
        Boot();
        world().clock().Advance(secondsAway);
        ASSERT_TRUE(LoadScene("Empty"));
        Step();
    }

    kv::PreferenceStore& prefs() { return *world().Service<kv::PreferenceStore>(); }
    UnitDataController& units() { return *Master::UnitData.Get(); }
    StatsController& stats() { return *Master::Stats.Get(); }

    // A catalogue row with the given base stats.
    static UnitData Row(const std::string& id, float health = 100, float damage = 50, float attackSpeed = 30,
                        float range = 300, float critical = 10, int unlockAtLevel = 1) {
        UnitData r;
        r.UnitID = id;
        r.UnitName = "Unit " + id;
        r.Health = health;
        r.Damage = damage;
        r.AttackSpeed = attackSpeed;
        r.Range = range;
        r.Critical = critical;
        r.UnlockAtLevel = unlockAtLevel;
        return r;
    }

    // Replaces the loaded catalogue by `rows` and rereads the counters.
    void UseCatalogue(std::vector<UnitData> rows) {
        units().listUnitData = std::move(rows);
        units().totalUnit = static_cast<int>(units().listUnitData.size());
        units().LoadUnitAvaiable();
        units().LoadUnitUpgradeData();
    }
    // Writes saved counters of one unit and rereads them.
    void SetCounters(const std::string& id, std::initializer_list<std::pair<const char*, int>> counters) {
        for (auto& [name, n] : counters) prefs().SetInt(PrefKeys::UnitUpgrade(id, name), n);
        units().LoadUnitUpgradeData();
    }

  private:
    bool sceneAdded_ = false;
};

}  // namespace progression_test
