// The shipped battle scene and battle templates: "Play" loads with every object the battle binds
// by name, every unit, enemy and bullet template instantiates with the children the code binds,
// the frames the shared clips name exist for every type, and the geometry the battle relies on
// holds (lanes apart, a weapon reaches a defender in reach, shots stay in their lane).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/build_position.hpp"
#include "battle/bullets/bullet03_upgrade.hpp"
#include "battle/bullets/bullet14_upgrade.hpp"
#include "battle/bullets/bullet_controller.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/enemy_data_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/gold_drop.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_library.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/widget.hpp"
#include "progression/unit_data_controller.hpp"
#include "support/game_fixture.hpp"

namespace {

std::string Id2(int n) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A world-space axis-aligned box (the templates never rotate bodies or weapons).
struct Box {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Box& o) const {
        return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
    }
    bool CrossesLine(float y) const { return minY < y && y < maxY; }
};

Box WorldBox(const kv::BoxCollider& c) {
    const kv::Transform& t = c.gameObject()->transform();
    const kv::Vec3 centre = t.TransformPoint(kv::Vec3(c.offset().x, c.offset().y, 0));
    const kv::Vec3 corner =
        t.TransformPoint(kv::Vec3(c.offset().x + c.size().x / 2, c.offset().y + c.size().y / 2, 0));
    const float hx = std::fabs(corner.x - centre.x), hy = std::fabs(corner.y - centre.y);
    return {centre.x - hx, centre.y - hy, centre.x + hx, centre.y + hy};
}

class PlaySceneContentTest : public kv::testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        kv::Log::SetCapture(&log);
    }
    void TearDown() override {
        kv::Log::SetCapture(nullptr);
        GameFixture::TearDown();
    }

    // "Play" loaded and its first frames run: the level is laid out.
    void LoadPlay() {
        ASSERT_TRUE(LoadScene("Play")) << log;
        Step(2);
    }

    kv::GameObject* Instantiate(const std::string& name, kv::GameObject* parent = nullptr) {
        return world().Service<kv::ContentLoader>()->Instantiate(world(), name, parent);
    }
    bool Exists(const std::string& path) { return world().Service<kv::Resources>()->Exists(path); }

    kv::GameObject* Root(const char* name) { return world().FindByName(name); }

    // Every frame the animator's states name, as frame names (the last path segment).
    std::vector<std::string> FramesOfState(const kv::Animator& animator, const std::string& state) {
        for (const kv::AnimatorState& s : animator.states())
            if (s.name == state) {
                const kv::AnimationClip* clip = world().Service<kv::ClipLibrary>()->Find(s.clip);
                if (!clip) return {};
                std::vector<std::string> names;
                for (const std::string& f : clip->frames) names.push_back(f.substr(f.rfind('/') + 1));
                return names;
            }
        return {};
    }

    std::string log;
};

// The scene ---------------------------------------------------------------------------------------

TEST_F(PlaySceneContentTest, LoadsWithEveryObjectTheBattleBindsAndWarnsOfNothingMissing) {
    LoadPlay();
    kv::GameObject* gameplay = Root("Gameplay Root");
    ASSERT_TRUE(gameplay);
    for (const char* child : {"Camera", "Units", "Enemies", "Skills", "OutOfScreenLeft", "OutOfScreenTop",
                              "OutOfScreenRight", "OutOfScreenBottom", "UnitSelectGrid", "SkillSelectGrid"})
        EXPECT_TRUE(Master::GetChildByName(gameplay, child)) << child;
    for (const char* root : {"Background Root", "UI Root"}) {
        kv::GameObject* r = Root(root);
        ASSERT_TRUE(r) << root;
        kv::GameObject* cam = Master::GetChildByName(r, "Camera");
        EXPECT_TRUE(cam && cam->GetComponent<kv::Camera>()) << root;
    }
    kv::GameObject* bg = Master::GetChildByName(Root("Background Root"), "BG");
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->GetComponent<kv::TextureWidget>());

    // Every controller found what it binds.
    GameplayController* battle = Master::Gameplay.Get();
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->camera);
    EXPECT_TRUE(battle->unitsRoot && battle->enemiesRoot && battle->skillsRoot);
    for (const auto& anchor : battle->outOfScreenPos) EXPECT_TRUE(anchor);
    ASSERT_TRUE(Master::Level);
    ASSERT_TRUE(Master::Lane);
    EXPECT_TRUE(Master::Lane->unitsPositionRoot);
    EXPECT_TRUE(Master::Lane->unitsPositionRoot->GetComponent<kv::Grid>());
    EXPECT_EQ(Master::Lane->maxLane, 5);
    EXPECT_TRUE(Master::Background);
    // The registry template brings the audio player, with its music and effects sources.
    ASSERT_TRUE(Master::Audio);
    EXPECT_TRUE(Master::Effect);
    EXPECT_TRUE(Master::Audio->audioSource_Background);
    EXPECT_TRUE(Master::Audio->audioSource_OneShot);
    EXPECT_NE(Master::Audio->audioSource_Background.Get(), Master::Audio->audioSource_OneShot.Get());
    for (const char* name : {"no template", "has no child", "no scene object", "carries no"})
        EXPECT_EQ(log.find(name), std::string::npos) << log;

    // One card per catalogue unit, each with a touch box.
    ASSERT_TRUE(Master::UnitData);
    const std::vector<UnitSelect*> cards = world().FindObjectsOfType<UnitSelect>(true);
    EXPECT_EQ(cards.size(), Master::UnitData->listUnitData.size());
    for (UnitSelect* card : cards) EXPECT_TRUE(card->gameObject()->GetComponent<kv::BoxCollider>());
}

