/*
 * Turns the text of an input script into a list of typed commands, or into one message naming the
 * first line at fault. Load reads the file and hands its text to Parse, which takes it line by
 * line; ParseLine looks up the verb, splits the rest with Words and checks the arguments that verb
 * accepts. Times become counts of 1/60 s logic frames here, so the commands hold no seconds. Only
 * the form of a line is checked: whether a named object or scene exists is not looked up at this
 * stage.
 */
#include "app/input_script.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/render/letterbox.hpp"

namespace korvane {
namespace {

using Op = InputScript::Op;

// The carriage return counts as white space because Load reads in binary, so each line of a CRLF
// file still ends in one. The newline itself is already removed by getline.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words of one line end at white space outside double quotes (inside them a backslash keeps the
// next character, so quotes and backslashes can be written); a "#" that begins a word starts a
// comment.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    // False at the end of the line or at a comment; `error` is set for an unclosed quote. Quotes
    // may cover part of a word ("Dialog Root"/Blackpanel).
    bool Next(std::string& word, std::string& error) {
        SkipSpace();
        // Leaves `word` and `error` as they were, so callers tell the plain end of a line from a
        // fault by whether `error` is still empty. A "#" later in a word is ordinary text: Row#2
        // stays one word.
        if (pos_ >= line_.size() || line_[pos_] == '#') return false;
        word.clear();
        bool quoted = false;
        while (pos_ < line_.size() && (quoted || !IsSpace(line_[pos_]))) {
            const char c = line_[pos_++];
            if (c == '"') {
                // The quote marks are dropped and only switch the mode, so "" on its own gives an
                // empty word and still returns true.
                quoted = !quoted;
            } else if (quoted && c == '\\' && pos_ < line_.size()) {
                // Outside quotes this branch is not taken, so a backslash there is kept as an
                // ordinary character.
                word += line_[pos_++];
            } else {
                word += c;
            }
        }
        if (quoted) {
            error = "a quote is not closed";
            return false;
        }
        return true;
    }

    // The rest of the line without its outer white space; a quoted rest is read as one word.
    // False when nothing is left.
    bool Rest(std::string& text, std::string& error) {
        SkipSpace();
        if (pos_ >= line_.size()) return false;
        // Going through Next leaves the position just after the quoted word, so the caller can
        // still look for a comment or stray words behind it.
        if (line_[pos_] == '"') {
            if (!Next(text, error)) return false;
            return true;
        }
        size_t end = line_.size();
        while (end > pos_ && IsSpace(line_[end - 1])) --end;
        // An unquoted rest runs to the end of the line and may hold spaces and "#": from "10 # 3"
        // all six characters are text. To put a comment after the text, the text must be quoted.
        text = std::string(line_.substr(pos_, end - pos_));
        pos_ = line_.size();
        return true;
    }

private:
    void SkipSpace() {
        while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
    }
    // A view, not a copy: the line must outlive this object.
    std::string_view line_;
    size_t pos_ = 0;
};

// Succeeds only if the whole text is one number in range for T, so "12px" fails. The leading plus
// is removed by hand because from_chars does not accept one.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A coordinate pair on the virtual screen (anywhere, when not `onScreen`: a recorded pointer
// may leave it); the reason goes to `error`.
bool ParsePoint(std::string_view xs, std::string_view ys, kv::Vec2& out, std::string& error,
                bool onScreen = true) {
    float x = 0, y = 0;
    // from_chars also reads "inf" and "nan" as floats, and a NaN would pass the range comparisons
    // below, so both are refused here.
    if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !std::isfinite(x) || !std::isfinite(y)) {
        error = "not a point: " + std::string(xs) + " " + std::string(ys);
        return false;
    }
    // The edges belong to the screen: 0 and the full width or height are accepted.
    if (onScreen && (x < 0 || y < 0 || x > kv::Letterbox::kVirtualWidth || y > kv::Letterbox::kVirtualHeight)) {
        error = "the point " + std::string(xs) + "," + std::string(ys) + " is off the " +
                std::to_string(kv::Letterbox::kVirtualWidth) + "x" +
                std::to_string(kv::Letterbox::kVirtualHeight) + " screen";
        return false;
    }
    out = {x, y};
    return true;
}

