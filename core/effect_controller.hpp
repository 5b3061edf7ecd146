#pragma once
// Camera shake, timed fills of radial and bar sprites, short-lived effect objects by name, and
// particles kept moving during a pause. Survives scene loads; registered in Master::Effect.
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
};
