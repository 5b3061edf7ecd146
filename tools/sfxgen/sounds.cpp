// Recipes of the effects: interface sounds, unit shots, enemy sounds, skills and notifications.
#include <cmath>
#include <string>

#include "tools/sfxgen/catalogue.hpp"

namespace sfx {
namespace {

constexpr double R = kSoundRate;

Curve Const(double v) {
    return [v](double) { return v; };
}

Buffer Osc(Wave w, const Curve& f, double sec, double phase = 0.0) {
    return Tone(R, sec, f, w, phase);
}

Buffer Env(Buffer b, const Curve& c) {
    Shape(b, R, c);
    return b;
}

// Inharmonic partials of a small bell or glass.
Buffer Bell(double f, double sec, double decay, double bright = 1.0) {
    static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93};
    static constexpr double kAmps[] = {1.0, 0.55, 0.30, 0.16};
    Buffer out(Samples(sec, R), 0.0);
    for (int i = 0; i < 4; ++i) {
        const double amp = kAmps[i] * (i == 0 ? 1.0 : bright);
        Mix(out, Env(Osc(Wave::Sine, Const(f * kRatios[i]), sec), Perc(0.001, decay / (1.0 + i))), amp);
    }
    return out;
}

// A chiptune-like blip: one tone with a quick decay.
Buffer Blip(Wave w, double f, double sec, double decay) {
    return Env(Osc(w, Const(f), sec), Perc(0.002, decay));
}

Buffer FilteredNoise(Rng& rng, double sec, const Curve& cutoff, int mode, double q, const Curve& env) {
    Buffer n = Noise(rng, R, sec);
    if (mode == 0) Lowpass(n, R, cutoff, q);
    if (mode == 1) Bandpass(n, R, cutoff, q);
    if (mode == 2) Highpass(n, R, cutoff, q);
    Shape(n, R, env);
    return n;
}

// Deep blast: a falling sub tone under low-passed noise whose brightness dies away.
Buffer Blast(Rng& rng, double sec, double size) {
    Buffer out = FilteredNoise(
        rng, sec, [=](double t) { return 200.0 + 5000.0 * std::exp(-t / (0.08 * size)); }, 0, 0.8,
        Perc(0.003, 0.25 * size));
    Mix(out, Env(Osc(Wave::Sine, Ramp(110.0, 32.0, 0.6 * size, true), sec), Perc(0.002, 0.22 * size)), 1.4);
    Buffer rumble = FilteredNoise(rng, sec, Const(120.0), 0, 0.7, Perc(0.05, 0.4 * size));
    Mix(out, rumble, 1.2);
    Saturate(out, 1.8);
    return out;
}

// Undead groan: a buzzing low voice through two vowel formants, wavering and falling.
Buffer Groan(Rng& rng, double base, double sec, double fall, double f1, double f2, double drive) {
    Buffer wobble = SmoothNoise(rng, R, sec, 9.0);
    const double vib = rng.Range(4.5, 6.5);
    Buffer voice = Osc(
        Wave::Saw,
        [&](double t) {
            const size_t i = std::min(wobble.size() - 1, Samples(t, R));
            return base * std::pow(fall, t / sec) *
                   (1.0 + 0.03 * std::sin(2 * kPi * vib * t) + 0.05 * wobble[i]);
        },
        sec);
    Buffer a = voice, b = voice;
    Bandpass(a, R, Const(f1), 5.0);
    Bandpass(b, R, Ramp(f2, f2 * 0.8, sec), 6.0);
    Buffer out;
    Mix(out, a, 1.0);
    Mix(out, b, 0.6);
    Mix(out, FilteredNoise(rng, sec, Const(f1 * 1.5), 1, 1.0, Const(1.0)), 0.08);
    Shape(out, R, Adsr(0.06, 0.2, 0.7, sec * 0.45, sec * 0.5));
    Saturate(out, drive);
    return out;
}

// A short swish of air: band-passed noise whose centre moves from lo to hi.
Buffer Whoosh(Rng& rng, double sec, double lo, double hi, double q) {
    return FilteredNoise(rng, sec, Ramp(lo, hi, sec, true), 1, q,
                         [=](double t) { return std::sin(kPi * std::clamp(t / sec, 0.0, 1.0)); });
}

// Notes one after the other, each a tone with a bell-like decay.
Buffer Arpeggio(std::initializer_list<double> notes, double step, double noteSec, Wave w, double decay) {
    Buffer out;
    double at = 0.0;
    for (const double n : notes) {
        Buffer tone = Blip(w, MidiToHz(n), noteSec, decay);
        Mix(tone, Blip(Wave::Sine, MidiToHz(n + 12), noteSec, decay * 0.6), 0.3);
        Mix(out, tone, 1.0, at);
        at += step;
    }
    return out;
}

Buffer Brass(double note, double sec, double bright) {
    const double f = MidiToHz(note);
    Buffer a = Osc(
        Wave::Saw, [=](double t) { return f * (1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t)); }, sec);
    Mix(a, Osc(Wave::Saw, Const(f * 1.005), sec), 0.7);
    Lowpass(
        a, R, [=](double t) { return f * (2.0 + bright * std::min(1.0, t / 0.05)); }, 1.2);
    Shape(a, R, Adsr(0.03, 0.1, 0.8, 0.15, sec - 0.15));
    return a;
}

