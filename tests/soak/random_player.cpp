/*
 * Plays at random through scripted input, driven by one BeforeFrame call ahead of each frame.
 * While a queued gesture is playing nothing is decided; then an idle count runs down, and only
 * after that is a dialog answered or, failing that, a random gesture queued. Every choice draws
 * from one seeded generator, so adding, removing or reordering draws changes all the play that
 * follows for a given seed. Taps by name can also be requested from outside, and share the same
 * input queue and gesture count.
 */
#include "soak/random_player.hpp"

#include <string>
#include <vector>

#include "app/input_script.hpp"
#include "app/input_script_runner.hpp"
#include "battle/skills/skill_select.hpp"
#include "battle/unit_select.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace soak {

namespace {

// The dialog buttons that let a battle carry on, in the order a player would answer them.
const char* const kCarryOnButtons[] = {"OkButton", "NoButton", "BuyFullButton", "BuyOneButton", "CloseButton"};

}  // namespace

RandomPlayer::RandomPlayer(kv::World& world, uint64_t seed) : world_(world), input_(world), rng_(seed) {}

// Both ends are included, and lo must not exceed hi.
int RandomPlayer::Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

bool RandomPlayer::Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

kv::Vec2 RandomPlayer::RandomPoint() {
    return {static_cast<float>(Uniform(0, static_cast<int>(kv::Letterbox::kVirtualWidth))),
            static_cast<float>(Uniform(0, static_cast<int>(kv::Letterbox::kVirtualHeight)))};
}

kv::GameObject* RandomPlayer::Named(const std::string& name) const {
    korvane::InputScript::Target target;
    target.name = name;
    target.text = name;
    return korvane::InputScriptRunner::Find(world_, target);
}

// False means that nothing was queued and no counter moved, so callers can try another button.
// True means only that the tap is queued: its effect comes in later frames, and energyBuys counts
// taps, not completed purchases.
bool RandomPlayer::TapNamed(const std::string& name) {
    kv::GameObject* obj = Named(name);
    if (!obj) return false;
    kv::Vec2 point;
    std::string reason;
    if (!korvane::InputScriptRunner::ScreenPoint(obj, point, reason)) return false;
    input_.Tap(point);
    ++gestures;
    if (name == "BuyFullButton" || name == "BuyOneButton") ++energyBuys;
    return true;
}

void RandomPlayer::BeforeFrame() {
    if (!input_.Done()) return;
    // Idle frames count only once the input has finished, so a long drag does not use up the pause
    // after it.
    if (idle_ > 0) {
        --idle_;
        return;
    }
    // A dialog that is still sliding in misses taps; the idle between tries gives it time.
    idle_ = Uniform(5, 40);
    // Dialogs come first; a random gesture is made only when no dialog button could be tapped.
    if (AnswerDialog()) {
        ++dialogTaps;
        return;
    }
    RandomGesture();
}

bool RandomPlayer::AnswerDialog() {
    if (Named("ResumeButton")) {
        // With leaveShare at 0.15, about 15% of answers leave, 8.5% (a tenth of the other 85%) tap
        // a sound or music button, and 76.5% resume.
        if (Chance(leaveShare)) return TapNamed(Chance(0.5) ? "MenuButton" : "ReplayButton");
        if (Chance(0.1)) return TapNamed(Chance(0.5) ? "BGSoundButton" : "BGMusicButton");
        return TapNamed("ResumeButton");
    }
    // A button that is found but has no screen point is passed over for the next name.
    for (const char* name : kCarryOnButtons)
        if (TapNamed(name)) return true;
    return false;
}

void RandomPlayer::RandomGesture() {
    // One roll picks the gesture by bands: 30% card drag, 20% hold, 15% free drag, 10% speed, 5%
    // pause, 5% tap, 15% longer idle.
    const int roll = Uniform(0, 99);
    if (roll < 30) {
        // A card dragged to anywhere: over a build position it places, elsewhere it is dropped.
        std::vector<kv::GameObject*> cards;
        for (UnitSelect* c : world_.FindObjectsOfType<UnitSelect>()) cards.push_back(c->gameObject());
        for (SkillSelect* c : world_.FindObjectsOfType<SkillSelect>()) cards.push_back(c->gameObject());
        // With no card, or none that can be reached on screen, control falls through to the hold
        // below, since a roll under 30 is also under 50.
        if (!cards.empty()) {
            kv::GameObject* card = cards[static_cast<size_t>(Uniform(0, static_cast<int>(cards.size()) - 1))];
            kv::Vec2 from;
            std::string reason;
            if (korvane::InputScriptRunner::ScreenPoint(card, from, reason)) {
                input_.Drag({from, RandomPoint(), RandomPoint()}, Uniform(2, 30));
                if (Chance(0.3)) input_.Wait(Uniform(1, 20));
                ++gestures;
                return;
            }
        }
    }
    if (roll < 50) {
        // Press, hold (long enough, at times, to start an upgrade), release.
        const kv::Vec2 p = RandomPoint();
        input_.Press(p).Wait(Uniform(0, 100)).Release(p);
        ++gestures;
        return;
    }
    if (roll < 65) {
        input_.Drag({RandomPoint(), RandomPoint()}, Uniform(1, 20));
        ++gestures;
        return;
    }
    if (roll < 75) {
        // TapNamed already adds to gestures, so speedTaps is a share of that total, not an
        // addition to it.
        if (TapNamed("ChangeSpeedButton")) ++speedTaps;
        return;
    }
    if (roll < 80) {
        if (TapNamed("PauseButton")) ++pauseTaps;
        return;
    }
    if (roll < 85) {
        input_.Tap(RandomPoint());
        ++gestures;
        return;
    }
    // Adds to the 5 to 40 frames BeforeFrame has just set, giving 15 to 130 in all.
    idle_ += Uniform(10, 90);
}

}  // namespace soak
