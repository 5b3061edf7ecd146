#pragma once
// Named object layers (0..31). Cameras draw by layer mask; the physics layer table decides
// which layers touch. The game's roots each have their own layer.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int Background = 8;
    static constexpr int Gameplay = 9;
    static constexpr int UI = 10;
    static constexpr int Dialog = 11;
    static constexpr int Overlay = 12;

    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Adds a named layer in the first free slot above the built-in ones; returns it (or -1).
    static int Add(std::string_view name);
    static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    static void ResetToDefaults();
};

}  // namespace kv
