/*
 * Maps music, one-shots and sources onto a backend and keeps each sound's unmuted volume, start
 * order and owner beside it. slots_ mirrors the backend's channels by index: one-shots at 0 to 31,
 * sources at 32 to 63. Starting a sound fills a slot and sends its volume times the mute gain.
 * Sync, run from the AudioSync hook, clears slots whose sound ended or whose source is gone, then
 * resends the volumes. Between two Syncs a slot can still be busy after its sound is over, so
 * playing queries ask the backend as well.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/audio/sound_file_info.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

constexpr int kAllChannels = AudioSystem::kOneShotChannels + AudioSystem::kSourceChannels;

float Clamp01(float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); }

}  // namespace

AudioSystem& AudioSystem::Install(World& world, bool headless, PathResolver resolver) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) {
        std::string error;
        backend = SdlAudioBackend::Open(kAllChannels, &error);
        if (!backend) Log::Warning("no sound device (" + error + "); running silent");
    }
    return Install(world, std::move(backend), std::move(resolver));
}

AudioSystem& AudioSystem::Install(World& world, std::unique_ptr<AudioBackend> backend, PathResolver resolver) {
    if (!backend) {
        const Time* time = &world.time();
        // The clock lambda holds a pointer into the world, so this backend is usable only while
        // the world lives.
        backend = std::make_unique<NullAudioBackend>(kAllChannels, [time] { return time->RealTime(); });
    }
    AudioSystem* sys = world.EmplaceService<AudioSystem>(std::move(backend), std::move(resolver));
    // The hook asks the world for the service on each run rather than keeping sys, so without the
    // service it does nothing.
    world.AddPhaseHook(Phase::AudioSync, [&world] {
        if (auto* s = world.Service<AudioSystem>()) s->Sync();
    });
    return *sys;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, PathResolver resolver)
    : backend_(std::move(backend)), resolver_(std::move(resolver)), slots_(kAllChannels) {
    if (backend_->ChannelCount() < kAllChannels)
        Log::Warning("audio backend has fewer channels than the engine uses");
}

AudioSystem::~AudioSystem() {
    backend_->StopMusic();
    for (int ch = 0; ch < backend_->ChannelCount(); ++ch) backend_->StopChannel(ch);
}

// Clips -------------------------------------------------------------------------------------

AudioSystem::ClipPtr AudioSystem::LoadClip(const std::string& name) {
    auto it = clips_.find(name);
    // A cached null returns here too, so a missing file is resolved once; AddClip can still
    // replace that entry.
    if (it != clips_.end()) return it->second;
    ClipPtr clip;
    std::optional<std::string> file = resolver_ ? resolver_(name) : std::nullopt;
    if (file && !file->empty()) {
        std::optional<double> length = SoundFileInfo::ReadLength(*file);
        // The backend is asked only when the headers give no length; if both fail the clip is
        // still made, with length 0.
        if (!length) length = backend_->ProbeLength(*file);
        clip = std::make_shared<AudioClip>(name, *file, length.value_or(0.0));
    }
    clips_[name] = clip;
    return clip;
}

AudioSystem::ClipPtr AudioSystem::AddClip(const std::string& name, double lengthSeconds) {
    auto clip = std::make_shared<AudioClip>(name, std::string(), lengthSeconds);
    clips_[name] = clip;
    return clip;
}

// Music -------------------------------------------------------------------------------------

void AudioSystem::PlayMusic(const ClipPtr& clip, float volume) {
    if (!clip) return;
    music_ = clip;
    musicVolume_ = Clamp01(volume);
    backend_->PlayMusic(*clip, MusicOutputVolume());
}

void AudioSystem::StopMusic() { backend_->StopMusic(); }

bool AudioSystem::IsMusicPlaying() const { return music_ && backend_->MusicPlaying(); }

std::string AudioSystem::MusicClipName() const { return music_ ? music_->name() : std::string(); }

void AudioSystem::SetMusicVolume(float volume) {
    // Stored even while muted, when the backend gets 0, so unmuting brings back this volume.
    musicVolume_ = Clamp01(volume);
    backend_->SetMusicVolume(MusicOutputVolume());
}

float AudioSystem::MusicOutputVolume() const {
    return masterMuted_ || musicMuted_ ? 0.0f : musicVolume_;
}

// One-shots ---------------------------------------------------------------------------------

bool AudioSystem::SlotPlaying(int channel) const {
    return slots_[channel].busy && backend_->ChannelPlaying(channel);
}

bool AudioSystem::PlayOneShot(const ClipPtr& clip, float volume) {
    if (!clip) return false;
    // A free channel, else the oldest playing one-shot gives way.
    int pick = -1;
    for (int ch = 0; ch < kOneShotChannels; ++ch) {
        if (!SlotPlaying(ch)) {
            pick = ch;
            break;
        }
        // Reached only for a playing channel, and keeps the lowest seq so far. With seq 9, 4 and 7
        // on channels 0 to 2, pick goes from 0 to 1 and stays there. A free channel further on
        // still wins.
        if (pick < 0 || slots_[ch].seq < slots_[pick].seq) pick = ch;
    }
    Slot& s = slots_[pick];
    s.clip = clip;
    s.volume = Clamp01(volume);
    s.seq = nextSeq_++;
    s.busy = true;
    backend_->PlayChannel(pick, *clip, s.volume * EffectsGain(), false);
    return true;
}

void AudioSystem::StopSound() {
    for (int ch = 0; ch < kOneShotChannels; ++ch) {
        if (slots_[ch].busy) backend_->StopChannel(ch);
        slots_[ch] = Slot();
    }
}

int AudioSystem::PlayingOneShotCount() const {
    int n = 0;
    for (int ch = 0; ch < kOneShotChannels; ++ch) n += SlotPlaying(ch) ? 1 : 0;
    return n;
}

std::vector<std::string> AudioSystem::PlayingOneShots() const {
    std::vector<int> playing;
    for (int ch = 0; ch < kOneShotChannels; ++ch)
        if (SlotPlaying(ch)) playing.push_back(ch);
    // Freed channels are reused from the lowest index, so channel order says nothing about age;
    // seq, which grows with each start, does.
    std::sort(playing.begin(), playing.end(), [&](int a, int b) { return slots_[a].seq < slots_[b].seq; });
    std::vector<std::string> names;
    for (int ch : playing) names.push_back(slots_[ch].clip->name());
    return names;
}

// Mute --------------------------------------------------------------------------------------

void AudioSystem::SetMasterMuted(bool muted) {
    masterMuted_ = muted;
    ApplyVolumes();
}

void AudioSystem::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyVolumes();
}

void AudioSystem::SetEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    ApplyVolumes();
}

void AudioSystem::ApplyVolumes() {
    backend_->SetMusicVolume(MusicOutputVolume());
    const float gain = EffectsGain();
    // Scaled from the slot's own volume, not from the last output: 0.5 goes out as 0 while muted
    // and as 0.5 again afterwards.
    for (int ch = 0; ch < kAllChannels; ++ch)
        if (slots_[ch].busy) backend_->SetChannelVolume(ch, slots_[ch].volume * gain);
}

void AudioSystem::Sync() {
    for (int ch = 0; ch < kAllChannels; ++ch) {
        Slot& s = slots_[ch];
        if (!s.busy) continue;
        const bool isSource = ch >= kOneShotChannels;
        // Checked before the backend is asked, because a looping sound without an owner would
        // otherwise keep playing and hold its channel.
        if (isSource && !s.owner) {
            // Its object was destroyed this frame: the loop ends with it.
            backend_->StopChannel(ch);
            s = Slot();
        } else if (!backend_->ChannelPlaying(ch)) {
            // A fresh Slot clears busy and owner, so a channel number the source still holds fails
            // OwnedBy from here on.
            s = Slot();
        }
    }
    ApplyVolumes();
}

// Sources -----------------------------------------------------------------------------------

bool AudioSystem::OwnedBy(const AudioSource* owner, int channel) const {
    // The range test comes first because it guards the slots_ index: -1 or a one-shot channel
    // fails there. The slot's cell must be non-null and equal to the caller's, so an empty owner
    // reference does not match, and neither does a null caller.
    return channel >= kOneShotChannels && channel < kAllChannels && slots_[channel].busy &&
           slots_[channel].owner.RawCell() && owner && slots_[channel].owner.RawCell() == owner->Cell();
}

int AudioSystem::StartSource(AudioSource* owner, int channel, const ClipPtr& clip, float volume, bool loop) {
    if (!clip || !owner) return -1;
    // A source that still owns its channel restarts there, cutting its own sound. Otherwise, as
    // with the -1 of a first Play or a slot Sync has cleared, it takes the first source channel
    // that isn't playing.
    if (!OwnedBy(owner, channel)) {
        channel = -1;
        for (int ch = kOneShotChannels; ch < kAllChannels; ++ch)
            if (!SlotPlaying(ch)) {
                channel = ch;
                break;
            }
        if (channel < 0) {
            Log::WarningOnce("audio.sources", "every audio source channel is busy; a source stays silent");
            return -1;
        }
    }
    Slot& s = slots_[channel];
    s.clip = clip;
    s.volume = Clamp01(volume);
    s.seq = nextSeq_++;
    s.busy = true;
    s.owner = owner;
    backend_->PlayChannel(channel, *clip, s.volume * EffectsGain(), loop);
    return channel;
}

void AudioSystem::StopSource(const AudioSource* owner, int channel) {
    if (!OwnedBy(owner, channel)) return;
    backend_->StopChannel(channel);
    slots_[channel] = Slot();
}

bool AudioSystem::SourcePlaying(const AudioSource* owner, int channel) const {
    return OwnedBy(owner, channel) && backend_->ChannelPlaying(channel);
}

void AudioSystem::SetSourceVolume(const AudioSource* owner, int channel, float volume) {
    if (!OwnedBy(owner, channel)) return;
    slots_[channel].volume = Clamp01(volume);
    backend_->SetChannelVolume(channel, slots_[channel].volume * EffectsGain());
}

}  // namespace kv
