/*
 * Simulates playback without sound output by recording what was started and working out from a
 * clock what would still be heard. Music plays until StopMusic. A channel ends by StopChannel or,
 * unless it loops, once its clip's length has passed. Calls with an invalid channel change
 * nothing.
 */
#include "engine/audio/null_audio_backend.hpp"

#include "engine/time/time.hpp"

namespace kv {

// A negative count becomes 0, as the cast to size_t would otherwise give a huge size.
NullAudioBackend::NullAudioBackend(int channels, std::function<double()> now)
    : now_(std::move(now)), channels_(static_cast<size_t>(channels > 0 ? channels : 0)) {}

void NullAudioBackend::PlayMusic(const AudioClip& clip, float volume) {
    musicClip_ = clip.name();
    musicVolume_ = volume;
    musicPlaying_ = true;
}

void NullAudioBackend::StopMusic() { musicPlaying_ = false; }

void NullAudioBackend::PlayChannel(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!Valid(channel)) return;
    Channel& c = channels_[channel];
    c.clip = clip.name();
    c.start = now_ ? now_() : 0;
    c.length = clip.length();
    c.volume = volume;
    c.loop = loop;
    c.active = true;
}

void NullAudioBackend::StopChannel(int channel) {
    if (Valid(channel)) channels_[channel].active = false;
}

void NullAudioBackend::SetChannelVolume(int channel, float volume) {
    if (Valid(channel)) channels_[channel].volume = volume;
}

bool NullAudioBackend::ChannelPlaying(int channel) const {
    if (!Valid(channel)) return false;
    const Channel& c = channels_[channel];
    if (!c.active) return false;
    if (c.loop) return true;
    // Started at 10 with length 0.5, a clip counts as playing until just before 10.5; one of
    // length 0 is over at once.
    const double t = now_ ? now_() : 0;
    // Frame times are sums of 1/60 steps: allow for rounding at the exact end.
    return t + Time::kEpsilon < c.start + c.length;
}

std::string NullAudioBackend::ChannelClip(int channel) const {
    return ChannelPlaying(channel) ? channels_[channel].clip : std::string();
}

float NullAudioBackend::ChannelVolume(int channel) const {
    return Valid(channel) ? channels_[channel].volume : 0.0f;
}

}  // namespace kv
