/*
 * Plays the click, then flips the channel whose constant equals the button's object name; a button
 * with another name flips nothing.
 */
#include "screens/audio_switches.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"

void AudioSwitches::Toggle(kv::GameObject* button) {
    Master::PlaySoundButtonClick();
    AudioController* audio = Master::Audio.Get();
    if (!button || !audio) return;
    if (button->name() == kSoundName) audio->ToggleSound();
    if (button->name() == kMusicName) audio->ToggleBackgroundMusic();
}