// ---- interface ---------------------------------------------------------------------------------

Buffer Click(Rng& rng) {
    // A soft wooden "tock": a bright tick on a short hollow body, so it reads at phone volume.
    Buffer out = Blip(Wave::Sine, 1800.0, 0.06, 0.01);
    Mix(out, FilteredNoise(rng, 0.01, Const(4000.0), 1, 1.5, Perc(0.0005, 0.002)), 0.6);
    Mix(out, Blip(Wave::Triangle, 900.0, 0.08, 0.022), 0.6);
    Mix(out, Blip(Wave::Sine, 1350.0, 0.08, 0.03), 0.35, 0.004);
    return out;
}

Buffer ShowHideDialog(Rng& rng) {
    Buffer out = Whoosh(rng, 0.22, 500.0, 3500.0, 1.5);
    Mix(out, Env(Osc(Wave::Sine, Ramp(600.0, 1100.0, 0.2, true), 0.2), Perc(0.01, 0.06)), 0.25);
    return out;
}

Buffer Transition(Rng& rng) {
    // Heavy doors rolling for 0.6 s and meeting with a metallic clank just before the end. The game
    // plays it as the doors close and again as they open, and cuts every effect when they stop,
    // so the clank must land before 0.6 s.
    constexpr double kMove = 0.6, kClank = 0.5;
    Buffer out = FilteredNoise(rng, kMove, Ramp(250.0, 800.0, kClank), 1, 1.2,
                               [=](double t) { return 0.25 + 0.75 * std::min(1.0, t / kClank); });
    for (double at = 0.02; at < kClank; at += 0.07) {  // the rollers knocking over the rail joints
        Mix(out, FilteredNoise(rng, 0.03, Const(1400.0), 1, 3.0, Perc(0.0005, 0.006)), 0.25 + 0.4 * at, at);
    }
    Buffer clank = Bell(180.0, 0.5, 0.16, 0.7);
    Mix(clank, Env(Osc(Wave::Sine, Ramp(90.0, 45.0, 0.2, true), 0.4), Perc(0.002, 0.09)), 1.4);
    Mix(clank, FilteredNoise(rng, 0.2, Const(2500.0), 0, 0.8, Perc(0.001, 0.03)), 0.8);
    Mix(out, clank, 1.0, kClank);
    Pad(out, R, 0.2);
    Reverb(out, R, 0.6, 0.4, 0.15);
    return out;
}

Buffer ShowLevelTitle(Rng& rng) {
    Buffer out = Whoosh(rng, 0.45, 250.0, 4000.0, 2.0);
    Mix(out, Env(Osc(Wave::Triangle, Ramp(300.0, 1200.0, 0.4, true), 0.45), Adsr(0.05, 0.1, 0.6, 0.2, 0.25)),
        0.35);
    Pad(out, R, 0.2);
    Reverb(out, R, 0.75, 0.3, 0.3);
    return out;
}

Buffer Ready(Rng&) {
    // Two horn calls, each struck with a timpani.
    Buffer out;
    Mix(out, Brass(67, 0.25, 3.0), 0.8);
    Mix(out, Brass(72, 0.4, 3.0), 0.8, 0.22);
    for (const double at : {0.0, 0.22}) {
        Mix(out, Env(Osc(Wave::Sine, Ramp(110.0, 75.0, 0.2, true), 0.4), Perc(0.002, 0.12)), 1.2, at);
    }
    Pad(out, R, 0.3);
    Reverb(out, R, 0.7, 0.4, 0.25);
    return out;
}

Buffer Go(Rng& rng) {
    Buffer out;
    for (const double n : {72.0, 76.0, 79.0, 84.0}) Mix(out, Brass(n, 0.45, 6.0), 0.5);
    Mix(out, Env(Osc(Wave::Sine, Ramp(160.0, 50.0, 0.2, true), 0.3), Perc(0.002, 0.08)), 1.2);
    Mix(out, FilteredNoise(rng, 0.15, Const(6000.0), 2, 0.7, Perc(0.001, 0.04)), 0.3);
    Pad(out, R, 0.3);
    Reverb(out, R, 0.72, 0.35, 0.25);
    return out;
}

Buffer GetGold(Rng&) {
    Buffer out = Blip(Wave::Square, MidiToHz(83), 0.08, 0.05);
    Mix(out, Blip(Wave::Square, MidiToHz(88), 0.3, 0.09), 1.0, 0.07);
    Mix(out, Bell(MidiToHz(100), 0.3, 0.08), 0.25, 0.07);
    Lowpass(out, R, Const(7000.0));
    return out;
}

Buffer GetReward(Rng&) {
    Buffer out = Arpeggio({72, 76, 79, 84, 88}, 0.07, 0.5, Wave::Triangle, 0.15);
    Mix(out, Bell(MidiToHz(96), 0.6, 0.2), 0.3, 0.28);
    Pad(out, R, 0.4);
    Reverb(out, R, 0.75, 0.3, 0.3);
    return out;
}

