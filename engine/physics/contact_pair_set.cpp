/*
 * Lookup, reset and regrowth of the pair table that Touch fills, where an entry stamped 0 ends a
 * probe.
 */
#include "engine/physics/contact_pair_set.hpp"

namespace kv {

bool ContactPairSet::Has(uint64_t lo, uint64_t hi, uint64_t pass) const {
    if (table_.empty()) return false;
    const size_t mask = table_.size() - 1;
    for (size_t i = Hash(lo, hi) & mask;; i = (i + 1) & mask) {
        const Entry& e = table_[i];
        if (e.stamp == 0) return false;
        if (e.lo == lo && e.hi == hi) return e.stamp == pass;
    }
}

void ContactPairSet::Clear() {
    table_.clear();
    used_ = 0;
}

void ContactPairSet::Rebuild(uint64_t keepFrom, size_t extra) {
    std::vector<Entry> old;
    old.swap(table_);
    size_t keep = extra;
    for (const Entry& e : old)
        if (e.stamp != 0 && e.stamp >= keepFrom) ++keep;
    // The table ends up at most a quarter full: 100 pairs ask for 400 places, so 512 are made. The
    // size stays a power of two because `& mask` stands in for a modulo.
    size_t cap = 256;
    while (cap < keep * 4) cap *= 2;
    table_.assign(cap, Entry{});
    used_ = 0;
    const size_t mask = cap - 1;
    for (const Entry& e : old) {
        if (e.stamp == 0 || e.stamp < keepFrom) continue;
        size_t i = Hash(e.lo, e.hi) & mask;
        while (table_[i].stamp != 0) i = (i + 1) & mask;
        table_[i] = e;
        ++used_;
    }
}

}  // namespace kv