TEST_F(PlaySceneContentTest, TheSpawnersFirstFrameComesBeforeTheBattleControllers) {
    LoadPlay();
    const LevelController* level = world().FindObjectOfType<LevelController>(true);
    const GameplayController* battle = world().FindObjectOfType<GameplayController>(true);
    ASSERT_TRUE(level && battle);
    const auto& all = world().FindObjectsOfType<kv::Behaviour>(true);
    const auto at = [&](const kv::Behaviour* b) {
        return std::find(all.begin(), all.end(), b) - all.begin();
    };
    EXPECT_LT(at(level), at(battle));
}

TEST_F(PlaySceneContentTest, EveryLaneOfTheWidestLevelFitsBetweenTheCardBarAndTheBottom) {
    LoadPlay();
    LaneController* lanes = Master::Lane.Get();
    ASSERT_TRUE(lanes);
    // Lay out the widest battlefield on top of the level's own.
    for (auto& [lane, obj] : lanes->positionOfLane) world().Destroy(obj.Get());
    lanes->positionOfLane.clear();
    lanes->positionsInLane.clear();
    lanes->listUnitAtPosition.clear();
    lanes->SetLane(5, 9);
    kv::GameObject* gameplay = Root("Gameplay Root");
    kv::GameObject* bar = Master::GetChildByName(gameplay, "UnitSelectGrid");
    ASSERT_TRUE(bar);
    const float barBottom = gameplay->transform().InverseTransformPoint(bar->transform().position()).y - 45;

    std::vector<Box> cells;
    float lastLaneY = 1e9f;
    for (int L = 1; L <= 5; ++L) {
        SCOPED_TRACE("lane " + std::to_string(L));
        kv::GameObject* laneObject = lanes->positionOfLane[L].Get();
        ASSERT_TRUE(laneObject);
        EXPECT_EQ(laneObject->name(), "Lane_" + std::to_string(L));
        const float y = gameplay->transform().InverseTransformPoint(laneObject->transform().position()).y;
        // A character stands 30 px below its lane's line and is about 120 px tall.
        EXPECT_GT(y - 30, 0.0f);
        EXPECT_LT(y - 30 + 90, barBottom);
        if (L > 1) {
            EXPECT_GE(lastLaneY - y, 90.0f);
        }
        lastLaneY = y;
        for (int P = 1; P <= 9; ++P) {
            kv::GameObject* position = lanes->positionsInLane[L][P].Get();
            ASSERT_TRUE(position);
            EXPECT_EQ(position->tag(), "UnitPosition");
            EXPECT_EQ(position->GetComponent<BuildPosition>()->lane, L);
            kv::GameObject* icon = position->FindChild("Icon");
            EXPECT_TRUE(icon && icon->GetComponent<kv::SpriteRenderer>());
            auto* box = position->GetComponent<kv::BoxCollider>();
            ASSERT_TRUE(box);
            const kv::Vec3 local =
                gameplay->transform().InverseTransformPoint(position->transform().position());
            // The build positions take the left part of the field.
            EXPECT_GT(local.x, 0.0f);
            EXPECT_LT(local.x, 1280.0f * 0.7f);
            cells.push_back(WorldBox(*box));
        }
    }
    // A finger is over one build position at most.
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_FALSE(cells[i].Overlaps(cells[j])) << i << " " << j;
}