Buffer Buy(Rng& rng) {
    // Register: a mechanical clack, a bright bell ding and a jingle of coins.
    Buffer out = FilteredNoise(rng, 0.05, Const(2000.0), 1, 2.0, Perc(0.001, 0.01));
    Mix(out, Bell(MidiToHz(91), 0.5, 0.25), 0.8, 0.04);
    Mix(out, Bell(MidiToHz(96), 0.4, 0.2), 0.5, 0.1);
    for (int i = 0; i < 5; ++i) {
        Mix(out, Bell(rng.Range(3500.0, 6000.0), 0.1, 0.02, 0.5), 0.25, 0.12 + 0.035 * i);
    }
    return out;
}

Buffer UnlockUnit(Rng& rng) {
    Buffer out;
    const double notes[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i) Mix(out, Brass(notes[i], 0.3, 4.0), 0.5, 0.06 * i);
    for (const double n : {72.0, 76.0, 79.0}) Mix(out, Brass(n, 0.9, 3.0), 0.45, 0.45);
    for (int i = 0; i < 8; ++i) Mix(out, Bell(rng.Range(2500.0, 5000.0), 0.3, 0.08), 0.12, 0.45 + 0.06 * i);
    Pad(out, R, 0.5);
    Reverb(out, R, 0.8, 0.3, 0.3);
    return out;
}

Buffer SpecialDialog(Rng& rng) {
    // A shimmer of glass bells gliding up, over a soft pad.
    Buffer out;
    for (int i = 0; i < 12; ++i) {
        Mix(out, Bell(MidiToHz(76 + 2 * i) * rng.Range(0.995, 1.005), 0.4, 0.12), 0.35, 0.045 * i);
    }
    Buffer pad = Osc(Wave::Triangle, Const(MidiToHz(64)), 0.9);
    Mix(pad, Osc(Wave::Triangle, Const(MidiToHz(71)), 0.9), 0.8);
    Shape(pad, R, Adsr(0.2, 0.2, 0.7, 0.3, 0.6));
    Mix(out, pad, 0.25);
    Pad(out, R, 0.5);
    Reverb(out, R, 0.82, 0.25, 0.35);
    return out;
}

Buffer LevelUp(Rng&) {
    Buffer out = Arpeggio({60, 62, 64, 65, 67, 69, 71, 72}, 0.05, 0.2, Wave::Square, 0.06);
    Lowpass(out, R, Const(5000.0));
    for (const double n : {72.0, 76.0, 79.0, 84.0}) Mix(out, Brass(n, 0.7, 5.0), 0.4, 0.42);
    Pad(out, R, 0.5);
    Reverb(out, R, 0.78, 0.3, 0.3);
    return out;
}

Buffer ShowStar(Rng& rng) {
    Buffer out = Bell(MidiToHz(93), 0.5, 0.18);
    Mix(out, Bell(MidiToHz(100), 0.4, 0.12), 0.5, 0.03);
    Mix(out, Env(Osc(Wave::Sine, Ramp(1500.0, 4500.0, 0.12, true), 0.15), Perc(0.005, 0.04)), 0.3);
    Mix(out, FilteredNoise(rng, 0.3, Const(9000.0), 2, 0.7, Perc(0.005, 0.05)), 0.1);
    Pad(out, R, 0.4);
    Reverb(out, R, 0.8, 0.2, 0.35);
    return out;
}

Buffer Victory(Rng& rng) {
    // Fanfare: G G G C — E . G C' with a drum roll under it.
    struct N {
        double note, at, len;
    };
    const N tune[] = {{67, 0.0, 0.14}, {67, 0.15, 0.14}, {67, 0.3, 0.14}, {72, 0.45, 0.45},
                      {76, 0.95, 0.2}, {79, 1.2, 0.2},   {84, 1.45, 1.0}};
    Buffer out;
    for (const N& n : tune) {
        Mix(out, Brass(n.note, n.len + 0.1, 5.0), 0.6, n.at);
        Mix(out, Brass(n.note - 12, n.len + 0.1, 3.0), 0.3, n.at);
    }
    for (const double n : {60.0, 64.0, 67.0}) Mix(out, Brass(n, 1.0, 2.0), 0.3, 1.45);
    for (int i = 0; i < 10; ++i) {
        Mix(out, FilteredNoise(rng, 0.1, Const(1800.0), 1, 0.8, Perc(0.001, 0.03)), 0.15 + 0.03 * i,
            0.95 + 0.05 * i);
    }
    Mix(out, Env(Osc(Wave::Sine, Ramp(120.0, 50.0, 0.3, true), 0.6), Perc(0.002, 0.2)), 0.8, 1.45);
    Pad(out, R, 0.6);
    Reverb(out, R, 0.8, 0.3, 0.3);
    return out;
}

