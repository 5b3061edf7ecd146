#pragma once
// A frame-by-frame animation from a resource folder, played on the sprite renderer of its object
// (or, without one, its texture widget); the class-wide PlayAnimation offers the same to anyone.
// The real-time twin of Master::PlayAnimation: its waits ignore the time scale, so it keeps
// playing while the game is paused, and a startIndex of -1 plays the whole folder.
//
// onCompletes is class-wide and only grows: every Play of a component with an onComplete adds
// that handler again, and each non-looping run that ends without an action of its own calls
// every registered handler, once per registration.
#include <functional>
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handler.hpp"

namespace kv {
class Component;
}  // namespace kv

class FrameAnimation : public kv::Behaviour {
    KV_COMPONENT(FrameAnimation)
  public:
    std::string pathToTextures;
    int startIndex = -1;
    int endIndex = -1;
    float delay = 0.05f;
    bool isLoop = true;
    bool playOnAwake = true;
    kv::HandlerList onComplete;

    inline static kv::HandlerList onCompletes;

    void Play();

    // Frames of the folder, sorted by their names read as integers, loaded as sprites and, only
    // when that finds none, as textures. Shows startIndex..endIndex one per `delay` of real time
    // (startIndex -1: every frame from 0); the first one delay after the call. A host has all its
    // other waits cancelled first; without one the registry object hosts the steps.
    static void PlayAnimation(kv::Component* imageComponent, const std::string& path, int startIndex,
                              int endIndex, float delay, bool isLoop,
                              std::function<void()> onComplete = nullptr, kv::Behaviour* host = nullptr);

    // Back to the state of a fresh process (test harness).
    static void ResetStatics();

    void Start() override;
};
