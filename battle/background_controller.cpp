/*
 * Binds the battle's backdrop objects on waking and puts the current level's picture on the
 * backdrop widget at start. Awake has to come first, because Start reaches the widget only through
 * the BG reference filled there and returns early while it is empty. The mapping from level to
 * picture is a static function, so the battle's asset check asks for the same pictures.
 */
#include "battle/background_controller.hpp"

#include <string>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/texture_widget.hpp"

KV_REGISTER_TYPE(BackgroundController, kv::Behaviour) {}

// Counts up to the first bound that is not below the level, so the bounds must stay ascending.
// Level 13 fails 13 <= 7, passes 13 <= 13 and gives 2; level 49 passes none and leaves the loop
// with 8. Zero and negative levels give 1.
int BackgroundController::GetBackgroundIndex(int levelIndex) {
    // The last level of each picture.
    static constexpr int kLastLevelOf[] = {7, 13, 20, 28, 34, 41, 48};
    int index = 1;
    for (int last : kLastLevelOf) {
        if (levelIndex <= last) return index;
        ++index;
    }
    return index;
}

void BackgroundController::Awake() {
    Master::Background.SetIfEmpty(this);
    kv::GameObject* root = Master::GetChildByName(nullptr, kBackgroundRoot);
    backgroundRoot = root;
    if (!root) return;
    cameraBackground = Master::GetChildByName(root, kCameraName);
    if (kv::GameObject* bg = Master::GetChildByName(root, kBGName)) BG = bg->GetComponent<kv::TextureWidget>();
}

void BackgroundController::Start() {
    kv::TextureWidget* bg = BG.Get();
    if (!bg) return;
    int level = 1;
    if (const LevelDataController* levels = Master::LevelData.Get()) level = levels->currentLevel;
    const std::string path = kTexturePrefix + std::to_string(GetBackgroundIndex(level));
    // Loading warns once when the picture is missing; the widget then draws the placeholder.
    if (auto* assets = world().Service<kv::AssetCache>()) assets->LoadTexture(path);
    bg->SetTexture(path);
}
