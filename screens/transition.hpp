#pragma once
// The door transition that covers a scene change: the doors close over `time` seconds of real
// time, hold `delay` seconds while the next scene loads (the object survives the load), and open
// again over `time`; then it destroys itself. Works while the game is paused.
//
// A scene that must act once the doors have opened finds the transition object when it starts
// and sets tempOnComplete; tempOnHalfComplete likewise replaces the caller's half-way action.
// The first positions of the doors are the open state, the end positions the closed state.
#include <array>
#include <functional>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class Transition : public kv::Behaviour {
    KV_COMPONENT(Transition)
  public:
    static constexpr const char* kSound = "snd_transition";
    static constexpr float kVolume = 1.0f;

    std::function<void()> tempOnHalfComplete;
    std::function<void()> tempOnComplete;

    kv::Ref<kv::GameObject> leftDoor;
    kv::Ref<kv::GameObject> rightDoor;
    kv::Ref<kv::GameObject> centerDoor;
    // First (open) and end (closed) anchors.
    std::array<kv::Ref<kv::GameObject>, 2> leftDoorPos;
    std::array<kv::Ref<kv::GameObject>, 2> rightDoorPos;
    std::array<kv::Ref<kv::GameObject>, 2> centerDoorPos;
    kv::Ref<kv::GameObject> loadingLabel;

    // Closes, holds and opens; called by the screen controller right after creating it.
    void Play(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time, float delay);

    // Doors closed and not yet opening again.
    bool isClosed() const { return closed_; }

    void Awake() override;

  private:
    void MoveDoors(int posIndex, std::function<void()> onDone);
    void OnClosed();
    void OnOpened();
    void PlayTransitionSound();
    static void StopSounds();

    std::function<void()> onHalfComplete_;
    std::function<void()> onComplete_;
    float time_ = 0.6f;
    float delay_ = 0.2f;
    bool closed_ = false;
};
