/*
 * Forwards a component's play, stop and volume calls to the world's AudioSystem, which owns the
 * channels. The component keeps just the channel number it was given. The system checks ownership
 * on each use, so a number whose slot was freed or passed to another source has no effect.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

KV_REGISTER_TYPE(AudioSource, Behaviour) {
    t.Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::string resource) {
    if (resource == clip_) return;
    Stop();
    clip_ = std::move(resource);
}

void AudioSource::SetVolume(float v) {
    // Kept as given; the system clamps its own copy, so 1.5 reads back as 1.5 but plays at 1.
    volume_ = v;
    if (gameObject())
        if (auto* sys = world().Service<AudioSystem>()) sys->SetSourceVolume(this, channel_, v);
}

void AudioSource::Play() {
    if (!gameObject() || !IsActiveAndEnabled()) return;
    auto* sys = world().Service<AudioSystem>();
    if (!sys) return;
    // Handing over the old channel lets a restart reuse it while this source still owns it.
    channel_ = sys->StartSource(this, channel_, sys->LoadClip(clip_), volume_, loop_);
}

void AudioSource::Stop() {
    if (channel_ < 0 || !gameObject()) return;
    if (auto* sys = world().Service<AudioSystem>()) sys->StopSource(this, channel_);
    channel_ = -1;
}

bool AudioSource::IsPlaying() const {
    if (channel_ < 0 || !gameObject()) return false;
    const auto* sys = world().Service<AudioSystem>();
    return sys && sys->SourcePlaying(this, channel_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace kv
