#pragma once
// Camera shake, timed fills of radial and bar sprites, short-lived effect objects by name, and
// particles kept moving during a pause. Survives scene loads; registered in Master::Effect.
//
// Cameras are found by name each shaken frame, so the controller follows scene loads: the battle
// camera is "Gameplay Root" › "Camera", the HUD or menu camera "UI Root" › "Camera", the
// background camera "Background Root" › "Camera" and the dialog camera "Dialog Root" › "Camera";
// a missing one is skipped. The shake draws from the cosmetic random stream, so a shake never
// changes a battle.
//
// The engine has no particle component: there are no particles to advance during a pause and
// no particle effect to lift to the top sorting order.
#include <functional>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Component;
class GameObject;
}  // namespace kv

class EffectController : public kv::Behaviour {
    KV_COMPONENT(EffectController)
  public:
    static constexpr float kFillStep = 0.02f;
    // Shake time used per frame while the game is paused.
    static constexpr float kPausedShakeStep = 0.02f;
    // Shake time below this counts as run out: 0.3f is a hair above 0.3 and 0.02f a hair below
    // 0.02, so without it a 0.3 s shake would last one paused frame longer than its 15.
    static constexpr float kShakeEpsilon = 1e-6f;
    static constexpr const char* kEffectRootName = "Effect Root";
    static constexpr const char* kEffectRootTemplate = "UI/Effect Root";
    static constexpr const char* kEffectFolder = "Effects/";

    // cameraGetShake values.
    static constexpr int kShakeGameplay = 1;
    static constexpr int kShakeUI = 2;
    static constexpr int kShakeBackground = 3;
    static constexpr int kShakeDialog = 4;
    static constexpr int kShakeAll = 5;

    float shakeAmount = 3.0f;
    float shakeDecreaseFactor = 1.0f;
    float shakeTime = 0.0f;
    int cameraGetShake = 1;

    void ShakeCamera(int cameraGetShake, float shakeTime, float shakeAmount, float shakeDecreaseFactor);
    // textureComponent: a SpriteWidget or TextureWidget (anything with a fill amount).
    void Fill(kv::Component* textureComponent, float time, float startAmount, float endAmount,
              std::function<void()> onComplete = nullptr);
    // An instance of "Prefabs/Effects/" + effectName under "Effect Root"; null when none.
    kv::GameObject* CreateEffect(std::string_view effectName, kv::Vec3 position, float timeToDestroy);

    void Awake() override;
    void Update() override;

  private:
    void ShakeCameras();
};
