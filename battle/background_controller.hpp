#pragma once
// The picture behind the battlefield, chosen by level. Registered in Master::Background (battle
// scene). When created it binds "Background Root", its child "Camera" (the background camera,
// shaken with the battle) and its child "BG" (a texture widget); on its first frame it shows
// "Textures/Background/bg_stage_" + GetBackgroundIndex(currentLevel) on "BG". A missing object
// is left alone; without the level catalogue the first level's picture is shown.
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class TextureWidget;
}  // namespace kv

class BackgroundController : public kv::Behaviour {
    KV_COMPONENT(BackgroundController)
  public:
    static constexpr const char* kBackgroundRoot = "Background Root";
    static constexpr const char* kCameraName = "Camera";
    static constexpr const char* kBGName = "BG";
    static constexpr const char* kTexturePrefix = "Textures/Background/bg_stage_";

    kv::Ref<kv::GameObject> backgroundRoot;
    kv::Ref<kv::GameObject> cameraBackground;
    kv::Ref<kv::TextureWidget> BG;

    // 1 up to level 7, 2 for 8-13, 3 for 14-20, 4 for 21-28, 5 for 29-34, 6 for 35-41, 7 for
    // 42-48, 8 from 49 on. Hard levels use their number.
    static int GetBackgroundIndex(int levelIndex);

    void Awake() override;
    void Start() override;
};
