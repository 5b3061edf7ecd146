#include "core/effect_controller.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(EffectController, kv::Behaviour) {}

void EffectController::ShakeCamera(int, float, float, float) {}
void EffectController::Fill(kv::Component*, float, float, float, std::function<void()>) {}
kv::GameObject* EffectController::CreateEffect(std::string_view, kv::Vec3, float) { return nullptr; }
void EffectController::Awake() {}
void EffectController::Update() {}