Buffer Defeat(Rng&) {
    // Four sagging notes down a minor line, the last one drooping further.
    const double notes[] = {67, 66, 65, 64};
    Buffer out;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double len = last ? 1.1 : 0.38;
        const double f = MidiToHz(notes[i] - 12);
        Buffer v = Osc(
            Wave::Saw,
            [=](double t) {
                const double droop = last ? std::pow(0.94, t) : 1.0;
                return f * droop * (1.0 + (last ? 0.012 : 0.004) * std::sin(2 * kPi * 5.0 * t));
            },
            len);
        Lowpass(v, R, Const(f * 4.0), 1.5);
        Shape(v, R, Adsr(0.04, 0.1, 0.8, 0.2, len - 0.2));
        Mix(out, v, 1.0, 0.4 * i);
    }
    Pad(out, R, 0.5);
    Reverb(out, R, 0.75, 0.4, 0.25);
    return out;
}

// ---- units and battle --------------------------------------------------------------------------

Buffer UnitSet(Rng& rng, double pitch, bool metal) {
    Buffer out = Env(Osc(Wave::Sine, Ramp(220.0 * pitch, 70.0 * pitch, 0.08, true), 0.2), Perc(0.001, 0.05));
    Mix(out, FilteredNoise(rng, 0.08, Const(1200.0 * pitch), 1, 1.2, Perc(0.001, 0.015)), 0.7);
    if (metal) {
        Mix(out, Bell(900.0 * pitch, 0.25, 0.06, 0.6), 0.25, 0.01);
    } else {
        Mix(out, Blip(Wave::Triangle, 520.0 * pitch, 0.1, 0.02), 0.4);
    }
    return out;
}

Buffer UnitReload(Rng& rng) {
    Buffer out;
    for (const double at : {0.0, 0.16}) {
        Mix(out, FilteredNoise(rng, 0.04, Const(3000.0), 1, 3.0, Perc(0.0005, 0.006)), 1.0, at);
        Mix(out, Bell(1400.0 + 900.0 * at, 0.12, 0.03, 0.5), 0.3, at);
    }
    Mix(out, Whoosh(rng, 0.1, 1500.0, 600.0, 2.0), 0.3, 0.04);
    return out;
}

Buffer UnitDead(Rng& rng) {
    Buffer out;
    Buffer voice = Osc(Wave::Saw, Ramp(260.0, 110.0, 0.5, true), 0.55);
    Bandpass(voice, R, Ramp(900.0, 400.0, 0.5), 3.0);
    Shape(voice, R, Adsr(0.01, 0.1, 0.7, 0.2, 0.35));
    Mix(out, voice, 0.8);
    Mix(out, Blast(rng, 0.4, 0.5), 0.5, 0.35);
    Pad(out, R, 0.2);
    Reverb(out, R, 0.6, 0.5, 0.15);
    return out;
}

Buffer Freeze(Rng& rng) {
    // Crackling ice forming around glassy tones.
    Buffer out;
    for (int i = 0; i < 14; ++i) {
        Mix(out, FilteredNoise(rng, 0.03, Const(rng.Range(4000.0, 9000.0)), 1, 4.0, Perc(0.0005, 0.004)),
            rng.Range(0.3, 0.8), 0.04 * i + rng.Range(0.0, 0.03));
    }
    for (const double f : {2093.0, 2637.0, 3136.0}) Mix(out, Bell(f, 0.7, 0.2), 0.2, 0.05);
    Mix(out, Whoosh(rng, 0.5, 6000.0, 2000.0, 1.0), 0.3);
    Pad(out, R, 0.3);
    Reverb(out, R, 0.7, 0.2, 0.3);
    return out;
}

Buffer ZombieDead(Rng& rng, int which) {
    static constexpr double kBase[] = {95.0, 120.0, 78.0};
    static constexpr double kLen[] = {0.8, 0.65, 1.0};
    static constexpr double kF1[] = {620.0, 480.0, 720.0};
    static constexpr double kF2[] = {1150.0, 900.0, 1300.0};
    static constexpr double kDrive[] = {1.6, 1.1, 1.6};  // the short one is the densest: less grit
    Buffer out = Groan(rng, kBase[which], kLen[which], 0.55 + 0.1 * which, kF1[which], kF2[which], kDrive[which]);
    // A thud as the body falls.
    Mix(out, Env(Osc(Wave::Sine, Ramp(120.0, 45.0, 0.15, true), 0.25), Perc(0.002, 0.07)), 0.6,
        kLen[which] * 0.7);
    return out;
}

Buffer Explosion(Rng& rng) {
    Buffer out = Blast(rng, 1.2, 1.0);
    Pad(out, R, 0.4);
    Reverb(out, R, 0.7, 0.5, 0.2);
    return out;
}

Buffer CountdownBomb(Rng& rng) {
    // Hissing fuse with quickening ticks.
    Buffer out = FilteredNoise(rng, 0.8, Const(5000.0), 2, 0.8, Adsr(0.02, 0.1, 0.6, 0.1, 0.7));
    Scale(out, 0.3);
    for (const double at : {0.0, 0.3, 0.5, 0.62, 0.72})
        Mix(out, Blip(Wave::Square, 1600.0, 0.05, 0.012), 0.6, at);
    return out;
}

