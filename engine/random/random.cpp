/*
 * Steps a 64-bit linear congruential state and scrambles the old value into 32 bits. The draws all
 * consume that one sequence, so an extra call shifts what later callers get; an empty integer
 * range consumes nothing.
 */
#include "engine/random/random.hpp"

namespace kv {

void Random::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // Forced odd, as the generator needs for its full period; the stream's top bit is shifted out.
    inc_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first: the difference of two ints can overflow int.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling: no modulo bias.
    uint32_t threshold = (0u - span) % span;
    // For span 6 the threshold is 2^32 mod 6 = 4: draws 0 to 3 are rejected, leaving a multiple of
    // 6.
    for (;;) {
        uint32_t r = NextU32();
        if (r >= threshold) return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
    }
}

float Random::Value01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 bits over [0, 1] inclusive.
    float u = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    float v = minInclusive + (maxInclusive - minInclusive) * u;
    // Rounding may step a hair past the far end; the bounds may come in either order.
    float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace kv
