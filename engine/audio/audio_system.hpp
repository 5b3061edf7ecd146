#pragma once
// The audio module: a looping music player, a one-shot player and the channels of AudioSource
// components, over a backend (SDL_mixer in a window, the null backend headless or when no sound
// device opens; both keep the same observable state).
//
// Install once per world:
//     AudioSystem::Install(world, headless, resolver);
// `resolver` maps a resource name without extension ("Audios/Sounds/snd_click") to a file path,
// or nullopt when there is none. Install registers the AudioSync phase hook (Sync below).
//
// Channel groups: 32 one-shot channels (PlayOneShot; StopSound cuts them all) and 32 source
// channels (AudioSource loops; StopSound leaves them). When all 32 one-shot channels are busy, a
// new one-shot replaces the oldest one still playing; when all source channels are busy, a
// source refuses to play (warning once) rather than silence another object's loop.
//
// Mute never stops or restarts anything: the master mute silences everything, the music mute the
// music, the effects mute one-shots and sources. It applies to what plays now and to what starts
// while muted; unmuting restores each sound's own volume.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/object.hpp"

namespace kv {

class AudioSource;
class World;

class AudioSystem {
public:
    static constexpr int kOneShotChannels = 32;
    static constexpr int kSourceChannels = 32;
    using PathResolver = std::function<std::optional<std::string>(const std::string& name)>;
    using ClipPtr = std::shared_ptr<const AudioClip>;

    // headless: null backend; otherwise SDL_mixer, or the null backend (with a warning) when no
    // device opens. Never fails.
    static AudioSystem& Install(World& world, bool headless, PathResolver resolver);
    // With a given backend; null: a null backend on the world's real clock.
    static AudioSystem& Install(World& world, std::unique_ptr<AudioBackend> backend, PathResolver resolver);

    AudioSystem(std::unique_ptr<AudioBackend> backend, PathResolver resolver);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Clips --------------------------------------------------------------------------------
    // Silent: nullptr when the name has no file. Hits and misses are cached.
    ClipPtr LoadClip(const std::string& name);
    bool Exists(const std::string& name) { return LoadClip(name) != nullptr; }
    // A clip without a file, of a given length; replaces a cached entry of that name.
    ClipPtr AddClip(const std::string& name, double lengthSeconds);

    // Music --------------------------------------------------------------------------------
    // Starts `clip` looping from the beginning (also when it already plays). Null clip: no-op.
    void PlayMusic(const ClipPtr& clip, float volume);
    void StopMusic();
    bool IsMusicPlaying() const;
    // The last clip given to PlayMusic (kept after a stop); empty before any.
    std::string MusicClipName() const;
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);

    // One-shots ----------------------------------------------------------------------------
    // Plays once over whatever plays; false for a null clip.
    bool PlayOneShot(const ClipPtr& clip, float volume = 1.0f);
    // Cuts every playing one-shot; music and sources go on.
    void StopSound();
    int PlayingOneShotCount() const;
    // Names of the one-shots playing now, oldest first.
    std::vector<std::string> PlayingOneShots() const;

    // Mute ---------------------------------------------------------------------------------
    void SetMasterMuted(bool muted);
    void SetMusicMuted(bool muted);
    void SetEffectsMuted(bool muted);
    bool masterMuted() const { return masterMuted_; }
    bool musicMuted() const { return musicMuted_; }
    bool effectsMuted() const { return effectsMuted_; }
    // What the listener hears now, mute included.
    float MusicOutputVolume() const;
    float EffectsGain() const { return masterMuted_ || effectsMuted_ ? 0.0f : 1.0f; }

    // AudioSync phase: pushes output volumes and frees finished channels and those whose source
    // is gone.
    void Sync();

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    // Used by AudioSource: a channel of the source group, or -1 (none free, or no clip).
    int StartSource(AudioSource* owner, int channel, const ClipPtr& clip, float volume, bool loop);
    void StopSource(const AudioSource* owner, int channel);
    bool SourcePlaying(const AudioSource* owner, int channel) const;
    void SetSourceVolume(const AudioSource* owner, int channel, float volume);

private:
    struct Slot {
        ClipPtr clip;
        float volume = 1;
        uint64_t seq = 0;
        bool busy = false;
        Ref<AudioSource> owner;  // source group only
    };
    bool SlotPlaying(int channel) const;
    bool OwnedBy(const AudioSource* owner, int channel) const;
    void ApplyVolumes();

    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    std::unordered_map<std::string, ClipPtr> clips_;  // misses cached as nullptr
    std::vector<Slot> slots_;                          // one-shots first, then sources
    ClipPtr music_;
    float musicVolume_ = 1;
    bool masterMuted_ = false;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
    uint64_t nextSeq_ = 1;
};

}  // namespace kv
