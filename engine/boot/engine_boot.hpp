#pragma once
// Installs every engine service into a world, in the order their hooks must run, for the app
// and for integration tests alike. Drawing is added by the app when it has a backend.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class World;

struct EngineOptions {
    bool headless = true;
    std::string dataDir;                     // prefs.txt and the notification record live here
    std::vector<std::string> resourceRoots;  // searched before the built-in roots
    uint64_t seed = 1;
    std::optional<int64_t> clockStart;       // simulated wall clock from this instant
    std::string internetProbeAddress;        // empty: no request is ever made
};

class EngineBoot {
public:
    // Returns false (with a reason) when a service cannot start, e.g. the data folder cannot be made.
    static bool Install(World& world, const EngineOptions& options, std::string* error);
};

}  // namespace kv
