#pragma once
// Our own generator (PCG32) and our own uniform draws: the standard library's distributions
// differ between implementations, and battles must replay bit for bit.
#include <cstdint>

namespace kv {

class Random {
public:
    explicit Random(uint64_t seed = 1, uint64_t stream = 1) { Seed(seed, stream); }
    void Seed(uint64_t seed, uint64_t stream = 1);

    uint32_t NextU32();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max] (both ends reachable, as the design's random ranges expect);
    // never outside the bounds, which may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1).
    float Value01();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace kv
