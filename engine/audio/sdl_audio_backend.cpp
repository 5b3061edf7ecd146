/*
 * A play call looks its file up in a cache keyed by path, decodes it on first use, then hands the
 * result to SDL_mixer. Open is the way in: it starts the audio subsystem, Ogg support and the
 * device in that order, and the destructor undoes them in reverse. Impl holds the caches and what
 * the opened device reported, which the length probe and the channel range checks rely on.
 */
#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <unordered_map>

#include "engine/core/log.hpp"

namespace kv {
namespace {

// Maps 0..1 onto the mixer's 0..128, so 0.5 becomes 64. The negated test also sends NaN to 0, and
// no negative value gets out, which SDL_mixer would take as a query instead of a new volume.
int MixVolume(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioBackend::Impl {
    int channels = 0;
    int frequency = 0;
    Uint16 format = 0;
    int outChannels = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // misses cached as nullptr
    std::unordered_map<std::string, Mix_Music*> musics;

    Mix_Chunk* Chunk(const std::string& file) {
        auto it = chunks.find(file);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) Log::WarningOnce("audio.chunk:" + file, "cannot decode " + file + ": " + Mix_GetError());
        chunks[file] = c;
        return c;
    }
    Mix_Music* Music(const std::string& file) {
        auto it = musics.find(file);
        if (it != musics.end()) return it->second;
        Mix_Music* m = Mix_LoadMUS(file.c_str());
        if (!m) Log::WarningOnce("audio.music:" + file, "cannot decode " + file + ": " + Mix_GetError());
        musics[file] = m;
        return m;
    }
    bool Valid(int channel) const { return channel >= 0 && channel < channels; }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int channels, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlAudioBackend> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
    // Ogg support is optional: WAV plays without it.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The reason is read before the cleanup calls, which may replace SDL's last error.
        auto r = fail("Mix_OpenAudio");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return r;
    }
    auto impl = std::make_unique<Impl>();
    // The mixer's own count is kept, since the range checks must match what was really allocated.
    impl->channels = Mix_AllocateChannels(channels);
    // The device may open with another rate or layout than asked for, and chunks are converted to
    // it.
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->outChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops first because channels read straight from the chunks freed below.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, c] : impl_->chunks)
        if (c) Mix_FreeChunk(c);
    for (auto& [file, m] : impl_->musics)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<double> SdlAudioBackend::ProbeLength(const std::string& file) {
    Mix_Chunk* c = impl_->Chunk(file);
    const int frameBytes = SDL_AUDIO_BITSIZE(impl_->format) / 8 * impl_->outChannels;
    if (!c || frameBytes <= 0 || impl_->frequency <= 0) return std::nullopt;
    // alen counts bytes in the device's format: 352,800 bytes of 16-bit stereo at 44,100 Hz give
    // 352,800 / 4 / 44,100 = 2 seconds.
    return static_cast<double>(c->alen) / frameBytes / impl_->frequency;
}

void SdlAudioBackend::PlayMusic(const AudioClip& clip, float volume) {
    // Halting before the checks means an empty or undecodable clip leaves silence, not the
    // previous track.
    Mix_HaltMusic();
    if (clip.file().empty()) return;
    Mix_Music* m = impl_->Music(clip.file());
    if (!m) return;
    Mix_VolumeMusic(MixVolume(volume));
    Mix_PlayMusic(m, -1);
}

void SdlAudioBackend::StopMusic() { Mix_HaltMusic(); }

void SdlAudioBackend::SetMusicVolume(float volume) { Mix_VolumeMusic(MixVolume(volume)); }

bool SdlAudioBackend::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

int SdlAudioBackend::ChannelCount() const { return impl_->channels; }

void SdlAudioBackend::PlayChannel(int channel, const AudioClip& clip, float volume, bool loop) {
    // Must come first: SDL_mixer reads channel -1 as all channels when halting and as the first
    // free one when playing.
    if (!impl_->Valid(channel)) return;
    Mix_HaltChannel(channel);
    if (clip.file().empty()) return;
    Mix_Chunk* c = impl_->Chunk(clip.file());
    if (!c) return;
    Mix_Volume(channel, MixVolume(volume));
    // The last argument counts repeats after the first pass: 0 plays once, -1 loops until halted.
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlAudioBackend::StopChannel(int channel) {
    if (impl_->Valid(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetChannelVolume(int channel, float volume) {
    if (impl_->Valid(channel)) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::ChannelPlaying(int channel) const {
    return impl_->Valid(channel) && Mix_Playing(channel) != 0;
}

}  // namespace kv
