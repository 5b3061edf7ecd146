#pragma once
// Plays nothing and keeps what a listener would observe: the clip on each channel, its output
// volume, and whether it still plays, judged from the clip's length on a clock (the engine's
// real time). Looping channels and music play until stopped; a clip of unknown length (0) ends
// at once unless it loops.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace kv {

class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend(int channels, std::function<double()> now);

    std::string_view Name() const override { return "null"; }

    void PlayMusic(const AudioClip& clip, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    bool MusicPlaying() const override { return musicPlaying_; }

    int ChannelCount() const override { return static_cast<int>(channels_.size()); }
    void PlayChannel(int channel, const AudioClip& clip, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool ChannelPlaying(int channel) const override;

    // Observed state, for tests and the debug overlay.
    const std::string& MusicClip() const { return musicClip_; }
    float MusicVolume() const { return musicVolume_; }
    // Empty when nothing plays on the channel.
    std::string ChannelClip(int channel) const;
    float ChannelVolume(int channel) const;

private:
    struct Channel {
        std::string clip;
        double start = 0;
        double length = 0;
        float volume = 0;
        bool loop = false;
        bool active = false;
    };
    bool Valid(int channel) const { return channel >= 0 && channel < ChannelCount(); }

    std::function<double()> now_;
    std::vector<Channel> channels_;
    std::string musicClip_;
    float musicVolume_ = 0;
    bool musicPlaying_ = false;
};

}  // namespace kv
