#pragma once
// An input script (--input-script FILE): one command a line, checked whole before the run
// starts, so a bad line stops the game before anything is played or saved.
//
//   tap NAME | tap X Y                 press and release (two frames)
//   drag A B                           A, B: NAME or X,Y; press on A, then move to B over 10
//                                      frames and release (B is found after the press lands)
//   press X Y | move X Y | release X Y one pointer event on the next frame, no wait (recorded
//                                      sessions; the point may lie off the screen)
//   key KEYNAME                        key down, then up on the next frame
//   key-down KEYNAME | key-up KEYNAME  one key event on the next frame, no wait
//   wait SECONDS                       run that much game frames (rounded to whole frames)
//   wait-scene NAME [TIMEOUT]          until NAME is loaded and its doors are open (default 10 s)
//   wait-visible NAME [TIMEOUT]        until an active object NAME exists (default 10 s)
//   expect-scene NAME | expect-visible NAME | expect-label NAME TEXT
//   autoplay                           the built-in player finishes the current battle
//   background | foreground            the game goes to the background (minimised) and back
//   screenshot FILE.png
//   # comment (also after a command, when "#" starts a word)
//
// NAME is an object name, "Parent/Name" (an object whose parent has that name) or either with a
// 1-based index, "Name[2]" (the second active match); names with spaces are written in double
// quotes. X and Y are virtual screen pixels, origin top left, 0..1280 and 0..720 for tap and drag. TEXT is the
// rest of the line, or a double-quoted string (for spaces at its ends or an empty text).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace korvane {

class InputScript {
public:
    enum class Op {
        Tap,
        Drag,
        Press,
        Move,
        Release,
        Key,
        KeyDown,
        KeyUp,
        Wait,
        WaitScene,
        WaitVisible,
        ExpectScene,
        ExpectVisible,
        ExpectLabel,
        Autoplay,
        Background,
        Foreground,
        Screenshot,
    };

    // A point on screen, given directly or as an object to find when the command runs.
    struct Target {
        bool isPoint = false;
        kv::Vec2 point;
        std::string name;  // the object's name, without path or index
        std::string parent;  // "" when no parent was named
        int index = 1;  // which active match, from 1
        std::string text;  // as written, for messages
    };

    struct Command {
        Op op = Op::Wait;
        int line = 0;
        Target a, b;
        std::string name;  // scene or object name, or the screenshot file
        std::string text;  // expect-label
        kv::Key key = kv::Key::Unknown;
        int64_t frames = 0;  // wait; the timeout of wait-scene and wait-visible
    };

    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr int kDragFrames = 10;

    // Parses a whole script. On the first bad line returns nothing and sets `error` to
    // "FILE:LINE: reason", FILE being `fileName`.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName,
                                            std::string* error);
    // Reads and parses a file; an unreadable file is "FILE: reason".
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    // Seconds as whole frames (rounded to the nearest frame), as `wait` counts them.
    static int64_t SecondsToFrames(double seconds);
    // The text form of a target that Parse reads back, for recorded scripts.
    static std::string PointText(kv::Vec2 p);

    const std::string& fileName() const { return fileName_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::string fileName_;
    std::vector<Command> commands_;
};

}  // namespace korvane
