#pragma once
// The crowded battle of the benchmarks, in the real "Play" scene built from the real templates:
// 5 lanes of 9 units, 300 enemies walking and attacking, 600 bullets in flight (the enemy and
// bullet counts can be changed).
//
// Units and enemies are made too tough to die, so the crowd stays the same size: enemies walk
// in and stop at the units to attack them, units keep shooting. Bullets that hit or leave are
// replaced by Prepare(), outside the timed part, so every timed frame starts with the full
// number in flight. Prepare() also sets a skill off every kCastEvery frames, in turn a mine in
// front of the enemies of a lane, a freeze on an enemy and an air strike over a lane; what
// they do (explosions, frozen enemies, the airplane and its rockets) happens in timed frames.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/bullets/bullet_controller.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/skills/skill_01.hpp"
#include "battle/skills/skill_controller.hpp"
#include "battle/unit_controller.hpp"
#include "core/master.hpp"
#include "engine/boot/engine_boot.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace bench {

namespace fs = std::filesystem;


constexpr int kLanes = 5;
constexpr int kPositions = 9;
constexpr int kEnemies = 300;
constexpr int kBullets = 600;
constexpr float kTough = 1.0e9f;
constexpr int kCastEvery = 20;
// Enemy types that fight with the base behaviour, a close blow or a thrown rock.
inline constexpr const char* kEnemyTypes[] = {"01", "02", "03", "04", "06", "08"};

// A single level as wide as the field gets, whose only sequence never comes.
inline std::string CrowdLevel() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDataCollection><Levels><Level>"
           "<LevelIndex>1</LevelIndex><NumberOfLanes>" +
           std::to_string(kLanes) + "</NumberOfLanes><NumberOfPositionsCanBuildUnitInLane>" +
           std::to_string(kPositions) +
           "</NumberOfPositionsCanBuildUnitInLane><NumberOfUnitsAllowedDead>1</NumberOfUnitsAllowedDead>"
           "<InitialGold>0</InitialGold><Waves><Wave><Sequences><Sequence><Time>100000</Time><Enemies>"
           "<Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy></Enemies></Sequence></Sequences></Wave>"
           "</Waves></Level></Levels></LevelDataCollection>\n";
}

// A small deterministic generator for the layout (the game's streams stay untouched).
struct Lcg {
    uint32_t s = 12345;
    float Next01() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

class CrowdedBattle {
  public:
    bool ok = false;
    // Bullets added to make up the number (hits and exits since the previous frame).
    int64_t bulletsReplaced = 0;
    // Skills set off by Prepare().
    int64_t skillsCast = 0;

    explicit CrowdedBattle(int enemies = kEnemies, int bullets = kBullets) : bullets_(bullets) {
        root_ = fs::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources" / "Data" / "Levels");
        std::ofstream(root_ / "resources" / "Data" / "Levels" / "LevelData.xml") << CrowdLevel();

        Master::ResetStatics();
        GameplayController::ResetStatics();
        world_ = std::make_unique<kv::World>();
        kv::EngineOptions o;
        o.headless = true;
        o.dataDir = (root_ / "data").string();
        o.resourceRoots = {(root_ / "resources").string()};
        o.seed = 1;
        o.clockStart = kv::WallClock::Parse("2026-01-05 09:30:00");
        std::string error;
        if (!kv::EngineBoot::Install(*world_, o, &error)) {
            std::fprintf(stderr, "battle bench: %s\n", error.c_str());
            return;
        }
        kv::AssetCache::Install(*world_);
        if (!world_->LoadSceneNow("Play") || !Master::LevelData.Get()) {
            std::fprintf(stderr, "battle bench: no battle scene \"Play\"\n");
            return;
        }
        Master::LevelData->currentLevel = 1;
        for (int i = 0; i < 600 && !Master::isGameStart; ++i) world_->Step();
        gameplay_ = Master::Gameplay.Get();
        lanes_ = Master::Lane.Get();
        if (!Master::isGameStart || !gameplay_ || !lanes_ || !gameplay_->unitsRoot ||
            !gameplay_->enemiesRoot) {
            std::fprintf(stderr, "battle bench: the battle did not start\n");
            return;
        }
        ok = PlaceUnits() && PlaceEnemies(enemies);
        world_->Step();  // first frames of the new objects
        MakeTough();
        TopUpBullets();
        // Let the enemies reach the units, so the timed frames see walking and attacking.
        for (int i = 0; i < 120; ++i) Frame();
    }

