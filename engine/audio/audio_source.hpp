#pragma once
// A sound on an object (the jamming enemy's hum, the upgrade bar's loop), in the source channel
// group: StopSound leaves it. Plays on enable when playOnAwake is set, stops when its object is
// deactivated or destroyed. Without an installed AudioSystem it stays silent and never plays.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {

class AudioSource : public Behaviour {
    KV_COMPONENT(AudioSource)
public:
    // Resource name without extension ("Audios/Sounds/snd_jam"). A change stops the sound.
    const std::string& clip() const { return clip_; }
    void SetClip(std::string resource);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool on) { loop_ = on; }
    float volume() const { return volume_; }
    // Applies at once to a playing sound.
    void SetVolume(float v);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // From the beginning; restarts a playing sound. Silent no-op for a missing clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fields settable from templates.
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = false;

private:
    int channel_ = -1;
};

}  // namespace kv
