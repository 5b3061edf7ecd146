#pragma once
// Plays through SDL_mixer: music as a stream, effects as decoded chunks on mixer channels.
// Decoded files stay cached for the life of the backend (a chunk must outlive its channel).
#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace kv {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default device with `channels` mixer channels; nullptr (and the reason) when no
    // device opens.
    static std::unique_ptr<SdlAudioBackend> Open(int channels, std::string* error);
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "sdl"; }
    std::optional<double> ProbeLength(const std::string& file) override;

    void PlayMusic(const AudioClip& clip, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool MusicPlaying() const override;

    int ChannelCount() const override;
    void PlayChannel(int channel, const AudioClip& clip, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool ChannelPlaying(int channel) const override;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
