/*
 * Plays music and effects by name through the world's AudioSystem and keeps two on/off flags. Each
 * switch method changes its flag, then StoreSwitch saves it to the PreferenceStore and SyncMute
 * passes the flags on as mutes; ReadSetting goes from store to flags to mutes. Only the controller
 * registered in Master::Audio may touch the mutes, and it repeats them each frame. The AudioSystem
 * is looked up again on each call, so the play and query methods do nothing, or answer empty or
 * false, when there is none.
 */
#include "core/audio_controller.hpp"

#include <string>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(AudioController, kv::Behaviour) {
    t.Field("audioSource_Background", &AudioController::audioSource_Background)
        .Field("audioSource_OneShot", &AudioController::audioSource_OneShot)
        .Field("volumne", &AudioController::volumne)
        .Method("StopSound", &AudioController::StopSound)
        .Method("StopBackgroundMusic", &AudioController::StopBackgroundMusic)
        .Method("TurnOnSound", &AudioController::TurnOnSound)
        .Method("TurnOffSound", &AudioController::TurnOffSound)
        .Method("ToggleSound", &AudioController::ToggleSound)
        .Method("TurnOnBackgroundMusic", &AudioController::TurnOnBackgroundMusic)
        .Method("TurnOffBackgroundMusic", &AudioController::TurnOffBackgroundMusic)
        .Method("ToggleBackgroundMusic", &AudioController::ToggleBackgroundMusic)
        .Method("ReadSetting", &AudioController::ReadSetting);
}

// Null without a game object, and world() is not asked then; callers test the result before using
// it.
kv::AudioSystem* AudioController::System() const {
    return gameObject() ? world().Service<kv::AudioSystem>() : nullptr;
}

// Life cycle ----------------------------------------------------------------------------------

void AudioController::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // A second controller (the copy a later scene brings) is simply not registered.
    Master::Audio.SetIfEmpty(this);
    // Empty fields are filled by component order: the first AudioSource for the background, the
    // second for one-shots. With a single source the one-shot field stays empty; a field already
    // set is kept.
    if (!audioSource_Background || !audioSource_OneShot) {
        auto sources = gameObject()->GetComponents<kv::AudioSource>();
        if (!audioSource_Background && !sources.empty()) audioSource_Background = sources[0];
        if (!audioSource_OneShot && sources.size() > 1) audioSource_OneShot = sources[1];
    }
    // After the registration above, since ReadSetting passes the mutes on only for the registered
    // controller.
    ReadSetting();
}

void AudioController::Update() {
    // Only the registered controller owns the players: a stale copy must not undo a switch.
    if (Master::Audio.Get() == this) SyncMute();
}

void AudioController::SyncMute() {
    kv::AudioSystem* sys = System();
    if (!sys) return;
    sys->SetMusicMuted(!isBackgroundMusicOn);
    sys->SetEffectsMuted(!isSoundOn);
}

// Playing -------------------------------------------------------------------------------------

void AudioController::PlaySound(std::string_view soundName, float thisVolumne) {
    kv::AudioSystem* sys = System();
    if (!sys) return;
    // Exactly -1 asks for the default; any other value goes through as given, 0 included.
    if (thisVolumne == -1.0f) thisVolumne = volumne;
    // Units probe optional sounds on every shot: a miss stays silent.
    auto clip = sys->LoadClip(kSoundFolder + std::string(soundName));
    if (!clip) return;
    sys->PlayOneShot(clip, thisVolumne);
}

void AudioController::StopSound() {
    if (kv::AudioSystem* sys = System()) sys->StopSound();
}

void AudioController::PlayBackgroundMusic(std::string_view musicName, float thisVolumne,
                                          bool startAgainIfPlaying) {
    kv::AudioSystem* sys = System();
    if (!sys) return;
    // The track plays on untouched, so a new thisVolumne has no effect in this case.
    if (!startAgainIfPlaying && sys->IsMusicPlaying() && sys->MusicClipName() == musicName) return;
    if (thisVolumne == -1.0f) thisVolumne = volumne;
    const std::string path = kMusicFolder + std::string(musicName);
    auto clip = sys->LoadClip(path);
    if (!clip) {
        // The key holds the path, so each missing track is reported once. PlayMusic is not
        // reached, so this call does not replace what is playing.
        kv::Log::WarningOnce("music:" + path, "no music at " + path);
        return;
    }
    sys->PlayMusic(clip, thisVolumne);
}

void AudioController::StopBackgroundMusic() {
    if (kv::AudioSystem* sys = System()) sys->StopMusic();
}

std::string AudioController::CurrentMusicName() const {
    kv::AudioSystem* sys = System();
    return sys ? sys->MusicClipName() : std::string();
}

bool AudioController::IsMusicPlaying() const {
    kv::AudioSystem* sys = System();
    return sys && sys->IsMusicPlaying();
}

// Switches ------------------------------------------------------------------------------------

void AudioController::StoreSwitch(const char* key, bool on) {
    if (!gameObject()) return;
    if (auto* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetInt(key, on ? 1 : 0);
        prefs->Save();
    }
    // At once, not only at this controller's next frame.
    if (Master::Audio.Get() == this) SyncMute();
}

void AudioController::TurnOnSound() {
    isSoundOn = true;
    StoreSwitch(PrefKeys::isSoundOn, isSoundOn);
}

void AudioController::TurnOffSound() {
    isSoundOn = false;
    StoreSwitch(PrefKeys::isSoundOn, isSoundOn);
}

void AudioController::ToggleSound() {
    isSoundOn = !isSoundOn;
    StoreSwitch(PrefKeys::isSoundOn, isSoundOn);
}

void AudioController::TurnOnBackgroundMusic() {
    isBackgroundMusicOn = true;
    StoreSwitch(PrefKeys::isBackgroundMusicOn, isBackgroundMusicOn);
}

void AudioController::TurnOffBackgroundMusic() {
    isBackgroundMusicOn = false;
    StoreSwitch(PrefKeys::isBackgroundMusicOn, isBackgroundMusicOn);
}

void AudioController::ToggleBackgroundMusic() {
    isBackgroundMusicOn = !isBackgroundMusicOn;
    StoreSwitch(PrefKeys::isBackgroundMusicOn, isBackgroundMusicOn);
}

// With no PreferenceStore the flags keep what they had; a key not yet stored gives its default.
void AudioController::ReadSetting() {
    if (!gameObject()) return;
    if (const auto* prefs = world().Service<kv::PreferenceStore>()) {
        // Only 1 counts as on, matching what StoreSwitch writes; a stored 2 would read as off.
        isSoundOn = prefs->GetInt(PrefKeys::isSoundOn, PrefKeys::kDefaultSoundOn) == 1;
        isBackgroundMusicOn = prefs->GetInt(PrefKeys::isBackgroundMusicOn, PrefKeys::kDefaultMusicOn) == 1;
    }
    // A sound played before the first frame already obeys the switches.
    if (Master::Audio.Get() == this) SyncMute();
}