Buffer Enemy08Attack(Rng& rng) {
    // A heavy arm swing and a rock leaving it.
    Buffer out = Whoosh(rng, 0.3, 200.0, 900.0, 1.2);
    Mix(out, FilteredNoise(rng, 0.06, Const(700.0), 1, 1.5, Perc(0.001, 0.015)), 0.6, 0.02);
    Mix(out, Env(Osc(Wave::Sine, Ramp(160.0, 90.0, 0.1, true), 0.12), Perc(0.002, 0.04)), 0.5, 0.02);
    return out;
}

Buffer Enemy09Attack(Rng& rng) {
    // Poison cloud bursting open: a wet gurgle of bubbles and a rising hiss.
    Buffer out = FilteredNoise(rng, 0.9, Ramp(800.0, 2500.0, 0.9), 1, 1.0, Adsr(0.05, 0.2, 0.6, 0.4, 0.5));
    Scale(out, 0.6);
    for (int i = 0; i < 18; ++i) {
        const double f = rng.Range(250.0, 600.0);
        Mix(out, Env(Osc(Wave::Sine, Ramp(f, f * 2.2, 0.05, true), 0.06), Perc(0.002, 0.02)), 0.5,
            rng.Range(0.0, 0.7));
    }
    Buffer pop = Env(Osc(Wave::Sine, Ramp(300.0, 80.0, 0.12, true), 0.2), Perc(0.002, 0.06));
    Mix(out, pop, 0.8);
    return out;
}

Buffer AirStrikePlane(Rng& rng) {
    // A propeller plane that appears overhead where the strike was dropped and flies off to the
    // right: loud at once, its engine note falling as it leaves, gone after about two seconds.
    const double sec = 2.2;
    auto pitch = [=](double t) { return 1.0 + 0.1 * std::tanh((0.6 - t) * 3.0); };
    Buffer engine = Osc(
        Wave::Saw, [&](double t) { return 95.0 * pitch(t); }, sec);
    Mix(engine,
        Osc(
            Wave::Pulse25, [&](double t) { return 190.5 * pitch(t); }, sec),
        0.5);
    Buffer prop = Osc(
        Wave::Sine, [&](double t) { return 28.0 * pitch(t); }, sec);
    for (size_t i = 0; i < engine.size(); ++i) engine[i] *= 0.7 + 0.3 * prop[i];
    Lowpass(
        engine, R, [](double t) { return 700.0 + 2500.0 * std::exp(-std::pow((t - 0.4) / 0.5, 2.0)); }, 1.0);
    Buffer air = FilteredNoise(rng, sec, Const(1500.0), 1, 0.8, Const(1.0));
    Mix(engine, air, 0.3);
    Shape(engine, R, [=](double t) {
        const double in = std::min(1.0, t / 0.12);
        const double out = t < 0.5 ? 1.0 : std::exp(-std::pow((t - 0.5) / 0.7, 2.0));
        return in * out;
    });
    return engine;
}

// ---- unit shots ----------------------------------------------------------------------------------

Buffer Shot01(Rng& rng, bool up) {
    // Mage: a humming orb launched with a rising wobble and a sparkle.
    Buffer out = Osc(
        Wave::Sine,
        [=](double t) {
            return (up ? 520.0 : 440.0) * (1.0 + 0.8 * t) * (1.0 + 0.05 * std::sin(2 * kPi * 18 * t));
        },
        0.4);
    Mix(out,
        Osc(
            Wave::Triangle, [=](double t) { return (up ? 1040.0 : 880.0) * (1.0 + 0.8 * t); }, 0.4),
        0.3);
    Shape(out, R, Adsr(0.01, 0.05, 0.6, 0.25, 0.12));
    Mix(out, Whoosh(rng, 0.3, 1500.0, 5000.0, 2.0), 0.3);
    if (up) Mix(out, Bell(MidiToHz(96), 0.3, 0.1), 0.2, 0.02);
    Pad(out, R, 0.2);
    Reverb(out, R, 0.7, 0.3, 0.25);
    return out;
}

Buffer Shot02(Rng& rng, bool up) {
    // Blacksmith: hammer on anvil, then the ground shock rolling out.
    Buffer out = Bell(up ? 620.0 : 540.0, 0.5, 0.12, 0.9);
    Mix(out, FilteredNoise(rng, 0.05, Const(3500.0), 1, 1.0, Perc(0.0005, 0.008)), 0.9);
    Mix(out, Env(Osc(Wave::Sine, Ramp(120.0, 40.0, 0.3, true), 0.5), Perc(0.003, 0.14)), 1.3, 0.01);
    Mix(out, FilteredNoise(rng, 0.5, Ramp(900.0, 150.0, 0.5), 0, 0.9, Perc(0.02, 0.15)), 0.8, 0.02);
    Saturate(out, up ? 2.2 : 1.5);
    return out;
}

Buffer Shot03(Rng& rng, bool up) {
    // Ranger: bowstring twang and the arrow hissing away.
    Buffer out = Pluck(rng, R, up ? 196.0 : 165.0, 0.35, 0.3);
    Shape(out, R, Perc(0.001, 0.09));
    Mix(out, Whoosh(rng, 0.22, 3000.0, 1200.0, up ? 4.0 : 2.5), up ? 0.8 : 0.5, 0.02);
    return out;
}

