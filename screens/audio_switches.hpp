#pragma once
// The sound and music switches of the title screen and the headquarters: a switch is a button
// named after the channel it flips.
namespace kv {
class GameObject;
}

class AudioSwitches {
  public:
    static constexpr const char* kSoundName = "Sound";
    static constexpr const char* kMusicName = "Music";

    // Clicks, then flips the channel `button` is named after; without an audio controller only
    // the click (which is silent then) happens.
    static void Toggle(kv::GameObject* button);
};