bool LooksNumeric(std::string_view s) {
    if (s.empty()) return false;
    const char c = s.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// "X,Y", or a name with an optional parent and index.
bool ParseTarget(const std::string& word, InputScript::Target& out, std::string& error) {
    out = {};
    out.text = word;
    // Both signs are needed to read a point: "3,4" is one, while "Panel,2" and "2Up" are names.
    // Quotes are already gone by now, so quoting cannot turn "3,4" into a name.
    if (const size_t comma = word.find(','); comma != std::string::npos && LooksNumeric(word)) {
        out.isPoint = true;
        return ParsePoint(std::string_view(word).substr(0, comma), std::string_view(word).substr(comma + 1),
                          out.point, error);
    }
    std::string name = word;
    // The index is cut off first because it stands at the very end. "Root/Row[12]" gives index 12
    // and leaves "Root/Row", which the slash step splits into parent "Root" and name "Row".
    // Indices count from 1.
    if (!name.empty() && name.back() == ']') {
        const size_t open = name.rfind('[');
        int index = 0;
        if (open == std::string::npos ||
            !ParseNumber(std::string_view(name).substr(open + 1, name.size() - open - 2), index) || index < 1) {
            error = "not an index [1], [2], ... in " + word;
            return false;
        }
        out.index = index;
        name.resize(open);
    }
    // The last slash splits, so "A/B/C" has the parent "A/B" and the name "C".
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) {
        out.parent = name.substr(0, slash);
        name = name.substr(slash + 1);
        if (out.parent.empty()) {
            error = "no parent name before \"/\" in " + word;
            return false;
        }
    }
    if (name.empty()) {
        error = "no object name in " + word;
        return false;
    }
    out.name = name;
    return true;
}

// Zero is accepted here; a caller that needs a longer time checks that itself.
bool ParseSeconds(const std::string& word, double& out, std::string& error) {
    if (!ParseNumber(word, out) || !std::isfinite(out) || out < 0) {
        error = "not a number of seconds: " + word;
        return false;
    }
    return true;
}

const std::map<std::string, Op, std::less<>>& CommandNames() {
    static const std::map<std::string, Op, std::less<>> names = {
        {"tap", Op::Tap},
        {"drag", Op::Drag},
        {"press", Op::Press},
        {"move", Op::Move},
        {"release", Op::Release},
        {"key", Op::Key},
        {"key-down", Op::KeyDown},
        {"key-up", Op::KeyUp},
        {"wait", Op::Wait},
        {"wait-scene", Op::WaitScene},
        {"wait-visible", Op::WaitVisible},
        {"expect-scene", Op::ExpectScene},
        {"expect-visible", Op::ExpectVisible},
        {"expect-label", Op::ExpectLabel},
        {"autoplay", Op::Autoplay},
        {"background", Op::Background},
        {"foreground", Op::Foreground},
        {"screenshot", Op::Screenshot},
    };
    return names;
}

