#pragma once
// Music and sound effects, and the player's two switches (effects on/off, music on/off). One
// looping music player and one overlapping one-shot player; clips by name under
// "Audios/Sounds/" and "Audios/Musics/". Survives scene loads; registered in Master::Audio.
//
// The sound itself goes through the engine's music player and one-shot player. An AudioSource
// holds a single channel (a new clip cuts the last one), so it cannot layer effects; and every
// AudioSource falls under the effects mute, so music on one would go quiet whenever the player
// switches effects off. The two fields still name the object's first and second AudioSource, as
// the registry template lays them out. Without an AudioSystem (no audio installed) everything
// here is silent and only the switches are kept.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class AudioSource;
class AudioSystem;
}  // namespace kv

class AudioController : public kv::Behaviour {
    KV_COMPONENT(AudioController)
  public:
    static constexpr const char* kSoundFolder = "Audios/Sounds/";
    static constexpr const char* kMusicFolder = "Audios/Musics/";

    kv::Ref<kv::AudioSource> audioSource_Background;
    kv::Ref<kv::AudioSource> audioSource_OneShot;
    float volumne = 1.0f;
    bool isSoundOn = true;
    bool isBackgroundMusicOn = true;

    // thisVolumne -1: volumne. A name without a clip plays nothing.
    void PlaySound(std::string_view soundName, float thisVolumne = -1.0f);
    void StopSound();
    void PlayBackgroundMusic(std::string_view musicName, float thisVolumne = -1.0f,
                             bool startAgainIfPlaying = true);
    void StopBackgroundMusic();
    void TurnOnSound();
    void TurnOffSound();
    void ToggleSound();
    void TurnOnBackgroundMusic();
    void TurnOffBackgroundMusic();
    void ToggleBackgroundMusic();
    void ReadSetting();

    // Name of the music clip last started (kept after a stop) and whether music plays now.
    std::string CurrentMusicName() const;
    bool IsMusicPlaying() const;

    void Awake() override;
    void Update() override;

  private:
    kv::AudioSystem* System() const;
    // Mutes the music and effects players after the switches.
    void SyncMute();
    void StoreSwitch(const char* key, bool on);
};
