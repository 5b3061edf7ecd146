// The three background loops. Each is a short generated score (chords, bass line, melody, drums)
// rendered on a circle: whatever rings past the last bar (releases, echoes, reverb) is folded back
// onto the first bars, so the last sample runs into the first as smoothly as any two neighbours.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "tools/sfxgen/catalogue.hpp"

namespace sfx {
namespace {

constexpr double M = kMusicRate;
constexpr double kTail = 3.0;  // seconds of ring-out rendered past the loop end, then folded back

struct Chord {
    int root;  // MIDI note of the root, around the bass octave
    bool minor;
};

// A melody note: semitones above the key's root (kRest = silence) and its length in eighths.
struct Note {
    int step;
    int eighths;
};
constexpr int kRest = -100;
// Four bars of melody, 32 eighths, written against the song's four chords.
using Phrase = std::vector<Note>;

struct Song {
    double bpm;
    int bars;
    std::array<Chord, 4> chords;  // one chord per bar, repeated
    uint64_t seed;
    int drive;  // 0 calm, 1 steady, 2 driving
    Wave leadWave;
    int leadOctave;  // the melody's root: the key's root plus this many octaves
    std::vector<Phrase> phrases;
    std::vector<int> form;  // phrase per four bars, -1 = no melody (the band plays on)
    int arpFrom;            // from this bar on, a plucked arpeggio moves under the melody
    double padCutoff;
};

Curve Const(double v) {
    return [v](double) { return v; };
}

Buffer Kick() {
    Buffer b = Tone(M, 0.3, Ramp(150.0, 45.0, 0.08, true), Wave::Sine);
    Shape(b, M, Perc(0.001, 0.11));
    return b;
}

Buffer Snare(Rng& rng) {
    Buffer n = Noise(rng, M, 0.2);
    Bandpass(n, M, Const(1800.0), 0.9);
    Lowpass(n, M, Const(5000.0), 0.7);
    Shape(n, M, Perc(0.001, 0.06));
    Buffer body = Tone(M, 0.15, Const(190.0), Wave::Sine);
    Shape(body, M, Perc(0.001, 0.04));
    Mix(n, body, 0.8, 0.0, M);
    return n;
}

Buffer Hat(Rng& rng, double decay) {
    Buffer n = Noise(rng, M, 0.08);
    Highpass(n, M, Const(7000.0), 0.8);
    Shape(n, M, Perc(0.0005, decay));
    return n;
}

// A cymbal that marks where the melody starts a phrase.
Buffer Crash(Rng& rng) {
    Buffer n = Noise(rng, M, 1.4);
    Highpass(n, M, Const(4500.0), 0.7);
    Shape(n, M, Perc(0.002, 0.45));
    return n;
}

Buffer BassNote(int note, double sec, int drive) {
    const double f = MidiToHz(note);
    Buffer b = Tone(M, sec + 0.1, Const(f), drive >= 2 ? Wave::Saw : Wave::Triangle);
    Mix(b, Tone(M, sec + 0.1, Const(f * 0.5), Wave::Sine), 0.6, 0.0, M);
    Lowpass(
        b, M, [=](double t) { return f * (2.0 + 6.0 * std::exp(-t / 0.08)); }, 1.0);
    Shape(b, M, Adsr(0.005, 0.1, 0.7, 0.08, sec));
    return b;
}

Buffer PadChord(const Chord& c, double sec, double cutoff) {
    Buffer b;
    const int third = c.minor ? 3 : 4;
    for (const int iv : {12, 12 + third, 19, 24}) {
        const double f = MidiToHz(c.root + iv);
        for (const double d : {0.996, 1.004}) {
            Mix(b, Tone(M, sec + 0.6, Const(f * d), Wave::Saw, d > 1.0 ? 0.3 : 0.0), 0.12, 0.0, M);
        }
    }
    Lowpass(b, M, Const(cutoff), 0.8);
    Shape(b, M, Adsr(0.25, 0.3, 0.8, 0.6, sec));
    return b;
}

Buffer LeadNote(int note, double sec, Wave w) {
    const double f = MidiToHz(note);
    Buffer b = Tone(
        M, sec + 0.15,
        [=](double t) { return f * (1.0 + 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.2)); },
        w);
    Lowpass(b, M, Const(f * 5.0), 0.9);
    Shape(b, M, Adsr(0.01, 0.08, 0.7, 0.12, sec));
    return b;
}

int ChordTone(const Chord& c, int index) {
    static constexpr int kMajor[] = {0, 4, 7};
    static constexpr int kMinor[] = {0, 3, 7};
    const int octave = index / 3;
    const int degree = index % 3;
    const int step = c.minor ? kMinor[degree] : kMajor[degree];
    return c.root + 12 * octave + step;
}

Buffer Render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double bar = 4.0 * beat;
    const size_t loop = Samples(bar * song.bars, M);
    const size_t total = loop + Samples(kTail, M);
    Buffer drums(total, 0.0), bass(total, 0.0), pad(total, 0.0), lead(total, 0.0), arp(total, 0.0);
    Rng rng(song.seed);
    const int key = song.chords[0].root;

