#pragma once
// Music and sound effects, and the player's two switches (effects on/off, music on/off). One
// looping music player and one overlapping one-shot player; clips by name under
// "Audios/Sounds/" and "Audios/Musics/". Survives scene loads; registered in Master::Audio.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class AudioSource;
}  // namespace kv

class AudioController : public kv::Behaviour {
    KV_COMPONENT(AudioController)
  public:
    kv::Ref<kv::AudioSource> audioSource_Background;
    kv::Ref<kv::AudioSource> audioSource_OneShot;
    float volumne = 1.0f;
    bool isSoundOn = true;
    bool isBackgroundMusicOn = true;

    // thisVolumne -1: volumne. A name without a clip plays nothing.
    void PlaySound(std::string_view soundName, float thisVolumne = -1.0f);
    void StopSound();
    void PlayBackgroundMusic(std::string_view musicName, float thisVolumne = -1.0f, bool startAgainIfPlaying = true);
    void StopBackgroundMusic();
    void TurnOnSound();
    void TurnOffSound();
    void ToggleSound();
    void TurnOnBackgroundMusic();
    void TurnOffBackgroundMusic();
    void ToggleBackgroundMusic();
    void ReadSetting();

    void Awake() override;
    void Update() override;
};