// Every stage picture is painted for the lanes the scene lays out: the dark seam between two
// painted rows lies half a lane below one lane's line, and the rows themselves are lighter.
TEST_F(PlaySceneContentTest, EveryStagePicturePaintsItsRowSeamsBetweenTheLanes) {
    LoadPlay();
    LaneController* lanes = Master::Lane.Get();
    ASSERT_TRUE(lanes);
    for (auto& [lane, obj] : lanes->positionOfLane) world().Destroy(obj.Get());
    lanes->positionOfLane.clear();
    lanes->positionsInLane.clear();
    lanes->listUnitAtPosition.clear();
    lanes->SetLane(5, 1);
    kv::GameObject* gameplay = Root("Gameplay Root");
    std::vector<float> rows;  // each lane's line, in picture rows (top down)
    for (int L = 1; L <= 5; ++L) {
        ASSERT_TRUE(lanes->positionOfLane[L]);
        rows.push_back(720 - gameplay->transform().InverseTransformPoint(lanes->positionOfLane[L]->transform().position()).y);
    }
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const auto file = world().Service<kv::Resources>()->Find("Textures/Background/bg_stage_" + std::to_string(stage));
        ASSERT_TRUE(file);
        const std::optional<kv::Texture> picture = kv::LoadPng(file->fullPath);
        ASSERT_TRUE(picture && picture->width() == 1280 && picture->height() == 720);
        // Mean brightness of picture rows [y0, y1) over the middle of the field.
        const auto brightness = [&](int y0, int y1) {
            double sum = 0;
            int n = 0;
            for (int y = std::max(0, y0); y < std::min(720, y1); ++y)
                for (int x = 100; x < 1100; x += 3, ++n) {
                    const uint8_t* p = &picture->pixels()[(size_t(y) * 1280 + x) * 4];
                    sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                }
            return n ? sum / n : 0.0;
        };
        for (size_t L = 0; L + 1 < rows.size(); ++L) {
            const int seam = int(std::lround((rows[L] + rows[L + 1]) / 2));
            const double row = brightness(int(rows[L]) - 20, int(rows[L]) + 20);
            EXPECT_LT(brightness(seam - 4, seam - 1), row * 0.9) << "seam below lane " << L + 1 << " at row " << seam;
        }
    }
}

// What a top-lane unit shows over its head (bars, the upgrade offer and its price) stays below
// the card bar, where a finger can still read it.
TEST_F(PlaySceneContentTest, ATopLaneUnitsOverlayClearsTheCardBar) {
    LoadPlay();
    LaneController* lanes = Master::Lane.Get();
    ASSERT_TRUE(lanes && lanes->positionsInLane.count(1));
    kv::GameObject* gameplay = Root("Gameplay Root");
    kv::GameObject* strip = Master::GetChildByName(gameplay, "Strip");
    ASSERT_TRUE(strip && strip->GetComponent<kv::SpriteWidget>());
    const auto localY = [&](kv::GameObject* o) {
        return gameplay->transform().InverseTransformPoint(o->transform().position()).y;
    };
    const float barBottom = localY(strip) - strip->GetComponent<kv::SpriteWidget>()->size().y / 2;
    kv::GameObject* position = lanes->positionsInLane[1][1].Get();
    ASSERT_TRUE(position);
    kv::GameObject* unit = Instantiate("Characters/Units/Unit_01", Master::Gameplay->unitsRoot.Get());
    ASSERT_TRUE(unit);
    unit->transform().SetPosition(position->transform().position());
    // The upgrade arrow beside the price may reach a few pixels into the bar's soft edge.
    for (const char* child : {"HealthBar", "ShootBar", "PriceLabelUpgrade", "UpgradeBar", "ReloadAlert"}) {
        kv::GameObject* o = Master::GetChildByName(unit, child);
        ASSERT_TRUE(o) << child;
        const kv::Widget* w = o->GetComponent<kv::Widget>();
        ASSERT_TRUE(w) << child;
        EXPECT_LE(localY(o) + w->size().y / 2, barBottom + 0.01f) << child;  // within rounding
    }
}

