/*
 * Converts between a map of typed values and text with one "<type> <key> <value>" entry per line.
 * Parse judges each line by itself and collects damaged ones as problems instead of stopping;
 * Serialize writes a header and then the entries in the map's order. Texts and finite floats
 * survive the round trip because EscapeText pairs with UnescapeText and FormatFloat with
 * ParseFloat. Keys are written unescaped, so whatever fills the map must keep to IsValidKey.
 */
#include "engine/prefs/prefs_format.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {
namespace {

bool IsBlank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace

bool PrefsFormat::IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        // A space would end the key early and a newline would split the entry. Bytes above 0x7F
        // pass, so UTF-8 keys work.
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::string PrefsFormat::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // Backslashes are doubled so that a text holding a real backslash followed by n does
            // not read back as a newline.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            // A raw '\r' at the end of a value would be eaten as half of a CRLF line end.
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> PrefsFormat::UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a text that ends in a lone backslash has
        // none and is refused.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::string PrefsFormat::FormatFloat(float value) {
    char buf[32];
    // Nine significant digits are enough to read back the same float: 0.1f is written as
    // 0.100000001. to_chars ignores the locale, so the decimal point stays a point.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 9);
    return std::string(buf, r.ptr);
}

std::optional<float> PrefsFormat::ParseFloat(std::string_view text) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v, std::chars_format::general);
    // The end check refuses trailing characters, as in "1.5x", and isfinite is needed because
    // from_chars accepts "inf" and "nan".
    if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int32_t> PrefsFormat::ParseInt(std::string_view text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    // Values outside 32 bits are refused, not clamped: 2147483648 gives nullopt, and so does "12a"
    // through the end check.
    auto r = std::from_chars(text.data(), end, v, 10);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

PrefsFormat::Parsed PrefsFormat::Parse(std::string_view text) {
    Parsed out;
    // Tolerate a byte-order mark left by a text editor.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int lineNo = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so a reported number matches what a text editor
        // shows.
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Must come before the front() calls below, which need a line with at least one character.
        if (IsBlank(line)) continue;
        if (line.front() == '#') {
            ++out.commentLines;
            continue;
        }
        auto fail = [&](std::string reason) { out.problems.push_back({lineNo, std::move(reason)}); };

        const char type = line.front();
        if (type != 'i' && type != 'f' && type != 's') {
            fail("unknown entry type");
            continue;
        }
        if (line.size() < 3 || line[1] != ' ') {
            fail("expected '<type> <key> <value>'");
            continue;
        }
        std::string_view rest = line.substr(2);
        // Only the first space after the key separates: "s Name Ann Lee" gives the key "Name" and
        // the value "Ann Lee".
        const size_t sp = rest.find(' ');
        const std::string_view key = rest.substr(0, sp);
        if (!IsValidKey(key)) {
            fail("bad key");
            continue;
        }
        const bool hasValue = sp != std::string_view::npos;
        const std::string_view value = hasValue ? rest.substr(sp + 1) : std::string_view();

        std::optional<PrefValue> parsed;
        switch (type) {
            case 'i':
                if (auto v = ParseInt(value)) parsed = *v;
                break;
            case 'f':
                if (auto v = ParseFloat(value)) parsed = *v;
                break;
            default:
                // "s KEY" with its trailing space stripped by an editor is the empty text.
                if (auto v = UnescapeText(value)) parsed = std::move(*v);
                break;
        }
        if (!parsed) {
            fail(type == 's' ? "bad escape in text" : "value does not fit its type");
            continue;
        }
        // Counts lines, not distinct keys. For a repeated key the last line wins: "i Gem 5" then
        // "i Gem 9" leaves 9 with a count of 2.
        ++out.entryLines;
        out.entries.insert_or_assign(std::string(key), std::move(*parsed));
    }
    return out;
}

std::string PrefsFormat::Serialize(const PrefMap& entries) {
    std::string out;
    out.reserve(32 + entries.size() * 32);
    out.append(kHeader).append("\n");
    for (const auto& [key, value] : entries) {
        // The cases are positions in PrefValue and must follow its order of alternatives, since
        // std::get throws on a mismatch.
        switch (value.index()) {
            case 0: {
                // The longest value, -2147483648, takes 11 characters, so the conversion cannot
                // run out of room.
                char buf[16];
                auto r = std::to_chars(buf, buf + sizeof buf, std::get<int32_t>(value));
                out.append("i ").append(key).append(" ").append(buf, r.ptr);
                break;
            }
            case 1:
                out.append("f ").append(key).append(" ").append(FormatFloat(std::get<float>(value)));
                break;
            default:
                out.append("s ").append(key).append(" ").append(EscapeText(std::get<std::string>(value)));
        }
        out += '\n';
    }
    return out;
}

}  // namespace kv
