/*
 * Checks that the templates, pictures, sounds and scenes named by the screens' code exist in the
 * resources, and that the levels have their selection pictures. A start-up initialiser registers
 * Run with the content check, which supplies the resources and the fault list. Run goes through
 * the fixed paths first and then through the level catalogue, passing the same list to each check
 * so that one run can gather many faults.
 */
#include "screens/screen_asset_check.hpp"

#include <string>
#include <vector>

#include "battle/background_controller.hpp"
#include "battle/level_data_collection.hpp"
#include "core/audio_controller.hpp"
#include "core/catalogue_rows.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "screens/boost_exp_indicator.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/dialogs/fill_energy_dialog.hpp"
#include "screens/dialogs/level_complete_dialog.hpp"
#include "screens/dialogs/level_select_dialog.hpp"
#include "screens/dialogs/new_skill_unlock_dialog.hpp"
#include "screens/dialogs/new_unit_unlock_dialog.hpp"
#include "screens/dialogs/rating_dialog.hpp"
#include "screens/panels/level_button.hpp"
#include "screens/panels/map_panel_controller.hpp"
#include "screens/transition.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_first_menu.hpp"
#include "screens/ui_controller_gameplay.hpp"
#include "screens/ui_controller_menu.hpp"
#include "screens/unit_level_exp.hpp"

namespace {

using Asset = kv::ContentCheck::Asset;

// The constant exists only so that its initialiser runs at start-up and registers the check; no
// other code has to call it.
const bool kRegistered = [] {
    kv::ContentCheck::AddAssetCheck(&ScreenAssetCheck::Run);
    // A dialog names the sound it plays on opening; the audio player looks it up under Audios/Sounds/.
    kv::ContentCheck::AddAssetField("DialogController", "soundName", Asset::Sound, AudioController::kSoundFolder);
    return true;
}();

// Opened by name under "UI/Dialogs/".
constexpr const char* kDialogs[] = {
    "LevelCompleteDialog", "PauseGame",        "ExitGameDialog",        "RatingDialog",
    "NewUnitUnlockDialog", "NewSkillUnlockDialog", "FillEnergyDialog",  "EnemyInfoDialog",
    "BuyBoostEXPDialog",   "LevelSelected",
    "HardModeAlertDialog", "HardModeAlertDialog_2", "UnlockedHardLevelDialog", "CheckInternetConnection",
};

// The path is an owned string, because many entries are joined from a folder and a name while the
// list is built and would not outlive a plain pointer.
struct Fixed {
    std::string path;
    Asset kind;
};

// Paths the screens' code names, through the constants the code uses.
std::vector<Fixed> FixedPaths() {
    // Entries joined from a folder and a name must be joined here just as the screens do it, or
    // the check would ask for a different asset than the game loads. A constant that already holds
    // the whole path goes in unchanged.
    std::vector<Fixed> f = {
        {UIController::kTransitionTemplate, Asset::Template},
        {UIController::kDialogRootTemplate, Asset::Template},
        {UIController::kPosUITemplate, Asset::Template},
        {UIControllerGameplay::kLevelTitleTemplate, Asset::Template},
        {MapPanelController::kLevelButtonTemplate, Asset::Template},
        {LevelCompleteDialog::kRowTemplate, Asset::Template},
        {LevelSelectDialog::kUnitIconTemplate, Asset::Template},
        {LevelSelectDialog::kEnemyIconTemplate, Asset::Template},
        {EffectController::kEffectRootTemplate, Asset::Template},
        {std::string(EffectController::kEffectFolder) + "Effect_Star", Asset::Template},
        {std::string(EffectController::kEffectFolder) + UnitLevelExp::kLevelUpEffect, Asset::Template},
        {LevelCompleteDialog::kVictoryPicture, Asset::Picture},
        {LevelCompleteDialog::kDefeatPicture, Asset::Picture},
        {LevelButton::kBackgroundNormal, Asset::Picture},
        {LevelButton::kBackgroundHard, Asset::Picture},
        {LevelSelectDialog::kBoostIconIdle, Asset::Picture},
        {UIControllerGameplay::kSpeed1Texture, Asset::Picture},
        {UIControllerGameplay::kSpeed2Texture, Asset::Picture},
        {UnitLevelExp::kLockIcon, Asset::Picture},
        {UnitLevelExp::kForeground, Asset::Picture},
        {UnitLevelExp::kForegroundIncreasing, Asset::Picture},
    };
    // A running boost shows its factor: boost types 1 to 3.
    for (int type = 1; type <= 3; ++type) f.push_back({BoostEXPIndicator::IconOf(type), Asset::Picture});
    // A dialog is covered only when its name stands in kDialogs, so a new dialog has to be added
    // there as well.
    for (const char* d : kDialogs) f.push_back({std::string(UIController::kDialogFolder) + d, Asset::Template});
    // Sounds are named without their folder. Those given as plain text have no constant in this
    // list, so renaming one in the code that plays it means changing it here too.
    for (const char* name : {Master::kClickSound, DialogController::kShowHideSound, Transition::kSound,
                             RatingDialog::kSound, FillEnergyDialog::kBuySound, NewUnitUnlockDialog::kSound,
                             NewSkillUnlockDialog::kSound, "snd_showLevelTitle", "snd_getReward", "snd_levelUp",
                             "snd_showStar"})
        f.push_back({std::string(AudioController::kSoundFolder) + name, Asset::Sound});
    // Scenes go in under their bare names, with no folder in front, unlike the sounds and dialogs.
    for (const char* scene : {UIControllerMenu::kFirstMenuScene, UIControllerFirstMenu::kMenuScene,
                              LevelSelectDialog::kPlayScene})
        f.push_back({scene, Asset::Scene});
    // Music is checked as the same asset kind as the sounds; only the folder differs.
    for (const char* name : {UIControllerFirstMenu::kMusic, UIControllerMenu::kMusic, "bg_gameplay"})
        f.push_back({std::string(AudioController::kMusicFolder) + name, Asset::Sound});
    return f;
}

}  // namespace

void ScreenAssetCheck::Run(const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
    using kv::ContentCheck;
    auto need = [&](const std::string& path, Asset kind) {
        ContentCheck::Require(resources, path, kind, "screens", 0, "", faults);
    };
    // Done before the catalogue is loaded, so the fixed paths are checked even when the level list
    // cannot be read.
    for (const Fixed& f : FixedPaths()) need(f.path, f.kind);

    kv::SourceError error;
    // The level pictures can be checked only when the catalogue loads, because it supplies the
    // number of levels.
    if (auto levels = LevelDataCollection::Load(resources, &error)) {
        // Gives the catalogue's file and the line of a level's row, so that a fault can point at
        // the data to be edited.
        const CatalogueRows rows(resources, LevelDataCollection::kResourcePath, "Levels", "Level", "");
        const int count = static_cast<int>(levels->ListLevelData.size());
        // Levels are numbered from 1 up to the size of the list, so a list of 40 rows checks
        // levels 1 to 40.
        for (int level = 1; level <= count; ++level) {
            // The picture depends on the level's background, not on its number: a level with
            // background index 3 needs the prefix followed by 3.
            const std::string stage = std::to_string(BackgroundController::GetBackgroundIndex(level));
            // The level number is used twice: to find the row for the fault's line, and as
            // readable context such as "level 12".
            ContentCheck::Require(resources, LevelSelectDialog::kLevelPicturePrefix + stage, Asset::Picture, rows.file(),
                                  rows.LineOf(std::to_string(level)), "level " + std::to_string(level), faults);
        }
    }
}