TEST_F(PlaySceneContentTest, EnemiesEnterOffScreenRightAndEscapeOnlyPastTheLeftEdge) {
    LoadPlay();
    GameplayController* battle = Master::Gameplay.Get();
    ASSERT_TRUE(battle);
    kv::GameObject* gameplay = battle->gameplayRoot.Get();
    const auto localX = [&](kv::GameObject* o) {
        return gameplay->transform().InverseTransformPoint(o->transform().position()).x;
    };
    kv::GameObject* enemy = Instantiate("Characters/Enemies/Enemy_01", battle->enemiesRoot.Get());
    ASSERT_TRUE(enemy);
    const Box body = WorldBox(*enemy->GetComponent<kv::BoxCollider>());
    const float halfWidth = (body.maxX - body.minX) / 2 * 360;
    // Its body starts off screen, but not so far out that shots, which go once past the right
    // edge, would miss it while it walks in.
    const float entry = localX(battle->outOfScreenPos[2].Get());
    EXPECT_GE(entry - halfWidth, BulletController::kOutOfScreenX);
    EXPECT_LT(entry - halfWidth, BulletController::kOutOfScreenX + 15.0f);

    auto* left = battle->outOfScreenPos[0]->GetComponent<kv::BoxCollider>();
    ASSERT_TRUE(left);
    const Box edge = WorldBox(*left);
    // Tall enough for every lane, and touched only by an enemy whose feet are off screen.
    EXPECT_LT(edge.minY, -1.0f + 0.05f);
    EXPECT_GT(edge.maxY, 1.0f - 0.05f);
    EXPECT_LE((edge.maxX - (-16.0f / 9.0f)) * 360 + halfWidth, 0.0f);
}

// Templates -------------------------------------------------------------------------------------

TEST_F(PlaySceneContentTest, EveryUnitTemplateCarriesWhatTheUnitBinds) {
    LoadPlay();
    kv::GameObject* parent = Master::Gameplay->unitsRoot.Get();
    for (int i = 1; i <= 14; ++i) {
        const std::string id = Id2(i);
        SCOPED_TRACE("Unit_" + id);
        kv::GameObject* unit = Instantiate("Characters/Units/Unit_" + id, parent);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->tag(), "Unit");
        const UnitController* c = unit->GetComponent<UnitController>();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->unitID, id);
        EXPECT_TRUE(unit->GetComponent<kv::BoxCollider>());
        const kv::Animator* animator = unit->GetComponent<kv::Animator>();
        ASSERT_TRUE(animator);
        for (const char* action : {"Idle", "Shoot", "Reload", "Dead"}) {
            EXPECT_TRUE(animator->HasState(action)) << action;
            const std::vector<std::string> frames = FramesOfState(*animator, action);
            EXPECT_FALSE(frames.empty()) << action;
            for (const char* look : {"Normal", "Upgrade"})
                for (const std::string& f : frames) {
                    const std::string path =
                        "Textures/Characters/Units/Unit_" + id + "/" + look + "/" + action + "/" + f;
                    EXPECT_TRUE(Exists(path)) << path;
                }
        }
        kv::GameObject* sprite = unit->FindChild("Sprite");
        EXPECT_TRUE(sprite && sprite->GetComponent<kv::SpriteRenderer>());
        EXPECT_TRUE(unit->FindChild("NormalSpawnBullet"));
        EXPECT_TRUE(unit->FindChild("UpgradeSpawnBullet"));
        // The overlay, added at creation.
        for (const char* child : {"HealthShootBar", "ReloadAlert", "UpgradeAlert", "RemoveIcon"})
            EXPECT_TRUE(Master::GetChildByName(unit, child)) << child;
        for (const char* bar : {"HealthBar", "ShootBar", "UpgradeBar"}) {
            kv::GameObject* o = Master::GetChildByName(unit, bar);
            EXPECT_TRUE(o && o->GetComponent<kv::Slider>()) << bar;
        }
        kv::GameObject* upgrade = Master::GetChildByName(unit, "UpgradeBar");
        const kv::AudioSource* loop = upgrade ? upgrade->GetComponent<kv::AudioSource>() : nullptr;
        ASSERT_TRUE(loop);
        EXPECT_TRUE(loop->loop());
        EXPECT_TRUE(Exists(loop->clip()));
        kv::GameObject* price = Master::GetChildByName(unit, "PriceLabelUpgrade");
        EXPECT_TRUE(price && price->GetComponent<kv::Label>());
        kv::GameObject* freeze = Master::GetChildByName(unit, "FreezeEffect");
        EXPECT_TRUE(freeze && freeze->GetComponent<kv::SpriteWidget>());
        // The bullet the unit fires.
        EXPECT_TRUE(Instantiate("Bullets/Bullet_" + id)) << "Bullet_" + id;
    }
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