Buffer Shot04(Rng& rng, bool up) {
    // Rogue: a fan of knives, several quick metallic swishes.
    Buffer out;
    const int count = up ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        Mix(out, Whoosh(rng, 0.09, 6000.0, 2500.0, 3.0), 0.7, 0.03 * i);
        Mix(out, Bell(rng.Range(3200.0, 4200.0), 0.08, 0.02, 0.4), 0.15, 0.03 * i);
    }
    return out;
}

Buffer Shot05(Rng& rng, bool up) {
    // Boomer: the hollow pop of a grenade leaving a launcher tube.
    Buffer out = Env(Osc(Wave::Sine, Ramp(up ? 340.0 : 280.0, 90.0, 0.06, true), 0.2), Perc(0.001, 0.04));
    Mix(out, FilteredNoise(rng, 0.08, Const(900.0), 1, 2.5, Perc(0.001, 0.015)), 0.8);
    Mix(out, Whoosh(rng, 0.25, 800.0, 400.0, 1.5), 0.3, 0.03);
    return out;
}

Buffer Shot06(Rng& rng, bool up) {
    // Fire: a roaring flame puff (two when upgraded).
    Buffer out;
    for (int i = 0; i < (up ? 2 : 1); ++i) {
        Buffer roar =
            FilteredNoise(rng, 0.45, Ramp(2500.0, 700.0, 0.45), 0, 1.5, Adsr(0.03, 0.1, 0.6, 0.2, 0.2));
        Buffer crackle = SmoothNoise(rng, R, 0.45, 60.0);
        for (size_t k = 0; k < roar.size(); ++k) roar[k] *= 0.75 + 0.25 * crackle[k];
        Mix(out, roar, 1.0, 0.12 * i);
    }
    Saturate(out, 1.5);
    return out;
}

Buffer Shot07(Rng& rng, bool up) {
    // Ice: a crystal shard, a cold "ting" and a brittle crack.
    Buffer out = Bell(up ? 2600.0 : 2200.0, 0.35, 0.12);
    Mix(out, Bell(up ? 3500.0 : 3300.0, 0.25, 0.07), 0.5, 0.01);
    Mix(out, FilteredNoise(rng, 0.04, Const(7000.0), 2, 1.0, Perc(0.0005, 0.006)), 0.7);
    Mix(out, Whoosh(rng, 0.2, 5000.0, 2500.0, 3.0), 0.3);
    return out;
}

Buffer Shot08(Rng& rng, bool up) {
    // Lightning: a sharp crack, then an electric buzz jumping between pitches.
    const double sec = up ? 0.35 : 0.25;
    Buffer steps = SmoothNoise(rng, R, sec, 80.0);
    Buffer out = Osc(
        Wave::Square,
        [&](double t) { return 180.0 + 900.0 * std::fabs(steps[std::min(steps.size() - 1, Samples(t, R))]); },
        sec);
    Mix(out, FilteredNoise(rng, sec, Const(5000.0), 2, 0.8, Const(1.0)), 0.6);
    Shape(out, R, Perc(0.004, sec * 0.3));
    Saturate(out, 1.4);
    Scale(out, 0.4);
    Mix(out, FilteredNoise(rng, 0.02, Const(3000.0), 2, 0.7, Perc(0.0003, 0.003)), 1.0);
    return out;
}

Buffer Shot09(Rng& rng, bool up) {
    // Flame: a fire bomb swung and flung, bursting into a crackle.
    Buffer out = Whoosh(rng, 0.25, 300.0, 1200.0, 1.5);
    Buffer burst = FilteredNoise(rng, 0.3, Ramp(3000.0, 800.0, 0.3), 0, 1.0, Perc(0.005, 0.08));
    Mix(out, burst, up ? 1.0 : 0.8, 0.12);
    for (int i = 0; i < (up ? 10 : 6); ++i) {
        Mix(out, FilteredNoise(rng, 0.01, Const(rng.Range(2000.0, 6000.0)), 1, 3.0, Perc(0.0005, 0.002)), 0.6,
            0.15 + rng.Range(0.0, 0.25));
    }
    return out;
}

Buffer Shot10(Rng& rng, bool up) {
    // Ninja: shuriken spinning away, quick high whistles.
    Buffer out;
    for (int i = 0; i < (up ? 4 : 3); ++i) {
        const double f = 2400.0 + 300.0 * i;
        Buffer w = Osc(
            Wave::Sine, [=](double t) { return f * (1.0 + 0.06 * std::sin(2 * kPi * 40.0 * t)); }, 0.14);
        Shape(w, R, Perc(0.005, 0.04));
        Mix(w, Whoosh(rng, 0.12, 5000.0, 3000.0, 4.0), 0.4);
        Mix(out, w, 0.7, 0.045 * i);
    }
    return out;
}

