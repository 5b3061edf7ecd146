/*
 * Runs a door animation around a scene change as a chain of callbacks. Play starts the closing
 * move; its end calls OnClosed, which runs the half-way action, waits and starts the opening move;
 * the end of that calls OnOpened, which runs the last action and destroys the object. Doors,
 * anchors and label are found by child name in Awake, so Awake has to run before Play. A missing
 * child costs only its own part of the picture, and the chain still advances.
 */
#include "screens/transition.hpp"

#include <string>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"

KV_REGISTER_TYPE(Transition, kv::Behaviour) {}

namespace {
kv::GameObject* Bind(kv::GameObject* root, const char* name) {
    kv::GameObject* child = Master::GetChildByName(root, name);
    if (!child) kv::Log::WarningOnce(std::string("transition:") + name, std::string("Prefabs/UI/Transition lacks \"") + name + "\"");
    return child;
}
}  // namespace

void Transition::Awake() {
    // Stays on screen while the next scene loads.
    world().DontDestroyOnLoad(gameObject());
    kv::GameObject* root = gameObject();
    leftDoor = Bind(root, "LeftDoor");
    rightDoor = Bind(root, "RightDoor");
    centerDoor = Bind(root, "CenterDoor");
    leftDoorPos = {Bind(root, "LeftDoorFirstPos"), Bind(root, "LeftDoorEndPos")};
    rightDoorPos = {Bind(root, "RightDoorFirstPos"), Bind(root, "RightDoorEndPos")};
    centerDoorPos = {Bind(root, "CenterDoorFirstPos"), Bind(root, "CenterDoorEndPos")};
    loadingLabel = Bind(root, "LoadingLabel");

    // Snaps a door to its open anchor, wherever the template left it; without the door or the
    // anchor nothing moves.
    auto place = [](const kv::Ref<kv::GameObject>& door, const kv::Ref<kv::GameObject>& at) {
        if (door && at) door->transform().SetPosition(at->transform().position());
    };
    place(leftDoor, leftDoorPos[0]);
    place(rightDoor, rightDoorPos[0]);
    place(centerDoor, centerDoorPos[0]);
    if (loadingLabel) loadingLabel->SetActive(false);
}

void Transition::Play(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                      float delay) {
    onHalfComplete_ = std::move(onHalfComplete);
    onComplete_ = std::move(onComplete);
    time_ = time;
    delay_ = delay;
    PlayTransitionSound();
    MoveDoors(1, [this] { OnClosed(); });
}

void Transition::MoveDoors(int posIndex, std::function<void()> onDone) {
    const size_t i = static_cast<size_t>(posIndex);
    // The three moves share time_, and only the right door's carries onDone, so the callback is
    // handed over once.
    if (centerDoor && centerDoorPos[i])
        kv::Tweens::MoveY(centerDoor.Get(), centerDoorPos[i]->transform().position().y, time_).SetRealTime();
    if (leftDoor && leftDoorPos[i])
        kv::Tweens::MoveX(leftDoor.Get(), leftDoorPos[i]->transform().position().x, time_).SetRealTime();
    if (rightDoor && rightDoorPos[i]) {
        kv::Tweens::MoveX(rightDoor.Get(), rightDoorPos[i]->transform().position().x, time_)
            .SetRealTime()
            .OnComplete(std::move(onDone));
    } else {
        // Without the right door the same time still passes.
        WaitAndDo(time_, std::move(onDone), true);
    }
}

void Transition::OnClosed() {
    closed_ = true;
    if (loadingLabel) loadingLabel->SetActive(true);
    StopSounds();
    // Read only now, so a replacement may be set until the doors have closed. It is moved to a
    // local and both members are cleared before the call, so neither action can run a second time.
    std::function<void()> action = tempOnHalfComplete ? std::move(tempOnHalfComplete) : std::move(onHalfComplete_);
    tempOnHalfComplete = nullptr;
    onHalfComplete_ = nullptr;
    if (action) action();
    WaitAndDo(
        delay_,
        [this] {
            closed_ = false;
            if (loadingLabel) loadingLabel->SetActive(false);
            PlayTransitionSound();
            MoveDoors(0, [this] { OnOpened(); });
        },
        true);
}

void Transition::OnOpened() {
    StopSounds();
    // A scene loaded during the hold has until this point to set tempOnComplete; the caller's
    // onComplete is then dropped, not run as well.
    std::function<void()> action = tempOnComplete ? std::move(tempOnComplete) : std::move(onComplete_);
    tempOnComplete = nullptr;
    onComplete_ = nullptr;
    if (action) action();
    world().Destroy(gameObject());
}

void Transition::PlayTransitionSound() {
    if (Master::Audio) Master::Audio->PlaySound(kSound, kVolume);
}

void Transition::StopSounds() {
    if (Master::Audio) Master::Audio->StopSound();
}