TEST_F(PlaySceneContentTest, EveryEnemyTemplateCarriesWhatTheEnemyBinds) {
    LoadPlay();
    kv::GameObject* parent = Master::Gameplay->enemiesRoot.Get();
    for (int i = 1; i <= 14; ++i) {
        const std::string id = Id2(i);
        SCOPED_TRACE("Enemy_" + id);
        kv::GameObject* enemy = Instantiate("Characters/Enemies/Enemy_" + id, parent);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->tag(), "Enemy");
        const EnemyController* c = enemy->GetComponent<EnemyController>();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->enemyID, id);
        ASSERT_TRUE(Master::EnemyData);
        EXPECT_TRUE(Master::EnemyData->GetEnemyDataByID(id));
        EXPECT_TRUE(enemy->GetComponent<kv::BoxCollider>());
        const kv::Animator* animator = enemy->GetComponent<kv::Animator>();
        ASSERT_TRUE(animator);
        for (const char* action : {"Idle", "Walk", "Attack", "Dead"}) {
            EXPECT_TRUE(animator->HasState(action)) << action;
            const std::vector<std::string> frames = FramesOfState(*animator, action);
            EXPECT_FALSE(frames.empty()) << action;
            for (const std::string& f : frames) {
                const std::string path = "Textures/Characters/Enemies/Enemy_" + id + "/" + action + "/" + f;
                EXPECT_TRUE(Exists(path)) << path;
            }
        }
        kv::GameObject* sprite = enemy->FindChild("Sprite");
        EXPECT_TRUE(sprite && sprite->GetComponent<kv::SpriteRenderer>());
        kv::GameObject* weapon = enemy->FindChild(c->weaponName);
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->tag(), "WeaponEnemy");
        EXPECT_FALSE(weapon->activeSelf());
        kv::GameObject* bar = Master::GetChildByName(enemy, "HealthBar");
        EXPECT_TRUE(bar && bar->GetComponent<kv::Slider>());
        kv::GameObject* freeze = Master::GetChildByName(enemy, "FreezeEffect");
        EXPECT_TRUE(freeze && freeze->GetComponent<kv::SpriteWidget>());
    }
    // The children the enemy kinds with their own tricks look up.
    EXPECT_TRUE(Master::GetChildByName(Instantiate("Characters/Enemies/Enemy_03"), "CanNotEffectSkill2"));
    kv::GameObject* explosion =
        Master::GetChildByName(Instantiate("Characters/Enemies/Enemy_07"), "Explosion");
    ASSERT_TRUE(explosion);
    EXPECT_FALSE(explosion->activeSelf());
    EXPECT_EQ(explosion->tag(), "WeaponEnemy");
    for (const char* thrower : {"08", "11", "13", "14"}) {
        kv::GameObject* hit = Master::GetChildByName(
            Instantiate(std::string("Characters/Enemies/Enemy_") + thrower), "WeaponCollier");
        ASSERT_TRUE(hit) << thrower;
        EXPECT_EQ(hit->tag(), "WeaponEnemy");
        EXPECT_EQ(hit->parent()->name(), std::string("Enemy_") + thrower);
    }
    kv::GameObject* jammer = Instantiate("Characters/Enemies/Enemy_10");
    const kv::AudioSource* hum = jammer->GetComponent<kv::AudioSource>();
    ASSERT_TRUE(hum);
    EXPECT_TRUE(hum->loop());
    EXPECT_TRUE(Exists(hum->clip()));
    // The jammer's signal hurts nobody.
    EXPECT_FALSE(jammer->FindChild("Weapon")->GetComponent<kv::BoxCollider>());
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

