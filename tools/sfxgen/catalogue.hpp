#pragma once
// Every sound and music the game loads, by the path it loads (relative to the resource root, no
// extension), with the recipe that makes it.
#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/dsp.hpp"

namespace sfx {

enum class Kind {
    Sound,         // one-shot effect, peak-normalised to the effect level
    Loop,          // effect played looping: its end joins its start
    Music,         // background music loop, a little quieter than the effects
    Notification,  // short chime handed to the notification service
};

struct Entry {
    std::string path;
    Kind kind;
    double rate;
    std::function<Buffer(Rng&)> make;  // raw samples; the generator finishes and normalises them
};

constexpr double kEffectPeakDb = -1.0;
constexpr double kMusicPeakDb = -3.0;
// Effects sound about this loud (LoudnessDb); sparse ones below the floor are lifted to it, dense
// recipes are written to stay under the ceiling.
constexpr double kEffectLoudnessFloorDb = -15.0;
constexpr double kEffectLoudnessCeilingDb = -9.0;
// Music is dense: beyond its peak, its average level is held to this so effects stand out over it.
constexpr double kMusicRmsDb = -16.0;
// Loop effects: the recipe renders this much past the loop end; it is crossfaded into the start.
constexpr double kLoopCrossfade = 0.1;

std::vector<Entry> SoundEntries();
std::vector<Entry> MusicEntries();
std::vector<Entry> Catalogue();  // both, sounds first
const char* KindName(Kind kind);

}  // namespace sfx