    ~CrowdedBattle() {
        world_.reset();
        Master::ResetStatics();
        GameplayController::ResetStatics();
        fs::remove_all(root_);
    }

    // Untimed: keep the battle undecided and the bullets at their number.
    void Prepare() {
        gameplay_->zombiesEscaped = 0;
        MakeTough();
        TopUpBullets();
        if (++prepared_ % kCastEvery == 0) CastSkill();
    }
    void Frame() {
        Prepare();
        world_->Step();
    }
    kv::World& world() { return *world_; }

    int EnemyCount() const { return static_cast<int>(enemies_.size()); }
    int CountUnits() const { return static_cast<int>(world_->FindObjectsOfType<UnitController>().size()); }
    int CountEnemies() const { return static_cast<int>(world_->FindObjectsOfType<EnemyController>().size()); }
    int CountBullets() const {
        return static_cast<int>(world_->FindObjectsOfType<BulletController>().size());
    }

  private:
    // Where `obj` is in the local frame of `frame` (lanes sit under their own parent).
    static kv::Vec3 InFrame(kv::GameObject* frame, kv::GameObject* obj) {
        return frame->transform().InverseTransformPoint(obj->transform().position());
    }

    bool PlaceUnits() {
        int n = 0;
        for (int lane = 1; lane <= kLanes; ++lane)
            for (int p = 1; p <= kPositions; ++p, ++n) {
                kv::GameObject* position = lanes_->positionsInLane[lane][p].Get();
                const int type = n % 14 + 1;
                const std::string id = (type < 10 ? "0" : "") + std::to_string(type);
                ObjectTemplate pf = Master::LoadUnitTemplate(id);
                kv::GameObject* obj = pf ? pf.Instantiate(gameplay_->unitsRoot.Get(), world_.get()) : nullptr;
                auto* unit = obj ? obj->GetComponent<UnitController>() : nullptr;
                if (!position || !unit) {
                    std::fprintf(stderr, "battle bench: no unit %s or no build position %d of lane %d\n",
                                 id.c_str(), p, lane);
                    return false;
                }
                obj->transform().SetPosition(position->transform().position());
                lanes_->SetUnitAtPosition(position, obj);
                lanes_->SetCharacterAtLane(obj, lane);
                unit->status.CurrentLane = lane;
                units_.emplace_back(unit);
            }
        // The card activates a unit after its first frame; so do we.
        world_->Step();
        for (auto& ref : units_)
            if (UnitController* unit = ref.Get()) unit->SetActive(true);
        return true;
    }

    bool PlaceEnemies(int enemies) {
        kv::GameObject* right = gameplay_->outOfScreenPos[2].Get();
        const float rightX = right ? InFrame(gameplay_->enemiesRoot.Get(), right).x : 1380.0f;
        // In front of the rightmost unit, so every enemy meets the units before the left edge.
        float frontX = 0.0f;
        for (auto& ref : units_)
            if (UnitController* unit = ref.Get())
                frontX = std::max(frontX, InFrame(gameplay_->enemiesRoot.Get(), unit->gameObject()).x);
        frontX += 60.0f;
        for (int i = 0; i < enemies; ++i) {
            const int lane = i % kLanes + 1;
            kv::GameObject* laneObject = lanes_->positionOfLane[lane].Get();
            ObjectTemplate pf = Master::LoadEnemyTemplate(kEnemyTypes[i % std::size(kEnemyTypes)]);
            kv::GameObject* obj = pf ? pf.Instantiate(gameplay_->enemiesRoot.Get(), world_.get()) : nullptr;
            auto* enemy = obj ? obj->GetComponent<EnemyController>() : nullptr;
            if (!laneObject || !enemy) {
                std::fprintf(stderr, "battle bench: no enemy %s or no lane %d\n",
                             kEnemyTypes[i % std::size(kEnemyTypes)], lane);
                return false;
            }
            const float x = frontX + (rightX - frontX) * layout_.Next01();
            const float y = InFrame(gameplay_->enemiesRoot.Get(), laneObject).y - 30.0f;
            obj->transform().SetLocalPosition({x, y, 0});
            enemy->status.CurrentLane = lane;
            lanes_->SetCharacterAtLane(obj, lane);
            enemies_.emplace_back(enemy);
        }
        return true;
    }

