#include "battle/battle_asset_check.hpp"

#include <string>

#include "battle/background_controller.hpp"
#include "battle/enemy_data_collection.hpp"
#include "battle/level_data_collection.hpp"
#include "core/catalogue_rows.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "progression/skill_data_collection.hpp"
#include "progression/unit_data_collection.hpp"

namespace {

using Asset = kv::ContentCheck::Asset;

const bool kRegistered = [] {
    kv::ContentCheck::AddAssetCheck(&BattleAssetCheck::Run);
    // Bullets name the sound of their hit; the audio player looks it up under Audios/Sounds/.
    kv::ContentCheck::AddAssetField("BulletController", "soundName", Asset::Sound, "Audios/Sounds/");
    return true;
}();

// Paths the battle's code names as they are.
struct Fixed {
    const char* path;
    Asset kind;
};
constexpr Fixed kFixed[] = {
    {"Characters/Units/General", Asset::Template},
    {"Characters/Units/UnitSelect", Asset::Template},
    {"Characters/Units/Scientist", Asset::Template},
    {"Characters/Enemies/General", Asset::Template},
    {"Characters/Enemies/Enemy_09_Poison", Asset::Template},
    {"Skills/Skill_03_Airplane", Asset::Template},
    {"Skills/Skill_03_Rocket", Asset::Template},
    {"Skills/SkillSelect", Asset::Template},
    {"UnitPosition/Lane", Asset::Template},
    {"UnitPosition/Position", Asset::Template},
    {"GoldDrop", Asset::Template},
    {"Critical", Asset::Template},
    {"Effects/Effect_Explosition", Asset::Template},
    {"Effects/Effect_Poison", Asset::Template},
    {"Textures/Characters/Units/unit_lock", Asset::Picture},
    {"Textures/Skills/skill_locked", Asset::Picture},
    {"Textures/Characters/Units/Scientist/Idle", Asset::PictureOrFolder},
    {"Textures/Characters/Units/Scientist/Dead", Asset::PictureOrFolder},
    {"Textures/Effects/Explosion", Asset::PictureOrFolder},
    {"Textures/Skills/Skill_01/SkillAnimation", Asset::PictureOrFolder},
    {"Textures/Skills/Skill_03/SkillAnimation", Asset::PictureOrFolder},
    {"Textures/Characters/Enemies/Enemy_08/Attack/Rocks", Asset::PictureOrFolder},
    {"Textures/Characters/Enemies/Enemy_08/Attack/Rocks/1", Asset::Picture},
    {"Textures/Characters/Enemies/Enemy_14/Attack/Meteor", Asset::PictureOrFolder},
    {"Textures/Characters/Enemies/Enemy_14/Attack/Meteor/1", Asset::Picture},
    {"Textures/Characters/Enemies/Enemy_10/Wifi", Asset::PictureOrFolder},
    {"Audios/Sounds/snd_getGold", Asset::Sound},
    {"Audios/Sounds/snd_unitSet1", Asset::Sound},
    {"Audios/Sounds/snd_unitSet2", Asset::Sound},
    {"Audios/Sounds/snd_unitReload", Asset::Sound},
    {"Audios/Sounds/snd_unitDead", Asset::Sound},
    {"Audios/Sounds/snd_freeze", Asset::Sound},
    {"Audios/Sounds/snd_zombieDead1", Asset::Sound},
    {"Audios/Sounds/snd_zombieDead2", Asset::Sound},
    {"Audios/Sounds/snd_zombieDead3", Asset::Sound},
    {"Audios/Sounds/snd_explosion", Asset::Sound},
    {"Audios/Sounds/snd_countdownBomb", Asset::Sound},
    {"Audios/Sounds/snd_enemy08_attack", Asset::Sound},
    {"Audios/Sounds/snd_enemy09_attack", Asset::Sound},
    {"Audios/Sounds/snd_unitShoot_06", Asset::Sound},
    {"Audios/Sounds/snd_ready", Asset::Sound},
    {"Audios/Sounds/snd_go", Asset::Sound},
    {"Audios/Sounds/snd_victory_2", Asset::Sound},
    {"Audios/Sounds/snd_defeat", Asset::Sound},
};

constexpr const char* kUnitActions[] = {"Idle", "Shoot", "Reload", "Dead"};
constexpr const char* kEnemyActions[] = {"Idle", "Walk", "Attack", "Dead"};

}  // namespace