TEST_F(PlaySceneContentTest, BulletsEitherFlyAndBurstOrStayAndStrikeAlongTheirLine) {
    LoadPlay();
    for (int i = 1; i <= 14; ++i) {
        for (const char* suffix : {"", "_Upgrade"}) {
            const std::string name = "Bullets/Bullet_" + Id2(i) + suffix;
            if (*suffix && !world().Service<kv::Resources>()->Exists("Prefabs/" + name + ".xml")) continue;
            SCOPED_TRACE(name);
            kv::GameObject* bullet = Instantiate(name, Master::Gameplay->gameplayRoot.Get());
            ASSERT_TRUE(bullet);
            // Every flying part must be able to stop and go: a box to hit with and a hit state.
            for (BulletController* part : bullet->GetComponentsInChildren<BulletController>(true)) {
                if (part->movement != BulletController::Movement::Move) continue;
                EXPECT_GT(part->moveSpeed, 0.0f);
                EXPECT_TRUE(part->gameObject()->GetComponent<kv::BoxCollider>());
                ASSERT_TRUE(part->playAnimationWhenHitZombie) << "a flying shot that hit would stay for good";
                const kv::Animator* a = part->gameObject()->GetComponent<kv::Animator>();
                ASSERT_TRUE(a);
                EXPECT_TRUE(a->HasState(part->animationNameWhenHitZombie));
                // The first state is the one shown in flight.
                EXPECT_NE(a->states().front().name, part->animationNameWhenHitZombie);
                if (part->isPlaySoundWhenHitEnemy) {
                    EXPECT_TRUE(Exists("Audios/Sounds/" + part->soundName));
                }
            }
        }
    }
    // The two piercing shots strike along their line from where they leave.
    kv::GameObject* arrows = Instantiate("Bullets/Bullet_03_Upgrade");
    kv::GameObject* beam = Instantiate("Bullets/Bullet_14_Upgrade");
    ASSERT_TRUE(arrows && beam);
    EXPECT_TRUE(arrows->GetComponent<Bullet03Upgrade>());
    EXPECT_TRUE(beam->GetComponent<Bullet14Upgrade>());
    for (kv::GameObject* shot : {arrows, beam}) {
        EXPECT_EQ(shot->GetComponent<BulletController>()->movement, BulletController::Movement::Fixed);
        EXPECT_TRUE(shot->GetComponentInChildren<kv::SpriteRenderer>(true));
    }
}

TEST_F(PlaySceneContentTest, CoinCardMarkerAndEffectsInstantiate) {
    LoadPlay();
    kv::GameObject* coin = Instantiate("GoldDrop");
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->GetComponent<GoldDrop>());
    EXPECT_TRUE(coin->GetComponent<kv::Rigidbody2D>());
    EXPECT_TRUE(coin->GetComponent<kv::CircleCollider>() || coin->GetComponent<kv::BoxCollider>());
    EXPECT_TRUE(coin->GetComponentInChildren<kv::SpriteRenderer>());

    kv::GameObject* card = Instantiate("Characters/Units/UnitSelect");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->GetComponent<UnitSelect>());
    for (const char* child : {"Icon", "Price", "PriceLabel", "BGCountdown", "BlockByEnemy"})
        EXPECT_TRUE(Master::GetChildByName(card, child)) << child;
    kv::GameObject* dial = Master::GetChildByName(card, "BGCountdown");
    EXPECT_TRUE(dial && dial->GetComponent<kv::ImageWidget>() &&
                dial->GetComponent<kv::ImageWidget>()->fillType() == kv::ImageWidget::Radial360);

    kv::GameObject* scientist = Instantiate("Characters/Units/Scientist");
    ASSERT_TRUE(scientist);
    EXPECT_EQ(scientist->tag(), "Unit");
    EXPECT_TRUE(scientist->FindChild("Sprite"));
    EXPECT_TRUE(Master::GetChildByName(scientist, "HealthBar"));

    for (const char* name : {"Critical", "Effects/Effect_Poison", "UI/Effect Root"})
        EXPECT_TRUE(Instantiate(name)) << name;
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

