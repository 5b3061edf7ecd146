#pragma once
// The templates, pictures, sounds and music the screens and dialogs name in code or build from
// identifiers (dialog names, level stages, boost factors, quest numbers), for `--check-content`.
// A missing one is reported and never stops a start.
#include <vector>

#include "engine/xml/source_error.hpp"

namespace kv {
class Resources;
}

class ScreenAssetCheck {
public:
    static void Run(const kv::Resources& resources, std::vector<kv::SourceError>& faults);
};
