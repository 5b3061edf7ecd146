#pragma once
// The real title and menu scenes over a level catalogue of the test's own size, with the
// progress a test needs written to the store before the scene wakes. "Play" is replaced by an
// empty scene, so starting a level loads no battle.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "progression/stats_controller.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_menu.hpp"
#include "support/game_fixture.hpp"

namespace menu_test {

// Progress written before the scene loads.
struct Progress {
    int lastLevel = 0;
    int lastLevelHard = 0;
    std::map<int, int> stars;
    std::map<int, int> starsHard;

    Progress() = default;
    explicit Progress(int last, int lastHard = 0, std::map<int, int> starsWon = {}, std::map<int, int> starsWonHard = {})
        : lastLevel(last), lastLevelHard(lastHard), stars(std::move(starsWon)), starsHard(std::move(starsWonHard)) {}
};

class MenuFixture : public kv::testing::GameFixture {
  protected:
    void SetUp() override {
        UIController::ResetStatics();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        UIController::ResetStatics();
    }

    // `count` levels of one wave; `enemiesAt` lists the enemy types of chosen levels (one of
    // each, lane 1), others meet "01".
    void WriteLevels(int count, const std::map<int, std::vector<std::string>>& enemiesAt = {}) {
        std::vector<battle_test::LevelRow> levels;
        for (int i = 1; i <= count; ++i) {
            battle_test::SequenceRow sequence{1.0f, {{"01", 1}}};
            if (const auto it = enemiesAt.find(i); it != enemiesAt.end()) {
                sequence.enemies.clear();
                for (const std::string& id : it->second) sequence.enemies.push_back({id, 1});
            }
            levels.push_back({i, 3, 5, 2, 150, {{sequence}}});
        }
        AddResource("Data/Levels/LevelData.xml", battle_test::LevelXml(levels));
        AddScene("Play", "  <Object name=\"StubBattle\"/>\n");
    }

    // Boots, writes `progress`, loads `scene` and runs its first frame.
    void Open(const std::string& scene, const Progress& progress = Progress()) {
        Boot();
        kv::PreferenceStore& prefs = *world().Service<kv::PreferenceStore>();
        prefs.SetInt(PrefKeys::LastLevel, progress.lastLevel);
        prefs.SetInt(PrefKeys::LastLevelHard, progress.lastLevelHard);
        for (auto [level, n] : progress.stars) prefs.SetInt(PrefKeys::StarAtLevel(level), n);
        for (auto [level, n] : progress.starsHard) prefs.SetInt(PrefKeys::StarAtLevelHard(level), n);
        ASSERT_TRUE(LoadScene(scene));
        Step();
    }

    // The menu on panel `panel` (the hub's first panel is Master::defaultPanelMenu).
    UIControllerMenu& OpenMenu(const Progress& progress = Progress(), int panel = Master::kDefaultPanelMenu) {
        Master::defaultPanelMenu = panel;
        Open("Menu", progress);
        UIControllerMenu* hub = Master::UIMenu.Get();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }

    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * kv::Time::kFramesPerSecond + 0.5)); }
    // Door transition (0.6 s closing, 0.2 s held, 0.6 s opening) and a frame to spare.
    void StepTransition() { StepSeconds(1.5); }

    kv::GameObject* Find(const std::string& name) { return world().FindByName(name); }
    LevelDataController& levels() { return *Master::LevelData.Get(); }
    StatsController& stats() { return *Master::Stats.Get(); }

    // The panels shown now, by number.
    std::vector<int> VisiblePanels(const UIControllerMenu& hub) const {
        std::vector<int> shown;
        for (size_t i = 0; i < hub.panels.size(); ++i)
            if (const kv::GameObject* p = hub.panels[i].Get(); p && p->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    bool Played(const std::string& sound) {
        auto* audio = world().Service<kv::AudioSystem>();
        if (!audio) return false;
        for (const auto& s : audio->PlayingOneShots())
            if (s.find(sound) != std::string::npos) return true;
        return false;
    }

    // The newest open dialog's object name, or "" when none is open.
    static std::string TopDialog() {
        const auto& open = UIController::DialogsShowing();
        return open.empty() || !open.back() ? std::string() : open.back()->name();
    }
};

}  // namespace menu_test
