/*
 * Makes sound as plain arrays of doubles and works on them in place. Generators such as Tone,
 * Noise and Pluck return a new buffer; filters, effects and Mix then change it, and Finish trims,
 * fades and normalises the result. Filter memory and delay lines start at zero in each call, so
 * the one state carried between calls is the Rng passed in, and the order of draws decides the
 * output. Curves are read in seconds from the buffer's start, so one sound must keep the same rate
 * throughout.
 */
#include "tools/sfxgen/dsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfx {

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
// result can be 0 but never 1.
double Rng::Uniform() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

// Both ends are included: Int(1, 6) has a span of 6 and yields 1 to 6. hi must not be below lo,
// since a span of 0 would divide by zero.
int Rng::Int(int lo, int hi) {
    const uint64_t span = static_cast<uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

uint64_t HashName(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : text) {
        // The cast stops bytes above 127 from sign-extending where char is signed, which would
        // change the hash between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

size_t Samples(double seconds, double rate) {
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * rate));
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

namespace {

// Correction that rounds off a jump at phase 0 over one sample on either side. It goes from 0 up
// to 1 just before the wrap and from -1 back to 0 after it, so a saw at t = 0 gives -1 - (-1) = 0,
// halfway down its jump. With dt = 0 neither branch is taken, so nothing divides by zero.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap01(double x) {
    return x - std::floor(x);
}

}  // namespace

Buffer Tone(double rate, double seconds, const Curve& freq, Wave wave, double phase) {
    Buffer out(Samples(seconds, rate));
    double t = Wrap01(phase);
    for (size_t i = 0; i < out.size(); ++i) {
        const double f = std::max(0.0, freq(static_cast<double>(i) / rate));
        // The cap keeps PolyBlep's two regions from overlapping; the phase itself still advances
        // by the full f / rate.
        const double dt = std::min(0.5, f / rate);
        double v = 0.0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(2.0 * kPi * t);
                break;
            case Wave::Triangle:
                v = 4.0 * std::fabs(t - 0.5) - 1.0;
                break;
            case Wave::Saw:
                v = 2.0 * t - 1.0 - PolyBlep(t, dt);
                break;
            case Wave::Square:
                // The rise at 0 and the fall at 0.5 each need a correction; adding 0.5 to the
                // phase moves the fall to PolyBlep's wrap point.
                v = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap01(t + 0.5), dt);
                break;
            case Wave::Pulse25:
                v = (t < 0.25 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap01(t + 0.75), dt);
                break;
        }
        out[i] = v;
        // Adding up the phase, rather than computing it from time times frequency, keeps the wave
        // continuous while freq sweeps.
        t = Wrap01(t + f / rate);
    }
    return out;
}

Buffer Noise(Rng& rng, double rate, double seconds) {
    Buffer out(Samples(seconds, rate));
    for (double& v : out) v = rng.Bipolar();
    return out;
}

// Draws a new random target about freq times a second and moves to it in a straight line. A freq
// below 1 counts as 1.
Buffer SmoothNoise(Rng& rng, double rate, double seconds, double freq) {
    Buffer out(Samples(seconds, rate));
    const double step = std::max(1.0, rate / std::max(1.0, freq));
    double from = rng.Bipolar(), to = rng.Bipolar(), pos = 0.0;
    for (double& v : out) {
        v = from + (to - from) * (pos / step);
        pos += 1.0;
        if (pos >= step) {
            // Keeps the fraction left over, so a step that is not a whole number of samples holds
            // its average rate.
            pos -= step;
            from = to;
            to = rng.Bipolar();
        }
    }
    return out;
}

void Shape(Buffer& b, double rate, const Curve& gain) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= gain(static_cast<double>(i) / rate);
}

Curve Adsr(double attack, double decay, double sustain, double release, double length) {
    return [=](double t) {
        double level;
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        } else {
            level = sustain;
        }
        // Release multiplies whatever level the earlier stages give, so a note released during its
        // attack or decay fades without a jump.
        if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
        return level;
    };
}