    const Buffer kick = Kick();
    for (int b = 0; b < song.bars; ++b) {
        const Chord& c = song.chords[static_cast<size_t>(b % 4)];
        const double t0 = bar * b;
        const bool fill = b % 4 == 3;
        // Drums.
        const size_t section = static_cast<size_t>(b / 4);
        if (b % 4 == 0 && song.drive > 0 && section < song.form.size() && song.form[section] >= 0) {
            Mix(drums, Crash(rng), song.drive == 2 ? 0.3 : 0.15, t0, M);
        }
        for (int s = 0; s < 16; ++s) {
            const double t = t0 + s * beat / 4.0;
            const bool onBeat = s % 4 == 0;
            if (song.drive == 2 ? onBeat : (s == 0 || s == 8 || (song.drive == 1 && s == 10))) {
                Mix(drums, kick, 1.0, t, M);
            }
            if (song.drive >= 1 && (s == 4 || s == 12 || (fill && s == 14)))
                Mix(drums, Snare(rng), 0.55, t, M);
            if (song.drive == 0 && (s == 4 || s == 12)) Mix(drums, Hat(rng, 0.05), 0.1, t, M);
            const bool hat = song.drive == 2 ? true : (s % 2 == 0);
            if (hat) Mix(drums, Hat(rng, s % 4 == 2 ? 0.03 : 0.012), onBeat ? 0.05 : 0.08, t, M);
        }
        // Bass.
        if (song.drive == 2) {
            for (int e = 0; e < 8; ++e) {
                const int n = c.root + ((e == 3 || e == 7) ? 12 : 0);
                Mix(bass, BassNote(n, beat * 0.45, song.drive), 0.6, t0 + e * beat / 2.0, M);
            }
        } else {
            Mix(bass, BassNote(c.root, beat * 1.8, song.drive), 0.7, t0, M);
            Mix(bass, BassNote(c.root + 7, beat * 0.9, song.drive), 0.5, t0 + 2.0 * beat, M);
            Mix(bass, BassNote(c.root + 12, beat * 0.9, song.drive), 0.5, t0 + 3.0 * beat, M);
        }
        // Chords.
        Mix(pad, PadChord(c, bar, song.padCutoff), 1.0, t0, M);
        // Arpeggio: chord tones up and down in eighths, plucked softly.
        if (b >= song.arpFrom) {
            static constexpr int kArp[] = {0, 1, 2, 3, 4, 3, 2, 1};
            for (int e = 0; e < 8; ++e) {
                const int note = ChordTone(c, kArp[e]) + 12;
                Buffer p = Pluck(rng, M, MidiToHz(note), beat * 1.2, 0.45);
                Shape(p, M, Perc(0.002, 0.25));
                Mix(arp, p, e % 2 == 0 ? 0.7 : 0.5, t0 + e * beat / 2.0, M);
            }
        }
    }

    // Melody: the written phrases in the song's form; a phrase heard again is doubled an octave up.
    std::vector<int> heard(song.phrases.size(), 0);
    const double leadGain = song.drive == 2 ? 0.45 : 0.6;  // a square lead needs less to carry
    for (size_t section = 0; section < song.form.size(); ++section) {
        const int which = song.form[section];
        if (which < 0 || static_cast<size_t>(which) >= song.phrases.size()) continue;
        const bool again = heard[static_cast<size_t>(which)]++ > 0;
        double t = bar * 4.0 * static_cast<double>(section);
        for (const Note& n : song.phrases[static_cast<size_t>(which)]) {
            const double len = beat * 0.5 * n.eighths;
            if (n.step != kRest) {
                const int note = key + 12 * song.leadOctave + n.step;
                Mix(lead, LeadNote(note, len * 0.92, song.leadWave), leadGain, t, M);
                if (again) {
                    Buffer p = Pluck(rng, M, MidiToHz(note + 12), len + 0.3, 0.6);
                    Shape(p, M, Perc(0.002, 0.3));
                    Mix(lead, p, 0.5 * leadGain, t, M);
                }
            }
            t += len;
        }
    }

