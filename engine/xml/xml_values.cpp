/*
 * Turns short texts into numbers, flags, vectors and colours, giving nullopt unless the whole text
 * fits. Scalars pass through two templates built on std::from_chars, which ignores the locale and
 * reads the view in place without a copy. Lists pass through Floats, which cuts at commas and
 * hands each piece to the real-number template, so a vector component follows the same rules as a
 * single float. No state is kept between calls.
 */
#include "engine/xml/xml_values.hpp"

#include <charconv>
#include <cmath>
#include <vector>

namespace kv {
namespace {
template <class T>
std::optional<T> Integer(std::string_view s) {
    s = XmlValues::Trim(s);
    // std::from_chars takes a leading minus but no plus, so one plus is removed first. A lone "+"
    // is empty after that and is refused below.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing stops at the first character that does not fit, so the end must be checked too:
    // "12px" yields 12 with p at the "p" and is refused. A value outside the range of T comes back
    // through ec.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

template <class T>
std::optional<T> Real(std::string_view s) {
    s = XmlValues::Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // std::from_chars also reads "inf" and "nan" as valid numbers; the isfinite test keeps them
    // out.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Splits on commas; at most `maxParts` parts, each a finite float.
bool Floats(std::string_view s, std::vector<float>& out, size_t minParts, size_t maxParts) {
    out.clear();
    while (true) {
        size_t comma = s.find(',');
        // Without a comma the length is npos and substr takes all that is left, so the last piece
        // needs no special case. An empty piece, as in "1,,2" or after a trailing comma, is
        // refused by Real.
        auto v = Real<float>(s.substr(0, comma));
        if (!v) return false;
        out.push_back(*v);
        // Tested inside the loop, so an overlong list is given up one part past the limit instead
        // of being read to its end.
        if (out.size() > maxParts) return false;
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out.size() >= minParts;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string_view XmlValues::Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> XmlValues::Int(std::string_view s) { return Integer<int>(s); }
std::optional<int64_t> XmlValues::Int64(std::string_view s) { return Integer<int64_t>(s); }
std::optional<uint32_t> XmlValues::UInt(std::string_view s) {
    if (!Trim(s).empty() && Trim(s).front() == '-') return std::nullopt;
    return Integer<uint32_t>(s);
}
std::optional<float> XmlValues::Float(std::string_view s) { return Real<float>(s); }
std::optional<double> XmlValues::Double(std::string_view s) { return Real<double>(s); }

std::optional<bool> XmlValues::Bool(std::string_view s) {
    s = Trim(s);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

std::optional<Vec2> XmlValues::Vector2(std::string_view s) {
    std::vector<float> f;
    if (!Floats(s, f, 2, 2)) return std::nullopt;
    return Vec2{f[0], f[1]};
}

std::optional<Vec3> XmlValues::Vector3(std::string_view s, float missingZ) {
    std::vector<float> f;
    if (!Floats(s, f, 2, 3)) return std::nullopt;
    return Vec3{f[0], f[1], f.size() == 3 ? f[2] : missingZ};
}

std::optional<Color> XmlValues::Colour(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '#') {
        s.remove_prefix(1);
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        float c[4] = {1, 1, 1, 1};
        // Each round takes two digits for one component. "#FF8000" runs three rounds: 80 becomes 8
        // * 16 + 0 = 128, and 128 / 255 is about 0.502, while alpha keeps its preset 1.
        for (size_t i = 0; i < s.size() / 2; ++i) {
            int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    std::vector<float> f;
    if (!Floats(s, f, 3, 4)) return std::nullopt;
    return Color{f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace kv
