#include "screens/screen_asset_check.hpp"

#include <string>

#include "battle/background_controller.hpp"
#include "battle/level_data_collection.hpp"
#include "core/catalogue_rows.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"

namespace {

using Asset = kv::ContentCheck::Asset;

const bool kRegistered = [] {
    kv::ContentCheck::AddAssetCheck(&ScreenAssetCheck::Run);
    // A dialog names the sound it plays on opening; the audio player looks it up under Audios/Sounds/.
    kv::ContentCheck::AddAssetField("DialogController", "soundName", Asset::Sound, "Audios/Sounds/");
    return true;
}();

// Opened by name under "UI/Dialogs/".
constexpr const char* kDialogs[] = {
    "LevelCompleteDialog", "PauseGame",        "ExitGameDialog",        "RatingDialog",
    "NewUnitUnlockDialog", "NewSkillUnlockDialog", "FillEnergyDialog",  "EnemyInfoDialog",
    "BuyBoostEXPDialog",   "LevelSelected",
    "HardModeAlertDialog", "HardModeAlertDialog_2", "UnlockedHardLevelDialog", "CheckInternetConnection",
};

constexpr const char* kTemplates[] = {
    "UI/Transition",  "UI/Dialogs/Dialog Root", "PosUI",           "UI/LevelTitle",
    "UI/LevelButton", "UI/UnitExpLevel_01",     "UI/Effect Root",  "Effects/Effect_Star",
    "Effects/Effect_LevelUp", "Characters/Units/Unit_Icon", "Characters/Enemies/Enemy_Icon",
};

constexpr const char* kPictures[] = {
    "Textures/UI/Dialog/LevelComplete/victory",  "Textures/UI/Dialog/LevelComplete/defeat",
    "Textures/UI/Menu/Buttons/BG_LevelButton",   "Textures/UI/Menu/Buttons/BG_LevelButton_hard",
    "Textures/UI/EXP_boost",                     "Textures/UI/x2EXP",
    "Textures/UI/x3EXP",                         "Textures/UI/x4EXP",
    "Textures/UI/x1Speed",                       "Textures/UI/x2Speed",
    "Textures/UI/slider_forceground",            "Textures/UI/slider_forceground_increasing",
};

constexpr const char* kSounds[] = {
    "snd_click",  "snd_showHideDialog", "snd_transition", "snd_showLevelTitle", "snd_getReward",
    "snd_buy",    "snd_unlockUnit",     "snd_specialDialog", "snd_levelUp",     "snd_showStar",
};

constexpr const char* kMusic[] = {"bg_menu", "bg_gameplay"};

}  // namespace

void ScreenAssetCheck::Run(const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
    using kv::ContentCheck;
    auto need = [&](const std::string& path, Asset kind) {
        ContentCheck::Require(resources, path, kind, "screens", 0, "", faults);
    };
    for (const char* d : kDialogs) need(std::string("UI/Dialogs/") + d, Asset::Template);
    for (const char* t : kTemplates) need(t, Asset::Template);
    for (const char* p : kPictures) need(p, Asset::Picture);
    for (const char* s : kSounds) need(std::string("Audios/Sounds/") + s, Asset::Sound);
    for (const char* m : kMusic) need(std::string("Audios/Musics/") + m, Asset::Sound);

    kv::SourceError error;
    if (auto levels = LevelDataCollection::Load(resources, &error)) {
        const CatalogueRows rows(resources, LevelDataCollection::kResourcePath, "Levels", "Level", "");
        const int count = static_cast<int>(levels->ListLevelData.size());
        for (int level = 1; level <= count; ++level) {
            const std::string stage = std::to_string(BackgroundController::GetBackgroundIndex(level));
            ContentCheck::Require(resources, "Textures/UI/Dialog/LevelSelect/" + stage, Asset::Picture, rows.file(),
                                  rows.LineOf(std::to_string(level)), "level " + std::to_string(level), faults);
        }
    }
}
