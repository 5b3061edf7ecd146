#pragma once
// The pictures, sounds and templates the battle builds from catalogue identifiers (units,
// enemies, skills, levels) or names in code, for `--check-content`. A missing one is reported
// with the catalogue row (or the code's path) and never stops a start: the battle then goes on
// without it. The optional "_upgraded" shot sounds and "_Upgrade" bullets are probes, not needs.
#include <vector>

#include "engine/xml/source_error.hpp"

namespace kv {
class Resources;
}

class BattleAssetCheck {
public:
    static void Run(const kv::Resources& resources, std::vector<kv::SourceError>& faults);
};
