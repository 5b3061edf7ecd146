#include "core/audio_controller.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(AudioController, kv::Behaviour) {}

void AudioController::PlaySound(std::string_view, float) {}
void AudioController::StopSound() {}
void AudioController::PlayBackgroundMusic(std::string_view, float, bool) {}
void AudioController::StopBackgroundMusic() {}
void AudioController::TurnOnSound() {}
void AudioController::TurnOffSound() {}
void AudioController::ToggleSound() {}
void AudioController::TurnOnBackgroundMusic() {}
void AudioController::TurnOffBackgroundMusic() {}
void AudioController::ToggleBackgroundMusic() {}
void AudioController::ReadSetting() {}
void AudioController::Awake() {}
void AudioController::Update() {}
