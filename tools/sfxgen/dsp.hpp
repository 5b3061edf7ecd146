#pragma once
// Small synthesis building blocks: a seeded random source, oscillators, noise, envelopes, filters,
// echo and reverb. Everything works on plain buffers of doubles at a given sample rate, so one sound
// is a short recipe that combines a few of these. Nothing reads the clock or runs on a thread: the
// same recipe gives the same samples every time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sfx {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSoundRate = 44100.0;
constexpr double kMusicRate = 22050.0;

using Buffer = std::vector<double>;
using Curve = std::function<double(double)>;  // a value as a function of time in seconds

// splitmix64: tiny, fast, and the same sequence on every platform.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();                    // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    double Bipolar() { return Range(-1.0, 1.0); }
    int Int(int lo, int hi);  // [lo, hi]

  private:
    uint64_t state_;
};

uint64_t HashName(std::string_view text);  // FNV-1a, used to seed each sound from its name

size_t Samples(double seconds, double rate);
double MidiToHz(double note);
double DbToGain(double db);

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// Oscillator with a time-varying frequency (Hz); saw and square are band-limited (polyBLEP).
Buffer Tone(double rate, double seconds, const Curve& freq, Wave wave, double phase = 0.0);
Buffer Noise(Rng& rng, double rate, double seconds);
// Noise held for 1/freq seconds per value and linearly joined: a rough, low "grain".
Buffer SmoothNoise(Rng& rng, double rate, double seconds, double freq);

// Envelopes (multiply a buffer by a curve of time).
void Shape(Buffer& b, double rate, const Curve& gain);
Curve Adsr(double attack, double decay, double sustain, double release, double length);
Curve Perc(double attack, double decay);  // quick rise, exponential fall (decay = time constant)
Curve Ramp(double from, double to, double seconds, bool exponential = false);

// State-variable filters with time-varying cutoff (Hz) and resonance q (0.5 = gentle, 10 = sharp).
void Lowpass(Buffer& b, double rate, const Curve& cutoff, double q = 0.707);
void Highpass(Buffer& b, double rate, const Curve& cutoff, double q = 0.707);
void Bandpass(Buffer& b, double rate, const Curve& cutoff, double q = 2.0);

void Mix(Buffer& dst, const Buffer& src, double gain = 1.0, double atSeconds = 0.0, double rate = kSoundRate);
void Scale(Buffer& b, double gain);
void Saturate(Buffer& b, double drive);  // tanh soft clip, keeps level roughly
void Echo(Buffer& b, double rate, double delay, double feedback, double wet);
void Reverb(Buffer& b, double rate, double room, double damp, double wet);
void RemoveDc(Buffer& b, double rate);
void Pad(Buffer& b, double rate, double seconds);  // appends silence (room for tails)

// Plucked string (Karplus-Strong).
Buffer Pluck(Rng& rng, double rate, double freq, double seconds, double brightness = 0.5);

// Last steps of every one-shot: DC removed, a short fade at both ends, silence trimmed, peak at peakDb.
void Finish(Buffer& b, double rate, double peakDb);
void Normalise(Buffer& b, double peakDb);
double Peak(const Buffer& b);

// Loudness of a short effect: the loudest 100 ms, after a cut below 150 Hz, in dB of full scale.
double LoudnessDb(const Buffer& b, double rate);
// Brick-wall limiter with look-ahead: no sample above the ceiling, gain changes spread over a few
// milliseconds so a limited transient thickens instead of crackling.
void Limit(Buffer& b, double rate, double ceilingDb);
// Lifts a sparse effect (a tick, a click) whose loudness is below minDb: gain up, limit back to
// peakDb. Dense effects are left alone; the recipe decides how loud they sound.
void LiftQuiet(Buffer& b, double rate, double minDb, double peakDb);

}  // namespace sfx
