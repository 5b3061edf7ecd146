/*
 * Tells the content check which assets the battle needs and reports the missing ones into the
 * caller's fault list. Registration happens during static initialisation; the check itself runs
 * later, when ContentCheck calls Run. Run first requires the paths fixed in code, then goes
 * through the unit, enemy, skill and level catalogues, building paths from each row's identifier.
 * The path patterns here mirror those of the battle code, so a changed folder or name has to be
 * changed in both places.
 */
#include "battle/battle_asset_check.hpp"

#include <string>
#include <vector>

#include "battle/background_controller.hpp"
#include "battle/enemies/enemy05.hpp"
#include "battle/enemies/enemy07.hpp"
#include "battle/enemies/enemy08.hpp"
#include "battle/enemies/enemy09.hpp"
#include "battle/enemies/enemy09_poison.hpp"
#include "battle/enemies/enemy10.hpp"
#include "battle/enemies/enemy11.hpp"
#include "battle/enemies/enemy13.hpp"
#include "battle/enemies/enemy14.hpp"
#include "battle/enemies/enemy_thrower.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/enemy_data_collection.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/gold_drop.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_collection.hpp"
#include "battle/scientist_controller.hpp"
#include "battle/skills/skill_01.hpp"
#include "battle/skills/skill_03.hpp"
#include "battle/skills/skill_03_ariplane.hpp"
#include "battle/skills/skill_03_rocket.hpp"
#include "battle/skills/skill_select.hpp"
#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/audio_controller.hpp"
#include "core/catalogue_rows.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "progression/skill_data_collection.hpp"
#include "progression/unit_data_collection.hpp"

namespace {

using Asset = kv::ContentCheck::Asset;

// The lambda is called on the spot to initialise the constant, which makes registration a side
// effect of static initialisation; the stored value itself carries no information.
const bool kRegistered = [] {
    // Only the function's address is handed over here, so no resources are touched this early.
    kv::ContentCheck::AddAssetCheck(&BattleAssetCheck::Run);
    // Bullets name the sound of their hit; the audio player looks it up under Audios/Sounds/.
    kv::ContentCheck::AddAssetField("BulletController", "soundName", Asset::Sound, AudioController::kSoundFolder);
    // A constant needs an initialiser with a value, hence the return; the two calls above are the
    // point of the lambda.
    return true;
}();

// Paths the battle's code names as they are, through the constants the code uses.
struct Fixed {
    // Relative to the resource root and without a file extension, as the paths built below show.
    std::string path;
    // Says what has to exist at the path: a template, a sound, one picture, or either a picture or
    // a folder of them.
    Asset kind;
};
// Turns a bare sound name into a full resource path. Names with a subfolder work as well, as the
// unit shots in Run show with "UnitShoots/".
std::string Sound(const std::string& name) { return AudioController::kSoundFolder + name; }

// Collects the needs that depend on no catalogue row. Using the constants of the owning classes
// keeps the list in step when one of their values changes; a new constant still has to be added
// here by hand.
std::vector<Fixed> FixedPaths() {
    // Several enemies have two entries, one for the frames and one for the first picture. The
    // second is needed because the frames entry accepts a folder, which does not prove that this
    // particular picture exists.
    std::vector<Fixed> f = {
        {UnitController::kGeneralTemplate, Asset::Template},
        {GameplayController::kUnitSelectTemplate, Asset::Template},
        {GameplayController::kSkillSelectTemplate, Asset::Template},
        {LevelController::kScientistTemplate, Asset::Template},
        {EnemyController::kGeneralTemplate, Asset::Template},
        {EnemyController::kCriticalTemplate, Asset::Template},
        {EnemyController::kGoldDropTemplate, Asset::Template},
        {Enemy09::kCloudTemplate, Asset::Template},
        {Skill_03::kAirplaneTemplate, Asset::Template},
        {Skill_03_Ariplane::kRocketTemplate, Asset::Template},
        {SkillSelect::kCardTemplate, Asset::Template},
        {LaneController::kLaneTemplate, Asset::Template},
        {LaneController::kPositionTemplate, Asset::Template},
        {Enemy05::kBlastTemplate, Asset::Template},
        {UnitController::kPoisonTemplate, Asset::Template},
        {UnitSelect::kLockIcon, Asset::Picture},
        {SkillSelect::kLockedIcon, Asset::Picture},
        {ScientistController::kIdleFrames, Asset::PictureOrFolder},
        {ScientistController::kDeadFrames, Asset::PictureOrFolder},
        {Enemy07::kExplosionFrames, Asset::PictureOrFolder},
        {Skill_01::kAnimationFolder, Asset::PictureOrFolder},
        {Skill_03_Rocket::kAnimationFolder, Asset::PictureOrFolder},
        {Enemy08::kFrames, Asset::PictureOrFolder},
        {Enemy08::kFirstPicture, Asset::Picture},
        {Enemy11::kFrames, Asset::PictureOrFolder},
        {Enemy11::kFirstPicture, Asset::Picture},
        {Enemy13::kFrames, Asset::PictureOrFolder},
        {Enemy13::kFirstPicture, Asset::Picture},
        {Enemy14::kFrames, Asset::PictureOrFolder},
        {Enemy14::kFirstPicture, Asset::Picture},
        {Enemy10::kSignalFrames, Asset::PictureOrFolder},
    };
    // These are bare names, so each goes through Sound before it is listed. The six literals at
    // the end are not tied to a constant, so a rename elsewhere does not reach them.
    for (const char* name : {GoldDrop::kGetGoldSound, EnemyController::kFreezeSound, Enemy05::kExplosionSound,
                             Enemy07::kFuseSound, Enemy07::kExplosionSound, EnemyThrower::kThrowSound,
                             Enemy09_Poison::kOpenSound, Skill_01::kExplosionSound, Skill_03_Rocket::kExplosionSound,
                             Skill_03_Ariplane::kFlySound, "snd_unitReload", "snd_unitDead", "snd_ready", "snd_go",
                             "snd_victory_2", "snd_defeat"})
        f.push_back({Sound(name), Asset::Sound});
    // Drawn at random: "snd_unitSet" 1-2, the enemy's death 1-3.
    for (int i = 1; i <= 2; ++i) f.push_back({Sound("snd_unitSet" + std::to_string(i)), Asset::Sound});
    // The number is appended straight to the constant, giving names that end in 1, 2 and 3. A
    // further variant is checked only once the upper bound is raised.
    for (int i = 1; i <= 3; ++i)
        f.push_back({Sound(EnemyController::kDeadSound + std::to_string(i)), Asset::Sound});
    return f;
}

// Folder or picture names below a unit's "Normal" and "Upgrade" folders; each is required in both.
constexpr const char* kUnitActions[] = {"Idle", "Shoot", "Reload", "Dead"};
// Enemies have a single set of pictures, so these names follow the enemy's folder directly.
constexpr const char* kEnemyActions[] = {"Idle", "Walk", "Attack", "Dead"};

}  // namespace