// decay is a time constant, not a length: the level is down to about 37% after one decay and never
// quite reaches zero.
Curve Perc(double attack, double decay) {
    return [=](double t) {
        if (t < attack) return t / attack;
        return std::exp(-(t - attack) / decay);
    };
}

// Holds the end value once seconds have passed. From 400 to 100, the halfway point is 250 when
// linear and 200 when exponential. The exponential form needs both ends nonzero and of the same
// sign, and seconds must be above 0.
Curve Ramp(double from, double to, double seconds, bool exponential) {
    return [=](double t) {
        const double u = std::clamp(t / seconds, 0.0, 1.0);
        if (exponential) return from * std::pow(to / from, u);
        return from + (to - from) * u;
    };
}

namespace {

enum class Mode { Low, Band, High };

// State-variable filter with two trapezoidal integrators, ic1 and ic2. One pass yields low, band
// and high outputs together, and the cutoff can move every sample without resetting that state.
void Svf(Buffer& b, double rate, const Curve& cutoff, double q, Mode mode) {
    double ic1 = 0.0, ic2 = 0.0;
    const double k = 1.0 / std::max(0.1, q);
    for (size_t i = 0; i < b.size(); ++i) {
        // The tangent below blows up at half the rate, so the cutoff stops at 0.45 of it.
        const double fc = std::clamp(cutoff(static_cast<double>(i) / rate), 10.0, rate * 0.45);
        const double g = std::tan(kPi * fc / rate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v0 = b[i];
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (mode) {
            case Mode::Low:
                b[i] = v2;
                break;
            case Mode::Band:
                // The band output is not levelled: its gain at the centre is about q, so q = 4
                // makes that frequency four times larger.
                b[i] = v1;
                break;
            case Mode::High:
                b[i] = v0 - k * v1 - v2;
                break;
        }
    }
}

}  // namespace

void Lowpass(Buffer& b, double rate, const Curve& cutoff, double q) {
    Svf(b, rate, cutoff, q, Mode::Low);
}
void Highpass(Buffer& b, double rate, const Curve& cutoff, double q) {
    Svf(b, rate, cutoff, q, Mode::High);
}
void Bandpass(Buffer& b, double rate, const Curve& cutoff, double q) {
    Svf(b, rate, cutoff, q, Mode::Band);
}

// Grows dst when src runs past its end; a negative start counts as 0. src must be a different
// buffer from dst, because growing dst would also move the end of the loop.
void Mix(Buffer& dst, const Buffer& src, double gain, double atSeconds, double rate) {
    const size_t at = Samples(atSeconds, rate);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void Scale(Buffer& b, double gain) {
    for (double& v : b) v *= gain;
}

void Saturate(Buffer& b, double drive) {
    // Keeps full scale at full scale while quieter samples rise: with drive 3, 1.0 stays 1.0 but
    // 0.1 becomes about 0.29. drive must not be 0.
    const double norm = 1.0 / std::tanh(drive);
    for (double& v : b) v = std::tanh(v * drive) * norm;
}

void Echo(Buffer& b, double rate, double delay, double feedback, double wet) {
    const size_t d = std::max<size_t>(1, Samples(delay, rate));
    Buffer y(b);
    // Reads values that already hold earlier echoes, so one pass makes the whole series: feedback
    // 0.5 gives 0.5, 0.25 and so on. The buffer does not grow, so room for the tail must be padded
    // on first.
    for (size_t i = d; i < y.size(); ++i) y[i] += feedback * y[i - d];
    for (size_t i = 0; i < b.size(); ++i) b[i] += wet * (y[i] - b[i]);
}

// Four damped combs in parallel build the tail, then two short delays in series thicken it. Their
// lengths are in samples at 44100 and scale with the rate. As with Echo, the tail stops at the
// buffer's end.
void Reverb(Buffer& b, double rate, double room, double damp, double wet) {
    static constexpr std::array<int, 4> kCombs = {1116, 1188, 1277, 1356};
    static constexpr std::array<int, 2> kAllpasses = {556, 441};
    const double scale = rate / 44100.0;
    Buffer rev(b.size(), 0.0);
    for (const int len : kCombs) {
        Buffer line(std::max<size_t>(1, static_cast<size_t>(len * scale)), 0.0);
        size_t pos = 0;
        double store = 0.0;
        for (size_t i = 0; i < b.size(); ++i) {
            const double out = line[pos];
            store = out * (1.0 - damp) + store * damp;
            // The quarter shares the input among the four combs. room is the loop gain and must
            // stay below 1 for the tail to die away; damp dulls each pass.
            line[pos] = b[i] * 0.25 + store * room;
            rev[i] += out;
            pos = (pos + 1) % line.size();
        }
    }
    for (const int len : kAllpasses) {
        Buffer line(std::max<size_t>(1, static_cast<size_t>(len * scale)), 0.0);
        size_t pos = 0;
        for (double& v : rev) {
            const double delayed = line[pos];
            const double out = delayed - v;
            line[pos] = v + delayed * 0.5;
            v = out;
            pos = (pos + 1) % line.size();
        }
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0 - wet * 0.5) + rev[i] * wet;
}

// High-pass at about 20 Hz. A constant offset fades over some milliseconds rather than vanishing
// at once, since the filter starts from zero.
void RemoveDc(Buffer& b, double rate) {
    const double r = std::exp(-2.0 * kPi * 20.0 / rate);
    double x1 = 0.0, y1 = 0.0;
    for (double& v : b) {
        const double y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
}

void Pad(Buffer& b, double rate, double seconds) {
    b.resize(b.size() + Samples(seconds, rate), 0.0);
}

// Plucked string: a loop of noise one period long, softened on every pass. The period is a whole
// number of samples, so pitch is approximate: 440 Hz at 22050 gives 50 samples.
Buffer Pluck(Rng& rng, double rate, double freq, double seconds, double brightness) {
    const size_t period = std::max<size_t>(2, static_cast<size_t>(rate / freq));
    Buffer line(period);
    for (double& v : line) v = rng.Bipolar();
    Buffer out(Samples(seconds, rate));
    // At 0 the loop repeats its noise and loses just 0.4% a pass; at 0.5 it averages neighbours
    // evenly, which kills high frequencies fastest.
    const double mixNext = 0.5 * std::clamp(brightness, 0.0, 1.0);
    size_t pos = 0;
    for (double& v : out) {
        const double cur = line[pos];
        const double next = line[(pos + 1) % period];
        v = cur;
        line[pos] = 0.996 * ((1.0 - mixNext) * cur + mixNext * next);
        pos = (pos + 1) % period;
    }
    return out;
}

double Peak(const Buffer& b) {
    double p = 0.0;
    for (const double v : b) p = std::max(p, std::fabs(v));
    return p;
}

void Normalise(Buffer& b, double peakDb) {
    const double p = Peak(b);
    if (p > 0.0) Scale(b, DbToGain(peakDb) / p);
}

// Filters out lows with two 150 Hz high-passes in series, then finds the 100 ms window with the
// most energy. A full-scale 1 kHz sine reads about -3 dB, and silence bottoms out at -180.
double LoudnessDb(const Buffer& b, double rate) {
    const double a = std::exp(-2.0 * kPi * 150.0 / rate);
    Buffer e(b.size());
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double y = a * (y1 + b[i] - x1);
        x1 = b[i];
        y1 = y;
        const double z = a * (y2 + y - x2);
        x2 = y;
        y2 = z;
        e[i] = z * z;
    }
    const size_t win = Samples(0.1, rate), hop = Samples(0.01, rate);
    double best = 0.0, sum = 0.0;
    size_t from = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        sum += e[i];
        if (i + 1 >= win) {
            // i + 1 - win is the window's first sample, so windows are compared every 10 ms
            // although the sum slides by one.
            if ((i + 1 - win) % hop == 0) best = std::max(best, sum);
            sum -= e[from++];
        }
    }
    // A shorter sound is still divided by the full window, so a 25 ms burst reads about 6 dB below
    // the same level held for 100 ms.
    if (e.size() < win) best = sum;
    return 10.0 * std::log10(std::max(best / static_cast<double>(win), 1e-18));
}

void Limit(Buffer& b, double rate, double ceilingDb) {
    const double ceiling = DbToGain(ceilingDb);
    const size_t ahead = std::max<size_t>(1, Samples(0.003, rate));
    // Gain each sample needs on its own, then the lowest gain within the look-ahead on either side.
    Buffer need(b.size());
    for (size_t i = 0; i < b.size(); ++i) need[i] = std::min(1.0, ceiling / std::max(1e-12, std::fabs(b[i])));
    Buffer held(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const size_t lo = i >= ahead ? i - ahead : 0, hi = std::min(b.size(), i + ahead + 1);
        held[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(lo),
                                    need.begin() + static_cast<std::ptrdiff_t>(hi));
    }
    // Recover over about 20 ms, then smooth once more both ways so the gain has no corners.
    const double rel = std::exp(-1.0 / (0.02 * rate));
    double g = 1.0;
    for (double& h : held) {
        // Drops at once but recovers slowly, and never rises above h, so no sample gets more gain
        // than it needs to stay under the ceiling.
        g = h < g ? h : h + (g - h) * rel;
        h = g;
    }
    const double sm = std::exp(-1.0 / (0.001 * rate));
    double s = held.empty() ? 1.0 : held.back();
    // Running backwards turns each sudden drop into a slope that begins before it. The min keeps
    // the gain from rising above the limit already found.
    for (size_t i = held.size(); i-- > 0;) held[i] = s = std::min(held[i], held[i] + (s - held[i]) * sm);
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::clamp(b[i] * held[i], -ceiling, ceiling);
}

// Raises a sound towards minDb, by at most 12 dB in total, while holding its peak at peakDb.
// Lifting alone would be undone by Normalise; limiting the peaks in between is what lets the level
// gain.
void LiftQuiet(Buffer& b, double rate, double minDb, double peakDb) {
    // The limiter takes back part of each lift on a transient, so lift a few times in small steps.
    double total = 0.0;
    for (int round = 0; round < 8 && !b.empty(); ++round) {
        const double short_ = minDb - LoudnessDb(b, rate);
        if (short_ <= 0.1 || total >= 12.0) break;
        // The extra 0.5 dB allows for the limiter's loss. When 10 dB short, the first step is
        // min(10.5, 12, 4) = 4.
        const double step = std::min({short_ + 0.5, 12.0 - total, 4.0});
        total += step;
        Scale(b, DbToGain(step));
        Limit(b, rate, peakDb);
        Normalise(b, peakDb);
    }
}

// The order matters: an offset would hold the tail above the trim floor, and the fades can lower
// the peak, so normalising comes last.
void Finish(Buffer& b, double rate, double peakDb) {
    RemoveDc(b, rate);
    // Trim the inaudible tail (below -70 dB of the peak), keeping a little room for the fade.
    const double floor = Peak(b) * DbToGain(-70.0);
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    // In a silent buffer the floor is 0 and no sample lies below it, so nothing is trimmed.
    b.resize(std::min(b.size(), end + Samples(0.01, rate)));
    const size_t fadeIn = std::min(b.size(), Samples(0.001, rate));
    for (size_t i = 0; i < fadeIn; ++i) b[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    // Both fades reach exactly 0 at the outer sample, and the min lets them fit sounds shorter
    // than the fade.
    const size_t fadeOut = std::min(b.size(), Samples(0.012, rate));
    for (size_t i = 0; i < fadeOut; ++i) {
        b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    }
    Normalise(b, peakDb);
}

}  // namespace sfx
