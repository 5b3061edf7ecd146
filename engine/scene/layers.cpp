/*
 * Maps layer numbers to names in one table shared by the whole process. An empty string marks a
 * free slot.
 */
#include "engine/scene/layers.hpp"

#include <array>

namespace kv {
namespace {
// Built on first use, so it is ready even for calls made during static initialisation.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::Default] = "Default";
        n[Layers::Background] = "Background";
        n[Layers::Gameplay] = "Gameplay";
        n[Layers::UI] = "UI";
        n[Layers::Dialog] = "Dialog";
        n[Layers::Overlay] = "Overlay";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    // Skipping free slots makes an empty name give -1 instead of the first unnamed layer.
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

int Layers::Add(std::string_view name) {
    // Adding a known name returns its layer: "Dialog" gives 11.
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& n = Names();
    // Searches 13 to 31; the unnamed slots 1 to 7 are not handed out.
    for (int i = Overlay + 1; i < kCount; ++i)
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    return -1;
}

void Layers::ResetToDefaults() {
    auto& n = Names();
    for (int i = Overlay + 1; i < kCount; ++i) n[i].clear();
}

}  // namespace kv
