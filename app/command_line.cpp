/*
 * Turns the arguments into Options, or into one error text, driven by a table that also produces
 * the help. ParseCommandLine reads from left to right, finds the table entry for a name and lets
 * its apply function check and store the value. Only when all arguments are read does it test the
 * options against each other, so those rules do not depend on their order. The first error ends
 * the parse. A new entry in the table is both parsed and listed by UsageText.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <functional>
#include <map>

#include "engine/time/wall_clock.hpp"

namespace korvane {
namespace {

// The whole text must be the number: "12" passes, while "12x", " 12", "+12" and a value too large
// for T fail. An unsigned T also refuses "-1". On "12x" out has already been written, so callers
// must go by the return value.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One row of the table. arg does two jobs: it is the placeholder shown in the help, and its being
// null tells the parser that no value may follow.
struct Flag {
    const char* name;
    const char* arg;  // nullptr: takes no value
    const char* help;
    std::function<std::string(Options&, const std::string&)> apply;  // returns an error or ""
};

// Built once and never changed, so the parser can hold a pointer to an entry. The order here is
// the order of the help text.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this text and exit", [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "no window and no sound device (tests, simulation, screenshots)",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "keep the saved progress (prefs.txt) in DIR",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--resources", "DIR", "search DIR for content before the built-in roots (repeatable)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--resources needs a folder");
             // Appends where the other options overwrite, so repeated folders are kept in the
             // order given.
             o.resources.push_back(v);
             return std::string();
         }},
        {"--seed", "N", "seed of the gameplay random stream (default 1)",
         [](Options& o, const std::string& v) {
             if (!ParseNumber(v, o.seed)) return "--seed: not a non-negative integer: " + v;
             // Tells a seed of 1 that was asked for from the default of 1.
             o.seedGiven = true;
             return std::string();
         }},
        {"--scene", "NAME", "start in the scene NAME (FirstMenu, Menu, Play)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--scene needs a name");
             o.scene = v;
             return std::string();
         }},
        {"--level", "N", "the level to play (with --scene Play or --autoplay)",
         [](Options& o, const std::string& v) {
             // Refusing 0 leaves it free to mean that no level was given, which the checks in
             // ParseCommandLine rely on.
             if (!ParseNumber(v, o.level) || o.level < 1) return "--level: not a level number: " + v;
             return std::string();
         }},
        {"--hard", nullptr, "play the level in hard mode", [](Options& o, const std::string&) {
             o.hard = true;
             return std::string();
         }},
        {"--autoplay", nullptr, "a built-in player plays the level and prints the result",
         [](Options& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        {"--campaign", nullptr, "with --autoplay --headless: play every level in order (with --hard: hard mode, from the store the normal campaign left)",
         [](Options& o, const std::string&) {
             o.campaign = true;
             return std::string();
         }},
        {"--frames", "N", "run N logic frames, then quit cleanly",
         [](Options& o, const std::string& v) {
             // 0 is a valid count; a negative value is refused because it stands for no limit
             // given.
             if (!ParseNumber(v, o.frames) || o.frames < 0) return "--frames: not a frame count: " + v;
             return std::string();
         }},
        {"--clock", "\"YYYY-MM-DD HH:MM:SS\"", "local date and time at start (headless clock)",
         [](Options& o, const std::string& v) {
             auto t = kv::WallClock::Parse(v);
             if (!t) return "--clock: not a date \"YYYY-MM-DD HH:MM:SS\": " + v;
             // Keeps both the text as typed and the time parsed from it.
             o.clock = v;
             o.clockEpoch = *t;
             return std::string();
         }},
        {"--screenshot", "FILE.png", "draw the last frame into FILE.png (works with --headless)",
         [](Options& o, const std::string& v) {
             // Five characters are the least that leave a name before the ending. The length is
             // tested first, because size() - 4 would wrap around on a shorter text. The ending is
             // matched exactly, so "a.PNG" is refused.
             if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
                 return "--screenshot: the file must end in .png: " + v;
             o.screenshot = v;
             return std::string();
         }},
        {"--input-script", "FILE", "play a script of taps, drags, waits and checks (docs/testing.md); exit 3 on a failed line",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--input-script needs a file");
             o.inputScript = v;
             return std::string();
         }},
        {"--record", "FILE", "write this session's input as a script that replays it (same --seed and --clock)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--record needs a file");
             o.record = v;
             return std::string();
         }},
        {"--window", "WxH", "window size in pixels (default 1280x720)",
         [](Options& o, const std::string& v) {
             auto x = v.find('x');
             // Parsed into locals, so a bad size leaves the options as they were. "1280x720"
             // splits at the x into 1280 and 720; "1280" has no x, and "1x2x3" leaves "2x3", which
             // is no number. Both limits are themselves allowed.
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                 return "--window: not a size WxH (64..16384): " + v;
             o.windowWidth = w;
             o.windowHeight = h;
             return std::string();
         }},
        {"--fullscreen", nullptr, "start in full screen", [](Options& o, const std::string&) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--dev-keys", nullptr, "enable the instant-win (Space) and instant-lose (L) keys",
         [](Options& o, const std::string&) {
             o.devKeys = true;
             return std::string();
         }},
        {"--check-content", nullptr, "validate every catalogue, template, scene, picture and sound path",
         [](Options& o, const std::string&) {
             o.checkContent = true;
             return std::string();
         }},
    };
    return flags;
}

}  // namespace

// Expects the arguments without the program's name, since the first element is looked up like the
// others. On an error the options hold whatever was read before it, so callers must look at error
// first.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--data-dir=a=b" gives the value "a=b". Text that
        // does not start with two dashes is left whole and then reported as unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (auto& f : Flags())
            if (name == f.name) flag = &f;
        if (!flag) {
            r.error = "unknown option: " + args[i];
            return r;
        }
        if (flag->arg) {
            // An inline value counts even when empty: "--scene=" does not take the next argument
            // but passes "" on, which apply refuses.
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = name + " needs a value " + flag->arg;
                    return r;
                }
                // Advancing i uses up the value, so the loop does not read it again as an option.
                value = args[++i];
            }
        } else if (inlineValue) {
            // Switches refuse a value instead of ignoring it, so "--hard=0" is an error and does
            // not turn hard mode on.
            r.error = name + " takes no value";
            return r;
        }
        // Applied as it is read, so of two equal options with a single value the later one wins.
        if (std::string e = flag->apply(r.options, value); !e.empty()) {
            r.error = e;
            return r;
        }
    }
    // From here on the options are tested as a set. The order of the tests decides which message
    // appears when several rules are broken: --hard --campaign alone passes this one and stops at
    // the next, which asks for --autoplay.
    if (r.options.hard && r.options.level == 0 && !r.options.campaign) {
        r.error = "--hard needs --level N or --campaign";
        return r;
    }
    if (r.options.campaign && !r.options.autoplay) {
        r.error = "--campaign needs --autoplay";
        return r;
    }
    if (r.options.autoplay && r.options.level == 0 && !r.options.campaign) {
        r.error = "--autoplay needs --level N or --campaign";
        return r;
    }
    if (r.options.autoplay && !r.options.inputScript.empty()) {
        r.error = "--autoplay and --input-script exclude each other (a script plays a battle with autoplay)";
        return r;
    }
    // The test for empty comes first, because both names are empty, and so equal, when neither
    // option was given.
    if (!r.options.record.empty() && r.options.record == r.options.inputScript) {
        r.error = "--record would overwrite the --input-script it plays: " + r.options.record;
        return r;
    }
    if (r.options.level > 0 && r.options.campaign) {
        r.error = "--level and --campaign exclude each other";
        return r;
    }
    // The campaign plays headless from the title screen through every battle, and ends by itself.
    if (r.options.campaign && !r.options.headless) {
        r.error = "--campaign runs with --headless";
        return r;
    }
    if (r.options.campaign && !r.options.scene.empty()) {
        r.error = "--campaign chooses its own scenes; drop --scene";
        return r;
    }
    // Frames are negative until --frames sets them, so even --frames 0 counts as given and is
    // refused.
    if (r.options.campaign && r.options.frames >= 0) {
        r.error = "--campaign ends by itself; drop --frames";
        return r;
    }
    if (r.options.campaign && (!r.options.record.empty() || !r.options.screenshot.empty())) {
        r.error = "--campaign records no session and draws no screenshot";
        return r;
    }
    // A level is played in the battle scene.
    if (r.options.level > 0 && !r.options.scene.empty() && r.options.scene != kBattleScene) {
        r.error = std::string("--level plays in the scene ") + kBattleScene + ", not " + r.options.scene;
        return r;
    }
    // Reached only when no rule was broken, with error still empty.
    return r;
}

// Pads the left column to 34 characters so the help texts line up: "  --seed N" has 10 and gets 24
// spaces. A left part of 34 or more gets two spaces instead, so the texts never run together.
std::string UsageText() {
    std::string s = "usage: korvane [options]\n\nOptions:\n";
    for (auto& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.arg ? std::string(" ") + f.arg : "");
        if (left.size() < 34) left.resize(34, ' ');
        else left += "  ";
        s += left + f.help + "\n";
    }
    return s;
}

}  // namespace korvane
