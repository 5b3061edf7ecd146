// Saves the preference store in a data folder over and over, for the kill test: generation N,
// N+1, ... continuing from the generation it loads. After every save that returned, the
// generation's number goes to stdout as 4 raw bytes, so the killer knows what is durable.
//
//   prefs_writer DIR
//
// Every generation writes the same keys, each value derived from N, so a file mixing two
// generations (or a half-written one) is detectable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/prefs/preference_store.hpp"
#include "tests/tools/prefs_generation.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer DIR\n");
        return 2;
    }
    kv::PreferenceStore store(argv[1]);
    int32_t n = store.GetInt(prefs_generation::kCounterKey, 0);
    for (;;) {
        prefs_generation::Write(store, ++n);
        if (!store.Flush()) continue;
        if (::write(STDOUT_FILENO, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 3;
    }
}
