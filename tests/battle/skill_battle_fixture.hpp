#pragma once
// The unit battlefield with the skill bar: a test skill catalogue (every skill unlocked from
// level 1 unless a test says otherwise), the shipped skill templates, and a grid for the cards
// above the field. Enemies are FakeEnemy objects that record their hits; their freeze is the
// enemy base behaviour's.
#include <string>

#include "battle/skills/skill_select.hpp"
#include "engine/scene/layers.hpp"
#include "engine/ui/grid.hpp"
#include "progression/skill_data_controller.hpp"
#include "unit_battle_fixture.hpp"

namespace skill_battle {

inline constexpr float kCountdown01 = 2.0f;
inline constexpr float kCountdown02 = 2.0f;
inline constexpr float kCountdown03 = 4.0f;

class SkillBattleFixture : public unit_battle::UnitBattleFixture {
  protected:
    // The catalogue with these unlock levels.
    void WriteSkillCatalogue(int unlock01 = 1, int unlock02 = 1, int unlock03 = 1) {
        auto row = [](const char* id, float countdown, int unlock) {
            return std::string("<Skill><SkillID>") + id + "</SkillID><SkillName>Skill " + id +
                   "</SkillName><TimeCountdown>" + std::to_string(countdown) + "</TimeCountdown><UnlockAtLevel>" +
                   std::to_string(unlock) + "</UnlockAtLevel></Skill>";
        };
        AddResource("Data/Skills/SkillData.xml", "<SkillDataCollection><Skills>" + row("01", kCountdown01, unlock01) +
                                                     row("02", kCountdown02, unlock02) +
                                                     row("03", kCountdown03, unlock03) +
                                                     "</Skills></SkillDataCollection>");
    }

    // Starts the battle and fills the skill bar as the battle controller does.
    void StartSkillBattle() {
        StartBattle();
        AnchorCamera();
        grid = world().CreateObject("SkillSelectGrid", root);
        grid->transform().SetLocalPosition({900, 650, 0});
        grid->AddComponent<kv::Grid>()->SetCellWidth(100);
        ASSERT_EQ(SkillSelect::FillSkillBar(*battle), 3);
        Step();  // the cards' first frame
    }

    // Skill hits shake every camera by setting its local position, as the game's cameras sit
    // under an anchor at the screen centre: give the battle camera one too.
    void AnchorCamera() {
        kv::GameObject* camera = battle->camera->gameObject();
        kv::GameObject* anchor = world().CreateObject("Camera Anchor", root);
        anchor->transform().SetLocalPosition(camera->transform().localPosition());
        camera->SetParent(anchor, false);
        camera->transform().SetLocalPosition({0, 0, 0});
    }

    SkillDataController& skills() { return *Master::SkillData.Get(); }
    SkillSelect* SkillCard(const std::string& id) {
        for (auto* card : world().FindObjectsOfType<SkillSelect>(true))
            if (card->skillData.SkillID == id) return card;
        return nullptr;
    }
    // The screen point of a local point of the battle root.
    static kv::Vec2 ScreenOfLocal(kv::Vec2 local) { return {local.x, 720.0f - local.y}; }
    // Press on the card, drag to `to`, hold there a few frames (so the skill follows the finger
    // there) and release.
    void CastAt(SkillSelect* card, kv::Vec2 to) {
        const kv::Vec2 from = ScreenOf(card->gameObject());
        script().Press(from).MoveAlong({from, to}, 12).Wait(3).Release(to);
        RunScript();
    }
    size_t SkillObjects() const { return battle->skillsRoot->children().size(); }
    // An enemy of `lane` (its status says so too) at a local point.
    unit_battle::FakeEnemy* EnemyAt(kv::Vec2 local, int lane, kv::Vec2 size = {60, 60}) {
        unit_battle::FakeEnemy* e = MakeEnemy({local.x, local.y, 0}, lane, true, size);
        e->status.CurrentLane = lane;
        e->gameObject()->SetLayer(kv::Layers::Gameplay);
        return e;
    }

    kv::GameObject* grid = nullptr;
};

}  // namespace skill_battle
