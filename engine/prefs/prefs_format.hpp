#pragma once
// The text form of the preference store, one entry a line:
//   i KEY 123            32-bit signed integer
//   f KEY 0.100000001    finite 32-bit float, 9 significant digits (round-trips bit for bit)
//   s KEY any text       the rest of the line; "\\", "\n" and "\r" escaped
// Type, key and value are separated by exactly one space. "\r\n" line ends are accepted, blank
// lines and lines starting with '#' are ignored, a later duplicate key wins. Output is sorted
// by key (byte order) and starts with a comment line, so an empty store is still a non-empty
// file and a zero-length file is always damage. Numbers go through to_chars/from_chars: no
// locale can change a saved value.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv {

// One stored value: the alternative is the entry's type.
using PrefValue = std::variant<int32_t, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefsFormat {
  public:
    struct Problem {
        int line = 0;  // 1-based
        std::string reason;
    };
    struct Parsed {
        PrefMap entries;
        std::vector<Problem> problems;  // lines skipped as damaged
        int entryLines = 0;             // lines that parsed (duplicates included)
        int commentLines = 0;
    };

    static constexpr std::string_view kHeader = "# Korvane preferences";

    static Parsed Parse(std::string_view text);
    static std::string Serialize(const PrefMap& entries);

    // A key is non-empty and holds no white space or control character (it must survive the
    // line and field splitting).
    static bool IsValidKey(std::string_view key);

    static std::string EscapeText(std::string_view text);
    // nullopt on an unknown escape or a lone trailing backslash.
    static std::optional<std::string> UnescapeText(std::string_view text);

    // Shortest form is not needed; 9 significant digits always round-trip a float.
    static std::string FormatFloat(float value);
    // Accepts exactly what FormatFloat can produce (and other plain decimal forms); rejects
    // non-finite and out-of-range values.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int32_t> ParseInt(std::string_view text);
};

}  // namespace kv