// One command line (not blank, not a comment); the reason of a fault goes to `error`.
bool ParseLine(std::string_view line, InputScript::Command& c, std::string& error) {
    Words words(line);
    std::string verb;
    // Parse has already skipped blank and comment lines, so a false from Next here means an
    // unclosed quote.
    if (!words.Next(verb, error)) return error.empty();
    auto it = CommandNames().find(verb);
    if (it == CommandNames().end()) {
        error = "unknown command \"" + verb + "\"";
        return false;
    }
    c.op = it->second;
    std::vector<std::string> args;
    std::string word;
    // Handled before the words are collected, because its text may be unquoted and contain spaces
    // that splitting would lose.
    if (c.op == Op::ExpectLabel) {
        std::string name, text;
        if (!words.Next(name, error) || !words.Rest(text, error)) {
            // An unclosed quote has already set its own message, which must not be overwritten.
            if (error.empty()) error = "expect-label needs a name and a text";
            return false;
        }
        // A quoted text may still carry a comment after it.
        if (words.Next(word, error)) {
            error = "expect-label: unexpected \"" + word + "\" after the quoted text";
            return false;
        }
        // Next also returns false for an unclosed quote after the text, which only `error`
        // reveals.
        if (!error.empty()) return false;
        c.text = text;
        if (!ParseTarget(name, c.a, error)) return false;
        if (c.a.isPoint) {
            error = "expect-label needs an object name, not a point";
            return false;
        }
        return true;
    }
    while (words.Next(word, error)) args.push_back(word);
    if (!error.empty()) return false;

    // Must run before `args` is indexed; the cases below rely on it for their bounds.
    auto count = [&](size_t least, size_t most, const char* usage) {
        if (args.size() >= least && args.size() <= most) return true;
        error = verb + " takes " + usage + (args.size() < least ? ", too few words" : ", too many words");
        return false;
    };
    auto nameOnly = [&](InputScript::Target& t, const std::string& w) {
        if (!ParseTarget(w, t, error)) return false;
        if (t.isPoint) {
            error = verb + " needs an object name, not a point";
            return false;
        }
        return true;
    };
    // Reads the optional timeout at position `at`, or takes the default when the line ends before
    // it.
    auto timeout = [&](size_t at) {
        double seconds = InputScript::kDefaultTimeoutSeconds;
        if (args.size() > at && !ParseSeconds(args[at], seconds, error)) return false;
        c.frames = InputScript::SecondsToFrames(seconds);
        // Checked after rounding: 0.005 s is 0.3 frames, which rounds to 0 and is refused, while
        // 0.01 s is 0.6 and becomes 1.
        if (c.frames < 1) {
            error = verb + ": the timeout must be at least one frame";
            return false;
        }
        return true;
    };
    switch (c.op) {
        case Op::Tap:
            if (!count(1, 2, "NAME or X Y")) return false;
            // Two words are read as coordinates, so a name containing a space has to be quoted.
            // The text is joined with a comma to match the one-word form "X,Y".
            if (args.size() == 2) {
                c.a.isPoint = true;
                c.a.text = args[0] + "," + args[1];
                return ParsePoint(args[0], args[1], c.a.point, error);
            }
            return ParseTarget(args[0], c.a, error);
        // Each end is a single word, so a point must be written with a comma and no space.
        case Op::Drag:
            return count(2, 2, "A B (names or X,Y)") && ParseTarget(args[0], c.a, error) &&
                   ParseTarget(args[1], c.b, error);
        case Op::Press:
        case Op::Move:
        case Op::Release:
            if (!count(2, 2, "X Y")) return false;
            c.a.isPoint = true;
            c.a.text = args[0] + "," + args[1];
            // Recorded pointers may leave the screen, so only the number format is checked.
            return ParsePoint(args[0], args[1], c.a.point, error, false);
        case Op::Key:
        case Op::KeyDown:
        case Op::KeyUp:
            if (!count(1, 1, "KEYNAME")) return false;
            c.key = kv::KeyFromName(args[0]);
            if (c.key == kv::Key::Unknown) {
                error = "unknown key \"" + args[0] + "\" (Escape, Space, Return, Left, A..Z, 0..9, F1..F12, ...)";
                return false;
            }
            return true;
        case Op::Wait: {
            double seconds = 0;
            // A wait of 0 is valid, unlike a timeout of 0.
            if (!count(1, 1, "SECONDS") || !ParseSeconds(args[0], seconds, error)) return false;
            c.frames = InputScript::SecondsToFrames(seconds);
            return true;
        }
        case Op::WaitScene:
            if (!count(1, 2, "NAME [TIMEOUT]")) return false;
            c.name = args[0];
            return timeout(1);
        case Op::WaitVisible:
            return count(1, 2, "NAME [TIMEOUT]") && nameOnly(c.a, args[0]) && timeout(1);
        case Op::ExpectScene:
            if (!count(1, 1, "NAME")) return false;
            c.name = args[0];
            return true;
        case Op::ExpectVisible:
            return count(1, 1, "NAME") && nameOnly(c.a, args[0]);
        case Op::Autoplay:
        case Op::Background:
        case Op::Foreground:
            return count(0, 0, "nothing");
        case Op::Screenshot:
            if (!count(1, 1, "FILE.png")) return false;
            // At least one character must precede the ending, and the length test also keeps
            // size() - 4 from wrapping below zero. The match is case-sensitive: "a.PNG" is
            // refused.
            if (args[0].size() < 5 || args[0].substr(args[0].size() - 4) != ".png") {
                error = "screenshot: the file must end in .png: " + args[0];
                return false;
            }
            c.name = args[0];
            return true;
        // Never reached, since this command returned before its arguments were collected.
        case Op::ExpectLabel:
            break;
    }
    return true;
}

}  // namespace

// Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, 0.03 s is 1.8 and gives 2.
int64_t InputScript::SecondsToFrames(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 60.0));
}

std::string InputScript::PointText(kv::Vec2 p) {
    // Nine significant digits give the same float back.
    char buf[64];
    // The space between the numbers matches the "X Y" arguments of press, move and release, so the
    // result can be read back by ParseLine.
    std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string* error) {
    InputScript script;
    script.fileName_ = fileName;
    // Some editors begin a UTF-8 file with a byte-order mark.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line's number
        // in the file.
        ++number;
        Command c;
        c.line = number;
        std::string reason;
        Words probe(line);
        std::string first;
        // Only the first word is tried. If its quote is unclosed the line is not skipped, and
        // ParseLine reports the fault.
        if (!probe.Next(first, reason) && reason.empty()) continue;  // blank or comment
        // The first fault ends the parse and the commands gathered so far are dropped, so a caller
        // never gets part of a script.
        if (!ParseLine(line, c, reason)) {
            if (error) *error = fileName + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // On some platforms a directory opens as a stream without an error, hence the separate file
    // test. Passing `ec` keeps that test from throwing.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        if (error) *error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream ss;
    // An empty file puts `ss` in a failed state, but str() still returns an empty text, which
    // parses to a script with no commands.
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

}  // namespace korvane
