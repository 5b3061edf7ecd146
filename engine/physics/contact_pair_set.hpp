#pragma once
// The pairs that touched at recent passes, keyed by the two collider creation numbers and
// stamped with the pass that last saw them. An open-addressing table: a pass looks up every
// overlapping pair once, so this must stay far cheaper than sorting the pairs.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

class ContactPairSet {
public:
    // Stamps the pair (lo < hi) with `pass` and returns its previous stamp (0: never seen).
    uint64_t Touch(uint64_t lo, uint64_t hi, uint64_t pass) {
        // Stale pairs stay until the table is half full; then only the last two passes survive
        // (a pass still reads the previous one's stamps). Linear probing gets long past half.
        if ((used_ + 1) * 2 > table_.size()) Rebuild(pass > 0 ? pass - 1 : 0, 1);
        const size_t mask = table_.size() - 1;
        for (size_t i = Hash(lo, hi) & mask;; i = (i + 1) & mask) {
            Entry& e = table_[i];
            if (e.stamp == 0) {
                e = {lo, hi, pass};
                ++used_;
                return 0;
            }
            if (e.lo == lo && e.hi == hi) {
                uint64_t before = e.stamp;
                e.stamp = pass;
                return before;
            }
        }
    }
    // Whether the pair carries the stamp `pass`.
    bool Has(uint64_t lo, uint64_t hi, uint64_t pass) const;
    void Clear();

private:
    struct Entry {
        uint64_t lo = 0, hi = 0;
        uint64_t stamp = 0;  // 0: empty
    };
    static uint64_t Hash(uint64_t lo, uint64_t hi) {
        uint64_t h = lo * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return h ^ (h >> 29);
    }
    // Keeps only the pairs stamped `keepFrom` or later, in a table sized for them.
    void Rebuild(uint64_t keepFrom, size_t extra);

    std::vector<Entry> table_;
    size_t used_ = 0;
};

}  // namespace kv