    void MakeTough() {
        for (auto& ref : units_)
            if (UnitController* unit = ref.Get()) {
                unit->data.Health = kTough;
                unit->status.CurrentHealth = kTough;
            }
        for (auto& ref : enemies_)
            if (EnemyController* enemy = ref.Get()) {
                enemy->data.Health = kTough;
                enemy->status.CurrentHealth = kTough;
            }
    }

    void TopUpBullets() {
        int missing = bullets_ - CountBullets();
        if (missing > 0) bulletsReplaced += missing;
        for (; missing > 0; --missing) {
            const int lane = static_cast<int>(layout_.Next01() * kLanes) % kLanes + 1;
            char name[32];
            std::snprintf(name, sizeof name, "Bullets/Bullet_%02d",
                          static_cast<int>(layout_.Next01() * 14) % 14 + 1);
            ObjectTemplate pf = Master::LoadTemplate(name);
            kv::GameObject* obj = pf ? pf.Instantiate(gameplay_->gameplayRoot.Get(), world_.get()) : nullptr;
            auto* bullet = obj ? obj->GetComponent<BulletController>() : nullptr;
            if (!bullet) {
                if (obj) world_->Destroy(obj);
                continue;
            }
            bullet->damage = 1.0f;
            kv::GameObject* laneObject = lanes_->positionOfLane[lane].Get();
            const float y = laneObject ? InFrame(gameplay_->gameplayRoot.Get(), laneObject).y : 100.0f;
            obj->transform().SetLocalPosition({100.0f + 1100.0f * layout_.Next01(), y, 0});
        }
    }

    // A skill of the three in turn, placed as a player would, on a living enemy.
    void CastSkill() {
        kv::GameObject* skills = gameplay_->skillsRoot.Get();
        if (!skills || enemies_.empty()) return;
        EnemyController* target =
            enemies_[static_cast<size_t>(layout_.Next01() * static_cast<float>(enemies_.size())) % enemies_.size()].Get();
        if (!target) return;
        const int kind = static_cast<int>(skillsCast % 3);
        ObjectTemplate pf = Master::LoadSkillTemplate(kind == 0 ? "01" : kind == 1 ? "02" : "03");
        kv::GameObject* obj = pf ? pf.Instantiate(skills, world_.get()) : nullptr;
        auto* skill = obj ? obj->GetComponentInChildren<SkillController>(true) : nullptr;
        if (!skill) {
            if (obj) world_->Destroy(obj);
            return;
        }
        kv::Vec3 at = InFrame(skills, target->gameObject());
        if (kind == 0) {
            // Every build position holds a unit: the mine lies in the lane, a little ahead of
            // its enemy, armed as Set() arms it on a free position.
            at.x -= 40.0f;
            skill->Root()->transform().SetLocalPosition(at);
            world_->Step();  // its first frame
            if (auto* mine = dynamic_cast<Skill_01*>(skill)) {
                mine->lane = target->status.CurrentLane;
                mine->isBuildInPosition = true;
                if (kv::BoxCollider* c = mine->boxCollider.Get()) c->SetEnabled(true);
            }
        } else {
            skill->Root()->transform().SetLocalPosition(at);
            skill->Set();
        }
        ++skillsCast;
    }

    int bullets_;
    int64_t prepared_ = 0;
    fs::path root_;
    std::unique_ptr<kv::World> world_;
    GameplayController* gameplay_ = nullptr;
    LaneController* lanes_ = nullptr;
    std::vector<kv::Ref<UnitController>> units_;
    std::vector<kv::Ref<EnemyController>> enemies_;
    Lcg layout_;
};

}  // namespace bench
