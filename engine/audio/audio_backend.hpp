#pragma once
// What plays the sound: one looping music stream and numbered effect channels. AudioSystem owns
// the rules (channel groups, mute, volumes); a backend only plays and reports what still plays.
// Volumes given here are output volumes in 0..1 with every mute already folded in.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace kv {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Length of a file the backend can decode but whose headers SoundFileInfo cannot read.
    virtual std::optional<double> ProbeLength(const std::string& file) { return std::nullopt; }

    // Music: always loops, from the beginning.
    virtual void PlayMusic(const AudioClip& clip, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool MusicPlaying() const = 0;

    virtual int ChannelCount() const = 0;
    // Starts `clip` on `channel`, cutting whatever played there.
    virtual void PlayChannel(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual bool ChannelPlaying(int channel) const = 0;
};

}  // namespace kv