// Pictures and sounds are looked up by path at draw and play time, where a wrong one only shows
// a placeholder or stays silent: every one the scene and the battle templates name must exist.
TEST_F(PlaySceneContentTest, EveryPictureAndSoundTheBattleContentNamesExists) {
    LoadPlay();
    std::vector<kv::GameObject*> trees;
    for (const char* root : {"Background Root", "Gameplay Root", "UI Root"}) trees.push_back(Root(root));
    std::vector<std::string> templates = {"GoldDrop", "Critical", "Effects/Effect_Poison",
                                          "Characters/Units/Scientist", "Characters/Units/UnitSelect"};
    for (int i = 1; i <= 14; ++i) {
        templates.push_back("Characters/Units/Unit_" + Id2(i));
        templates.push_back("Characters/Enemies/Enemy_" + Id2(i));
        templates.push_back("Bullets/Bullet_" + Id2(i));
        if (Exists("Prefabs/Bullets/Bullet_" + Id2(i) + "_Upgrade.xml"))
            templates.push_back("Bullets/Bullet_" + Id2(i) + "_Upgrade");
    }
    for (const std::string& name : templates) {
        kv::GameObject* obj = Instantiate(name);
        ASSERT_TRUE(obj) << name;
        trees.push_back(obj);
    }
    int named = 0;
    for (kv::GameObject* tree : trees) {
        ASSERT_TRUE(tree);
        SCOPED_TRACE(tree->name());
        const auto check = [&](const std::string& path) {
            ++named;
            EXPECT_TRUE(path.empty() || Exists(path)) << path;
        };
        for (auto* r : tree->GetComponentsInChildren<kv::SpriteRenderer>(true)) check(r->sprite());
        for (auto* w : tree->GetComponentsInChildren<kv::ImageWidget>(true)) check(w->image());
        for (auto* a : tree->GetComponentsInChildren<kv::AudioSource>(true)) check(a->clip());
    }
    EXPECT_GT(named, 0);
}

// Geometry the battle relies on -----------------------------------------------------------------

class PlayGeometryTest : public PlaySceneContentTest {
  protected:
    void LayOut() {
        LoadPlay();
        LaneController* lanes = Master::Lane.Get();
        for (auto& [lane, obj] : lanes->positionOfLane) world().Destroy(obj.Get());
        lanes->positionOfLane.clear();
        lanes->positionsInLane.clear();
        lanes->listUnitAtPosition.clear();
        lanes->SetLane(3, 9);
    }
    // A unit placed as a card places it: at the build position's world position.
    kv::GameObject* PlaceUnit(const std::string& id, int lane, int position) {
        kv::GameObject* unit = Instantiate("Characters/Units/Unit_" + id, Master::Gameplay->unitsRoot.Get());
        unit->transform().SetPosition(Master::Lane->positionsInLane[lane][position]->transform().position());
        return unit;
    }
    // An enemy placed as the spawner places it: its lane's line, 30 px lower, at x (battle frame).
    kv::GameObject* PlaceEnemy(const std::string& id, int lane, float x) {
        kv::GameObject* parent = Master::Gameplay->enemiesRoot.Get();
        kv::GameObject* enemy = Instantiate("Characters/Enemies/Enemy_" + id, parent);
        const kv::Vec3 line = parent->transform().InverseTransformPoint(
            Master::Lane->positionOfLane[lane]->transform().position());
        enemy->transform().SetLocalPosition({x, line.y + LevelController::kSpawnOffsetY, 0});
        return enemy;
    }
    float BattleX(kv::GameObject* o) {
        return Master::Gameplay->gameplayRoot->transform().InverseTransformPoint(o->transform().position()).x;
    }
};

// A close-blow enemy stops as soon as a defender is in reach; its blow must land there, on that
// defender only: not on the lanes above and below, nor (but for the bomber's blast) on the
// defender one build position behind. The reach of each enemy comes from the shipped catalogue.
TEST_F(PlayGeometryTest, ACloseBlowLandsOnTheDefenderInReachAndOnNoOther) {
    LayOut();
    for (const char* id : {"01", "02", "03", "04", "05", "06", "07"}) {
        SCOPED_TRACE(std::string("Enemy_") + id);
        const EnemyData* row = Master::EnemyData->GetEnemyDataByID(id);
        ASSERT_TRUE(row);
        const bool blast = std::string(id) == "05";
        kv::GameObject* unit = PlaceUnit("01", 2, 2);
        kv::GameObject* behind = PlaceUnit("01", 2, 1);
        kv::GameObject* above = PlaceUnit("01", 1, 2);
        kv::GameObject* below = PlaceUnit("01", 3, 2);
        const auto box = [](kv::GameObject* o) { return WorldBox(*o->GetComponent<kv::BoxCollider>()); };
        // The walk is checked every 0.2 s: an enemy stops a step's length inside its reach.
        const float step = row->MoveSpeed * -EnemyController::kMoveFactor * 0.2f * 360.0f;
        const float dy = LevelController::kSpawnOffsetY / 360.0f;
        const float reach = row->Range / 100.0f;
        const float farthest = std::sqrt(reach * reach - dy * dy) * 360.0f;
        struct Stand {
            float dx;
            bool firstOnly;  // where an enemy stops when it meets the defender
        };
        for (Stand at : {Stand{farthest - 1, true}, Stand{farthest - step - 1, true},
                         Stand{farthest * 0.5f, false}, Stand{20, false}}) {
            kv::GameObject* enemy = PlaceEnemy(id, 2, BattleX(unit) + at.dx);
            auto* weapon = enemy->FindChild("Weapon")->GetComponent<kv::BoxCollider>();
            ASSERT_TRUE(weapon);
            const Box blow = WorldBox(*weapon);
            EXPECT_TRUE(blow.Overlaps(box(unit))) << at.dx << " px ahead";
            EXPECT_FALSE(blow.Overlaps(box(above))) << at.dx << " px ahead";
            EXPECT_FALSE(blow.Overlaps(box(below))) << at.dx << " px ahead";
            if (at.firstOnly && !blast) {
                EXPECT_FALSE(blow.Overlaps(box(behind))) << at.dx << " px ahead";
            }
            world().Destroy(enemy);
        }
        for (kv::GameObject* o : {unit, behind, above, below}) world().Destroy(o);
    }
}

