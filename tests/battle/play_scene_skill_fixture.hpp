#pragma once
// The real "Play" scene with its real skill bar, on a test level the test adds before it starts
// the battle; skills are cast by scripted drags from their cards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/skills/skill_select.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

namespace play_skills {

class PlaySceneSkillFixture : public kv::testing::GameFixture {
  protected:
    // Boots with every skill open, loads "Play" on level 1 and waits for the battle to start.
    void StartPlay() {
        Boot();
        world().Service<kv::PreferenceStore>()->SetInt(PrefKeys::LastLevel, 12);
        ASSERT_TRUE(LoadScene("Play"));
        Master::LevelData.Get()->currentLevel = 1;
        ASSERT_TRUE(StepUntil([] { return Master::isGameStart; }, 600));
        battle = Master::Gameplay.Get();
        // The battle fills the bar itself once it asks the skill catalogue for its cards.
        if (world().FindObjectsOfType<SkillSelect>(true).empty()) SkillSelect::FillSkillBar(*battle);
        Step();
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    SkillSelect* Card(const std::string& id) {
        for (SkillSelect* c : world().FindObjectsOfType<SkillSelect>())
            if (c->skillData.SkillID == id) return c;
        return nullptr;
    }
    kv::Vec2 Screen(kv::Vec3 at) { return battle->camera->WorldToScreen(at.xy()); }
    // Drags `card` to a screen point and lets it go.
    void Drag(SkillSelect* card, kv::Vec2 to) {
        const kv::Vec2 from = Screen(card->gameObject()->transform().position());
        script().Press(from).MoveAlong({from, to}, 12).Wait(3).Release(to);
        RunScript();
    }

    GameplayController* battle = nullptr;
};

}  // namespace play_skills
