#pragma once
// A seeded player who knows nothing of the game: presses, holds, drags from cards to anywhere,
// taps on the speed and pause buttons, and on whatever dialog comes up (Resume mostly, so the
// battle goes on). Everything goes through the engine's scripted input, as a finger would.
// One gesture at a time; between gestures it idles a few frames.
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/scripted_input.hpp"

namespace kv {
class GameObject;
class World;
}  // namespace kv

namespace soak {

class RandomPlayer {
  public:
    RandomPlayer(kv::World& world, uint64_t seed);

    // Before every frame: queues the next gesture once the last one has been played.
    void BeforeFrame();

    // Whether a gesture is still being played.
    bool Busy() const { return !input_.Done(); }

    // Chance that a pause dialog is left through Menu or Replay instead of Resume.
    double leaveShare = 0.15;

    // What it has done (for the log).
    int gestures = 0;
    int speedTaps = 0;
    int pauseTaps = 0;
    int dialogTaps = 0;
    int energyBuys = 0;  // taps on the energy dialog's buy buttons

    // Taps the first active object named `name` when a camera shows it on the screen.
    bool TapNamed(const std::string& name);
    // The first active object named `name`, or null.
    kv::GameObject* Named(const std::string& name) const;

  private:
    bool AnswerDialog();
    void RandomGesture();
    kv::Vec2 RandomPoint();
    int Uniform(int lo, int hi);
    bool Chance(double p);

    kv::World& world_;
    kv::ScriptedInput input_;
    std::mt19937_64 rng_;
    int idle_ = 0;
};

}  // namespace soak