void BattleAssetCheck::Run(const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
    using kv::ContentCheck;
    for (const Fixed& f : kFixed) ContentCheck::Require(resources, f.path, f.kind, "battle", 0, "", faults);

    kv::SourceError error;
    if (auto units = UnitDataCollection::Load(resources, &error)) {
        const CatalogueRows rows(resources, UnitDataCollection::kResourcePath, "Units", "Unit", "UnitID");
        for (const UnitData& u : units->ListUnitsData) {
            const int line = rows.LineOf(u.UnitID);
            const std::string what = "unit " + u.UnitID;
            auto need = [&](const std::string& path, Asset kind) {
                ContentCheck::Require(resources, path, kind, rows.file(), line, what, faults);
            };
            const std::string pictures = "Textures/Characters/Units/Unit_" + u.UnitID;
            need("Characters/Units/Unit_" + u.UnitID, Asset::Template);
            need("Bullets/Bullet_" + u.UnitID, Asset::Template);
            need(pictures + "/Icon", Asset::Picture);
            for (const char* action : kUnitActions) {
                need(pictures + "/Normal/" + action, Asset::PictureOrFolder);
                need(pictures + "/Upgrade/" + action, Asset::PictureOrFolder);
            }
            need(pictures + "/Normal/Idle/1", Asset::Picture);
            need("Audios/Sounds/UnitShoots/snd_unitShoot_" + u.UnitID, Asset::Sound);
        }
    }
    if (auto enemies = EnemyDataCollection::Load(resources, &error)) {
        const CatalogueRows rows(resources, EnemyDataCollection::kResourcePath, "Enemies", "Enemy", "EnemyID");
        for (const EnemyData& e : enemies->ListEnemiesData) {
            const int line = rows.LineOf(e.EnemyID);
            const std::string what = "enemy " + e.EnemyID;
            auto need = [&](const std::string& path, Asset kind) {
                ContentCheck::Require(resources, path, kind, rows.file(), line, what, faults);
            };
            const std::string pictures = "Textures/Characters/Enemies/Enemy_" + e.EnemyID;
            need("Characters/Enemies/Enemy_" + e.EnemyID, Asset::Template);
            for (const char* action : kEnemyActions) need(pictures + "/" + action, Asset::PictureOrFolder);
            need(pictures + "/Icon", Asset::Picture);
        }
    }
    if (auto skills = SkillDataCollection::Load(resources, &error)) {
        const CatalogueRows rows(resources, SkillDataCollection::kResourcePath, "Skills", "Skill", "SkillID");
        for (const SkillData& s : skills->ListSkillsData) {
            const int line = rows.LineOf(s.SkillID);
            const std::string what = "skill " + s.SkillID;
            ContentCheck::Require(resources, "Skills/Skill_" + s.SkillID, Asset::Template, rows.file(), line, what,
                                  faults);
            ContentCheck::Require(resources, "Textures/Skills/Skill_" + s.SkillID + "/Skill_" + s.SkillID + "_Icon",
                                  Asset::Picture, rows.file(), line, what, faults);
        }
    }
    if (auto levels = LevelDataCollection::Load(resources, &error)) {
        const CatalogueRows rows(resources, LevelDataCollection::kResourcePath, "Levels", "Level", "");
        const int count = static_cast<int>(levels->ListLevelData.size());
        for (int level = 1; level <= count; ++level) {
            const std::string stage = std::to_string(BackgroundController::GetBackgroundIndex(level));
            ContentCheck::Require(resources, BackgroundController::kTexturePrefix + stage, Asset::Picture, rows.file(),
                                  rows.LineOf(std::to_string(level)), "level " + std::to_string(level), faults);
        }
    }
}