Buffer Shot11(Rng& rng, bool up) {
    // Samurai: a sword slash through the air and a ringing blade.
    Buffer out = Whoosh(rng, 0.2, 7000.0, 1200.0, 3.0);
    Mix(out, Bell(up ? 1900.0 : 1700.0, 0.35, 0.1, 0.8), 0.25, 0.05);
    Mix(out, FilteredNoise(rng, 0.05, Const(4000.0), 2, 1.0, Perc(0.001, 0.01)), 0.5, 0.07);
    return out;
}

Buffer Shot12(Rng& rng, bool up) {
    // Dark: a shadow bolt, detuned low voices sinking under a hiss.
    Buffer out;
    for (const double d : {1.0, 1.013, 0.988}) {
        Mix(out,
            Osc(
                Wave::Saw, [=](double t) { return (up ? 180.0 : 150.0) * d * std::pow(0.5, t / 0.5); }, 0.5),
            0.4);
    }
    Lowpass(out, R, Ramp(2500.0, 400.0, 0.5), 3.0);
    Mix(out, Whoosh(rng, 0.4, 2500.0, 600.0, 1.2), 0.4);
    Shape(out, R, Adsr(0.01, 0.1, 0.7, 0.25, 0.2));
    Pad(out, R, 0.2);
    Reverb(out, R, 0.7, 0.5, 0.25);
    return out;
}

Buffer Shot13(Rng& rng, bool up) {
    // Elite: a rifle crack with its short echo off the street.
    Buffer out = FilteredNoise(rng, 0.2, Ramp(8000.0, 1500.0, 0.05), 0, 0.8, Perc(0.0005, 0.025));
    Mix(out, Env(Osc(Wave::Sine, Ramp(180.0, 60.0, 0.08, true), 0.15), Perc(0.001, 0.04)), 1.2);
    Saturate(out, up ? 3.0 : 2.2);
    Pad(out, R, 0.3);
    Echo(out, R, 0.09, 0.3, 0.5);
    return out;
}

Buffer Shot14(Rng& rng, bool up) {
    // Light: a shimmering ray, a bright rising chord.
    Buffer out;
    for (const double n : {84.0, 88.0, 91.0, up ? 96.0 : 95.0}) {
        const double f = MidiToHz(n);
        Mix(out,
            Osc(
                Wave::Triangle, [=](double t) { return f * (1.0 + 0.15 * std::min(1.0, t / 0.1)); }, 0.5),
            0.3);
    }
    Shape(out, R, Adsr(0.02, 0.1, 0.6, 0.25, 0.2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.8 + 0.2 * std::sin(2 * kPi * 30.0 * static_cast<double>(i) / R);
    Mix(out, Whoosh(rng, 0.3, 3000.0, 9000.0, 2.0), 0.3);
    Pad(out, R, 0.3);
    Reverb(out, R, 0.75, 0.2, 0.3);
    return out;
}

// ---- sounds named by templates -------------------------------------------------------------------

// The jammer's hum: one second of loop plus the 0.1 s the generator crossfades into the start.
Buffer JammerLoop(Rng&) {
    const double sec = 1.0 + kLoopCrossfade;
    Buffer out = Osc(Wave::Saw, Const(120.0), sec);
    Mix(out, Osc(Wave::Square, Const(240.0), sec), 0.3);
    Lowpass(out, R, Const(900.0), 2.0);
    Shape(out, R, [](double t) { return 0.7 + 0.3 * std::sin(2 * kPi * 8.0 * t); });
    Buffer beeps = Osc(Wave::Sine, Const(1800.0), sec);
    Shape(beeps, R, [](double t) {
        const double u = std::fmod(t, 0.25);
        return u < 0.06 ? std::sin(kPi * u / 0.06) : 0.0;
    });
    Mix(out, beeps, 0.35);
    return out;
}

// Hold-to-upgrade: a half-second charging pulse (plus the crossfade).
Buffer UpgradeHold(Rng&) {
    const double sec = 0.5 + kLoopCrossfade;
    Buffer out = Osc(Wave::Triangle, Const(440.0), sec);
    Mix(out, Osc(Wave::Triangle, Const(660.0), sec), 0.6);
    Mix(out, Osc(Wave::Sine, Const(880.0), sec), 0.4);
    Shape(out, R, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 6.0 * t); });
    return out;
}

Buffer BulletHit(Rng& rng) {
    Buffer out = FilteredNoise(rng, 0.12, Ramp(3000.0, 600.0, 0.1), 0, 1.0, Perc(0.001, 0.025));
    Mix(out, Env(Osc(Wave::Sine, Ramp(200.0, 70.0, 0.08, true), 0.12), Perc(0.001, 0.03)), 0.9);
    return out;
}

Buffer Notification(Rng&, bool reward) {
    Buffer out = reward ? Arpeggio({79, 84, 88, 91}, 0.09, 0.6, Wave::Triangle, 0.2)
                        : Arpeggio({72, 79, 84}, 0.14, 0.7, Wave::Sine, 0.25);
    Mix(out, Bell(MidiToHz(reward ? 103 : 96), 0.8, 0.25), 0.25, reward ? 0.3 : 0.28);
    Pad(out, R, 0.5);
    Reverb(out, R, 0.78, 0.3, 0.3);
    return out;
}