    Echo(lead, M, beat * 0.75, 0.35, 0.45);
    Reverb(pad, M, 0.8, 0.4, 0.3);
    Reverb(lead, M, 0.7, 0.4, 0.2);
    Reverb(arp, M, 0.7, 0.4, 0.25);
    Buffer mix(total, 0.0);
    Mix(mix, drums, song.drive == 0 ? 0.6 : 0.9, 0.0, M);
    Mix(mix, bass, 1.0, 0.0, M);
    Mix(mix, pad, song.drive == 2 ? 0.7 : 0.9, 0.0, M);
    Mix(mix, lead, 1.0, 0.0, M);
    Mix(mix, arp, 1.0, 0.0, M);
    // Fold the ring-out past the end onto the start: the loop becomes a circle.
    for (size_t i = loop; i < mix.size(); ++i) mix[i - loop] += mix[i];
    mix.resize(loop);
    // A gentle top cut, run around the circle: the filter starts with the state the end leaves.
    const size_t leadIn = Samples(0.25, M);
    Buffer ring(mix.end() - static_cast<std::ptrdiff_t>(leadIn), mix.end());
    ring.insert(ring.end(), mix.begin(), mix.end());
    Lowpass(ring, M, Const(6000.0), 0.6);
    mix.assign(ring.begin() + static_cast<std::ptrdiff_t>(leadIn), ring.end());
    Saturate(mix, 1.2);
    return mix;
}

}  // namespace

std::vector<Entry> MusicEntries() {
    constexpr int _ = kRest;
    // Menu, A minor (Am F C G), calm: a singing line that asks in four bars and answers in four,
    // a higher bridge, and the answer again, ending on the chord that leads back to the start.
    const Song menu{100.0,
                    24,
                    {{{57, true}, {53, false}, {48, false}, {55, false}}},
                    0x6d656e75ull,
                    1,
                    Wave::Triangle,
                    1,
                    {{{7, 3}, {5, 1}, {3, 2}, {0, 2}, {0, 2}, {3, 2}, {8, 4},
                      {7, 3}, {3, 1}, {7, 2}, {10, 2}, {10, 2}, {7, 2}, {5, 4}},
                     {{12, 3}, {10, 1}, {7, 2}, {3, 2}, {8, 2}, {7, 2}, {3, 2}, {5, 2},
                      {7, 4}, {3, 2}, {2, 2}, {2, 6}, {_, 2}},
                     {{12, 4}, {14, 2}, {15, 2}, {15, 4}, {12, 4},
                      {10, 3}, {12, 1}, {10, 2}, {7, 2}, {5, 4}, {2, 2}, {5, 2}}},
                    {0, 1, 0, 1, 2, 1},
                    8,
                    1400.0};
    // Battle, D minor (Dm Bb C A), driving: four bars of band, a punchy riff and a soaring answer
    // twice, a lower climbing theme twice, and the answer once more. A battle lasts minutes: the
    // longer loop repeats less often.
    const Song gameplay{132.0,
                        32,
                        {{{50, true}, {46, false}, {48, false}, {45, false}}},
                        0x67616d65ull,
                        2,
                        Wave::Square,
                        1,
                        {{{12, 1}, {10, 1}, {12, 1}, {7, 2}, {5, 1}, {7, 2},
                          {5, 1}, {3, 1}, {5, 1}, {10, 2}, {8, 1}, {7, 2},
                          {7, 1}, {5, 1}, {7, 1}, {12, 2}, {10, 1}, {7, 2},
                          {7, 2}, {11, 2}, {14, 2}, {11, 2}},
                         {{15, 4}, {14, 2}, {12, 2}, {12, 3}, {10, 1}, {8, 4},
                          {7, 3}, {8, 1}, {10, 2}, {12, 2}, {14, 4}, {11, 2}, {7, 2}},
                         {{0, 2}, {3, 2}, {5, 2}, {7, 2}, {8, 3}, {7, 1}, {5, 4},
                          {7, 2}, {10, 2}, {12, 2}, {10, 2}, {7, 4}, {11, 4}}},
                        {-1, 0, 1, 0, 1, 2, 2, 1},
                        4,
                        1800.0};
    // Ending, C major (C G Am F), warm: a slow tune over plucked strings, closing on F so the loop
    // comes home to C.
    const Song ending{88.0,
                      12,
                      {{{48, false}, {43, false}, {45, true}, {41, false}}},
                      0x656e6469ull,
                      0,
                      Wave::Triangle,
                      1,
                      {{{4, 2}, {7, 2}, {12, 4}, {11, 3}, {9, 1}, {7, 4},
                        {9, 2}, {12, 2}, {16, 2}, {14, 2}, {12, 6}, {_, 2}},
                       {{16, 3}, {14, 1}, {12, 2}, {7, 2}, {14, 4}, {11, 2}, {7, 2},
                        {9, 3}, {7, 1}, {4, 2}, {9, 2}, {5, 2}, {4, 2}, {2, 4}}},
                      {0, 1, 0},
                      0,
                      1200.0};
    std::vector<Entry> e;
    e.push_back({"Audios/Musics/bg_menu", Kind::Music, M, [menu](Rng&) { return Render(menu); }});
    e.push_back({"Audios/Musics/bg_gameplay", Kind::Music, M, [gameplay](Rng&) { return Render(gameplay); }});
    e.push_back({"Audios/Musics/bg_ending", Kind::Music, M, [ending](Rng&) { return Render(ending); }});
    return e;
}

}  // namespace sfx
