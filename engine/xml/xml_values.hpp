#pragma once
// Locale-free value syntax shared by templates, scenes, clips and the game's catalogues:
//   int     "-12", "+3"                 float   "1.5", "-2", "1e3" (finite only)
//   bool    "true" / "false" / "1" / "0"
//   vector  "x,y" or "x,y,z" (a missing z is the fallback given by the caller)
//   colour  "#RRGGBB", "#RRGGBBAA", or "r,g,b" / "r,g,b,a" with components in 0..1
// Spaces around numbers are ignored. Every parser returns nullopt on a bad text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.hpp"

namespace kv {

class XmlValues {
public:
    static std::optional<int> Int(std::string_view s);
    static std::optional<int64_t> Int64(std::string_view s);
    static std::optional<uint32_t> UInt(std::string_view s);
    static std::optional<float> Float(std::string_view s);
    static std::optional<double> Double(std::string_view s);
    static std::optional<bool> Bool(std::string_view s);
    static std::optional<Vec2> Vector2(std::string_view s);
    static std::optional<Vec3> Vector3(std::string_view s, float missingZ = 0);
    static std::optional<Color> Colour(std::string_view s);
    static std::string_view Trim(std::string_view s);
};

}  // namespace kv