using ShotFn = Buffer (*)(Rng&, bool);

// Every upgraded shot carries the same mark on top of its own changes: a bright rising sting and
// a short doubling echo, so a player hears the upgrade whatever the unit.
Buffer PoweredUp(Rng& rng, Buffer shot) {
    Buffer sting = Osc(Wave::Triangle, Ramp(1200.0, 2600.0, 0.12, true), 0.16);
    Shape(sting, R, Perc(0.004, 0.05));
    Mix(sting, Whoosh(rng, 0.12, 4000.0, 9000.0, 2.0), 0.5);
    Mix(shot, sting, 0.35 * Peak(shot));
    Pad(shot, R, 0.1);
    Echo(shot, R, 0.055, 0.35, 0.5);
    return shot;
}
constexpr ShotFn kShots[14] = {Shot01, Shot02, Shot03, Shot04, Shot05, Shot06, Shot07,
                               Shot08, Shot09, Shot10, Shot11, Shot12, Shot13, Shot14};

}  // namespace

std::vector<Entry> SoundEntries() {
    std::vector<Entry> e;
    auto add = [&e](std::string path, Kind kind, std::function<Buffer(Rng&)> make) {
        e.push_back({std::move(path), kind, R, std::move(make)});
    };
    const std::string s = "Audios/Sounds/";
    add(s + "snd_click", Kind::Sound, Click);
    add(s + "snd_showHideDialog", Kind::Sound, ShowHideDialog);
    add(s + "snd_transition", Kind::Sound, Transition);
    add(s + "snd_showLevelTitle", Kind::Sound, ShowLevelTitle);
    add(s + "snd_ready", Kind::Sound, Ready);
    add(s + "snd_go", Kind::Sound, Go);
    add(s + "snd_getGold", Kind::Sound, GetGold);
    add(s + "snd_getReward", Kind::Sound, GetReward);
    add(s + "snd_buy", Kind::Sound, Buy);
    add(s + "snd_unlockUnit", Kind::Sound, UnlockUnit);
    add(s + "snd_specialDialog", Kind::Sound, SpecialDialog);
    add(s + "snd_levelUp", Kind::Sound, LevelUp);
    add(s + "snd_showStar", Kind::Sound, ShowStar);
    add(s + "snd_victory_2", Kind::Sound, Victory);
    add(s + "snd_defeat", Kind::Sound, Defeat);
    add(s + "snd_unitSet1", Kind::Sound, [](Rng& r) { return UnitSet(r, 1.0, false); });
    add(s + "snd_unitSet2", Kind::Sound, [](Rng& r) { return UnitSet(r, 1.25, true); });
    add(s + "snd_unitReload", Kind::Sound, UnitReload);
    add(s + "snd_unitDead", Kind::Sound, UnitDead);
    add(s + "snd_freeze", Kind::Sound, Freeze);
    for (int i = 0; i < 3; ++i) {
        add(s + "snd_zombieDead" + std::to_string(i + 1), Kind::Sound,
            [i](Rng& r) { return ZombieDead(r, i); });
    }
    add(s + "snd_explosion", Kind::Sound, Explosion);
    add(s + "snd_countdownBomb", Kind::Sound, CountdownBomb);
    add(s + "snd_enemy08_attack", Kind::Sound, Enemy08Attack);
    add(s + "snd_enemy09_attack", Kind::Sound, Enemy09Attack);
    // The air strike plays its airplane by this name directly, outside "UnitShoots/".
    add(s + "snd_unitShoot_06", Kind::Sound, AirStrikePlane);
    for (int i = 0; i < 14; ++i) {
        const std::string id = (i < 9 ? "0" : "") + std::to_string(i + 1);
        const ShotFn fn = kShots[i];
        add(s + "UnitShoots/snd_unitShoot_" + id, Kind::Sound, [fn](Rng& r) { return fn(r, false); });
        add(s + "UnitShoots/snd_unitShoot_" + id + "_upgraded", Kind::Sound,
            [fn](Rng& r) { return PoweredUp(r, fn(r, true)); });
    }
    // Names for templates to choose: the jammer's loop, hold-to-upgrade, a bullet hit.
    add(s + "snd_jammerLoop", Kind::Loop, JammerLoop);
    add(s + "snd_upgradeHold", Kind::Loop, UpgradeHold);
    add(s + "snd_bulletHit", Kind::Sound, BulletHit);
    add("snd_fullenergynotification", Kind::Notification, [](Rng& r) { return Notification(r, false); });
    add("snd_getrewardnotification", Kind::Notification, [](Rng& r) { return Notification(r, true); });
    return e;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Sound:
            return "sound";
        case Kind::Loop:
            return "loop";
        case Kind::Music:
            return "music";
        case Kind::Notification:
            return "notification";
    }
    return "sound";
}

std::vector<Entry> Catalogue() {
    std::vector<Entry> all = SoundEntries();
    for (Entry& m : MusicEntries()) all.push_back(std::move(m));
    return all;
}

}  // namespace sfx
