#pragma once
// --record FILE: writes what the player does as an input script. Every input event that takes
// effect (presses, moves, releases, key downs and ups) becomes one `press`/`move`/`release`/
// `key-down`/`key-up` line at the frame it took effect (and minimising as `background` and
// `foreground`), with `wait` lines between frames and a
// last `wait` up to the frame the session ended, so `--input-script FILE` with the same seed,
// clock and starting store plays the same frames with the same input. Positions are virtual
// pixels with nine significant digits (the same float back). Moves of one frame with nothing
// between them collapse into the last (the game only sees where the pointer ended the frame).
//
// Lines are written and flushed as they happen, so a session that crashes keeps its record.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"

namespace kv {
class World;
}

namespace korvane {

class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates FILE and writes `header` (comment lines, each starting with "#"). False with a
    // reason when the file cannot be written.
    bool Open(const std::string& path, const std::string& header, std::string* error);
    // Records the input of `world` from its next frame on.
    void Attach(kv::World& world);
    // One applied event (the Input observer); `frame` is the frame whose edges it made.
    void Record(uint64_t frame, const kv::InputEvent& e);
    // The game went to the background (minimised) or came back, before the frame after
    // `frameCount`.
    void RecordBackground(uint64_t frameCount, bool background);
    // The session ended after frame `lastFrame`: the closing wait, then the file is closed.
    // Safe to call twice.
    void Finish(uint64_t lastFrame);

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    // Wait lines up to the point where the replay must stand to play an event of `frame`.
    void WaitUntil(uint64_t frameCount);
    void FlushMove();
    void Line(const std::string& text);

    std::FILE* file_ = nullptr;
    std::string path_;
    kv::World* world_ = nullptr;
    // The frame count at which a replay stands after the lines written so far.
    uint64_t cursor_ = 0;
    struct Move {
        uint64_t frame;
        kv::Vec2 position;
    };
    std::optional<Move> pendingMove_;
};

}  // namespace korvane
