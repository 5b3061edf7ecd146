/*
 * Writes applied input as replay lines, with a frame cursor so that a wait line covers just the
 * gap since the previous one. Open has to come first, because the writing methods do nothing
 * without a file; Attach then starts the cursor at the world's frame count and installs the
 * observer that feeds Record. A pointer move is held back until a later event, a background change
 * or Finish flushes it.
 */
#include "app/session_recorder.hpp"

#include <cerrno>
#include <cstring>

#include "app/input_script.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"

namespace korvane {
namespace {

// Seconds of `frames` with four decimals, trailing zeros dropped: rounding back to frames
// gives the same count.
std::string SecondsText(uint64_t frames) {
    char buf[48];
    // One frame gives 0.0167, which times 60 is 1.002 and rounds back to 1.
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(frames) / 60.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point ends the loop above, so 600 frames go from "10.0000" to "10." and then "10",
    // keeping the integer's zero.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

SessionRecorder::~SessionRecorder() {
    // The observer captures this, so it must not outlive the recorder; the world may already be
    // gone, hence IsLive.
    if (world_ && kv::World::IsLive(world_))
        if (auto* input = world_->Service<kv::Input>()) input->SetObserver(nullptr);
    if (file_) std::fclose(file_);
}

bool SessionRecorder::Open(const std::string& path, const std::string& header, std::string* error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (error) *error = "cannot write the record " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    std::fputs(header.c_str(), file_);
    if (!header.empty() && header.back() != '\n') std::fputc('\n', file_);
    std::fflush(file_);
    return true;
}

void SessionRecorder::Attach(kv::World& world) {
    world_ = &world;
    cursor_ = world.FrameCount();
    if (auto* input = world.Service<kv::Input>())
        input->SetObserver([this](uint64_t frame, const kv::InputEvent& e) { Record(frame, e); });
}

void SessionRecorder::Line(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void SessionRecorder::WaitUntil(uint64_t frameCount) {
    // Events of one frame share a single wait, and the unsigned subtraction below cannot wrap.
    if (frameCount <= cursor_) return;
    Line("wait " + SecondsText(frameCount - cursor_));
    cursor_ = frameCount;
}

void SessionRecorder::FlushMove() {
    if (!pendingMove_) return;
    // The replay queues a line's event before the frame that applies it.
    WaitUntil(pendingMove_->frame - 1);
    Line("move " + InputScript::PointText(pendingMove_->position));
    pendingMove_.reset();
}

void SessionRecorder::Record(uint64_t frame, const kv::InputEvent& e) {
    // Frame 0 has no frame before it, so frame - 1 would wrap.
    if (!file_ || frame == 0) return;
    using T = kv::InputEvent::Type;
    if (e.type == T::PointerMove) {
        if (pendingMove_ && pendingMove_->frame != frame) FlushMove();
        pendingMove_ = Move{frame, e.position};
        return;
    }
    // With the cursor at 5, a move in frame 10 and a press in frame 12 give wait 0.0667, move,
    // wait 0.0333, press.
    FlushMove();
    WaitUntil(frame - 1);
    switch (e.type) {
        case T::PointerDown:
            Line("press " + InputScript::PointText(e.position));
            break;
        case T::PointerUp:
            Line("release " + InputScript::PointText(e.position));
            break;
        case T::KeyDown:
            Line("key-down " + std::string(kv::KeyName(e.key)));
            break;
        case T::KeyUp:
            Line("key-up " + std::string(kv::KeyName(e.key)));
            break;
        case T::PointerMove:
            break;
    }
}

void SessionRecorder::RecordBackground(uint64_t frameCount, bool background) {
    if (!file_) return;
    FlushMove();
    WaitUntil(frameCount);
    Line(background ? "background" : "foreground");
}

void SessionRecorder::Finish(uint64_t lastFrame) {
    if (!file_) return;
    FlushMove();
    WaitUntil(lastFrame);
    if (world_ && kv::World::IsLive(world_))
        if (auto* input = world_->Service<kv::Input>()) input->SetObserver(nullptr);
    world_ = nullptr;
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace korvane