// Shots leave at chest height: a flying shot and a line shot reach an enemy of their own lane,
// and never one of the lanes above or below.
TEST_F(PlayGeometryTest, ShotsStayInTheirLane) {
    LayOut();
    kv::GameObject* unit = PlaceUnit("03", 2, 1);
    const kv::Vec3 muzzle = unit->FindChild("NormalSpawnBullet")->transform().position();
    for (int i = 1; i <= 14; ++i) {
        const std::string id = Id2(i);
        SCOPED_TRACE("Enemy_" + id);
        for (int lane = 1; lane <= 3; ++lane) {
            kv::GameObject* enemy = PlaceEnemy(id, lane, 900);
            const Box body = WorldBox(*enemy->GetComponent<kv::BoxCollider>());
            EXPECT_EQ(body.CrossesLine(muzzle.y), lane == 2) << "lane " << lane;
            kv::GameObject* bullet = Instantiate("Bullets/Bullet_13", Master::Gameplay->gameplayRoot.Get());
            bullet->transform().SetPosition({body.minX, muzzle.y, 0});
            EXPECT_EQ(WorldBox(*bullet->GetComponent<kv::BoxCollider>()).Overlaps(body), lane == 2)
                << "lane " << lane;
            world().Destroy(bullet);
            world().Destroy(enemy);
        }
    }
}

// The coin is thrown with x in ±16..20 and y in 60..69: it must come back down below where it
// appeared soon, within reach of a finger, and stay on screen.
TEST_F(PlaySceneContentTest, AThrownCoinLandsSoonAndNearby) {
    LoadPlay();
    for (kv::Vec2 force : {kv::Vec2{16, 60}, kv::Vec2{-20, 69}, kv::Vec2{18, 64}}) {
        SCOPED_TRACE(std::to_string(force.x) + "," + std::to_string(force.y));
        kv::GameObject* coin = Instantiate("GoldDrop");
        // The coin's own behaviour stays out of the way: only its body flies here.
        coin->GetComponent<GoldDrop>()->SetEnabled(false);
        coin->transform().SetPosition({0, 0, 0});
        auto* body = coin->GetComponent<kv::Rigidbody2D>();
        body->AddForce(force);
        float top = 0;
        int frames = 0;
        for (; frames < 120 && (frames == 0 || coin->transform().position().y >= 0); ++frames) {
            Step();
            top = std::max(top, coin->transform().position().y);
        }
        EXPECT_LT(frames, 60) << "still in the air after a second";
        EXPECT_GT(top * 360, 20.0f);
        EXPECT_LT(top * 360, 120.0f);
        EXPECT_LT(std::fabs(coin->transform().position().x) * 360, 160.0f);
        world().Destroy(coin);
    }
}

// The game itself, as a player starts it straight into a battle: the start-up content check
// passes and a minute of battle runs without a single warning about missing content.
TEST(PlaySceneRun, TheGameStartsStraightIntoABattleWithoutWarnings) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("korvane-play-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    const std::string cmd =
        std::string(KORVANE_BINARY) +
        " --headless --scene Play --frames 3600 --clock \"2026-03-01 10:00:00\" --data-dir " + dir + " 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    const int status = pclose(p);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

}  // namespace