// Appends to `faults` and goes on after each missing asset, so one run covers all four catalogues.
// The catalogue blocks are independent of each other: one that does not load skips only its own
// rows.
void BattleAssetCheck::Run(const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
    using kv::ContentCheck;
    for (const Fixed& f : FixedPaths()) ContentCheck::Require(resources, f.path, f.kind, "battle", 0, "", faults);

    kv::SourceError error;
    if (auto units = UnitDataCollection::Load(resources, &error)) {
        // The loaded unit data is asked only for identifiers; this second view of the same
        // catalogue supplies the file name and the line on which each identifier's row stands.
        const CatalogueRows rows(resources, UnitDataCollection::kResourcePath, "Units", "Unit", "UnitID");
        for (const UnitData& u : units->ListUnitsData) {
            const int line = rows.LineOf(u.UnitID);
            const std::string what = "unit " + u.UnitID;
            // Shortens the calls for one row. It captures `line` and `what` by reference, so it
            // must not outlive this pass of the loop.
            auto need = [&](const std::string& path, Asset kind) {
                ContentCheck::Require(resources, path, kind, rows.file(), line, what, faults);
            };
            const std::string pictures = "Textures/Characters/Units/Unit_" + u.UnitID;
            need("Characters/Units/Unit_" + u.UnitID, Asset::Template);
            need("Bullets/Bullet_" + u.UnitID, Asset::Template);
            need(pictures + "/Icon", Asset::Picture);
            for (const char* action : kUnitActions) {
                // An action may be a single picture or a folder of frames, so both forms satisfy
                // the need.
                need(pictures + "/Normal/" + action, Asset::PictureOrFolder);
                need(pictures + "/Upgrade/" + action, Asset::PictureOrFolder);
            }
            // Asked for separately because the "Idle" need above is also met by a lone picture or
            // by a folder that lacks this frame.
            need(pictures + "/Normal/Idle/1", Asset::Picture);
            // For a unit with the identifier "03" the name becomes "UnitShoots/snd_unitShoot_03",
            // below the common sound folder.
            need(Sound("UnitShoots/snd_unitShoot_" + u.UnitID), Asset::Sound);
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
            // The identifier is appended to the constant without a separator, so the constant has
            // to end where the identifier begins.
            const std::string pictures = EnemyController::kSpriteFolder + e.EnemyID;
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
            // Only two needs per skill, so they are spelled out without a helper. The icon's path
            // holds the identifier twice, once for the folder and once for the file.
            ContentCheck::Require(resources, "Skills/Skill_" + s.SkillID, Asset::Template, rows.file(), line, what,
                                  faults);
            ContentCheck::Require(resources, "Textures/Skills/Skill_" + s.SkillID + "/Skill_" + s.SkillID + "_Icon",
                                  Asset::Picture, rows.file(), line, what, faults);
        }
    }
    if (auto levels = LevelDataCollection::Load(resources, &error)) {
        // Levels are looked up by number and not by an identifier attribute, hence the empty last
        // argument.
        const CatalogueRows rows(resources, LevelDataCollection::kResourcePath, "Levels", "Level", "");
        const int count = static_cast<int>(levels->ListLevelData.size());
        // A level's number is its position in the list counted from 1, so the order of the
        // catalogue matters. An empty list asks for nothing.
        for (int level = 1; level <= count; ++level) {
            // Uses the controller's own mapping: level 21 gives stage 4 and so the picture
            // "bg_stage_4". Levels that share a picture each ask for it under their own row.
            const std::string stage = std::to_string(BackgroundController::GetBackgroundIndex(level));
            ContentCheck::Require(resources, BackgroundController::kTexturePrefix + stage, Asset::Picture, rows.file(),
                                  rows.LineOf(std::to_string(level)), "level " + std::to_string(level), faults);
        }
    }
}
