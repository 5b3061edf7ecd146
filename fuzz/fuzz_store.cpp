/*
 * Hands each input from libFuzzer to the store's round-trip check.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEntries::Store(data, size);
    return 0;
}
