#pragma once
// The game and real clocks. Logic always advances in fixed 1/60 s frames; clocks are derived
// from frame counters so that equal frame counts give bit-equal times on every run.
#include <cstdint>

namespace kv {

class Time {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kStep = 1.0 / kFramesPerSecond;
    // Comparisons against due times allow for float delays (0.3f is a hair above 0.3).
    static constexpr double kEpsilon = 1e-6;

    // Game time: scaled by the time scale (0 pause, 1, 2).
    double GameTime() const { return gameTicks_ * kStep; }
    // Real time: unscaled, advances by one step per frame.
    double RealTime() const { return static_cast<double>(frame_) * kStep; }
    float DeltaTime() const { return static_cast<float>(kStep * scale_); }
    float UnscaledDeltaTime() const { return static_cast<float>(kStep); }
    uint64_t FrameCount() const { return frame_; }

    // The scale in effect this frame; a change applies from the next frame.
    float TimeScale() const { return pendingScale_; }
    float EffectiveTimeScale() const { return scale_; }
    void SetTimeScale(float s) { pendingScale_ = s < 0 ? 0 : s; }

    // Called by the frame loop at the start of each frame.
    void BeginFrame() {
        scale_ = pendingScale_;
        ++frame_;
        gameTicks_ += scale_;
    }
    void Reset() { *this = Time(); }

private:
    uint64_t frame_ = 0;
    double gameTicks_ = 0;
    float scale_ = 1;
    float pendingScale_ = 1;
};

}  // namespace kv
