#pragma once
// The built-in player: plays a battle through the pointer alone, as a finger would. It queues
// presses, moves and releases on the engine's scripted input, so the touch dispatcher, the
// cards, the units and the coins react exactly as they do to a player; it reads battle state
// but never writes it (gold and placement change only through the game's own code). The app
// adds it to "Play" for --autoplay; a test may add it to any battle scene.
//
// Policy, once per decision tick (every decisionPeriod seconds of game time, only while the
// battle runs, and only when no gesture of the previous tick is still being played):
//  (a) Coins: the pointer hovers for one frame over each coin on the field that is not yet
//      flying to the counter, in creation order (a coin is collected when the pointer passes
//      over it).
//  (b) Placement, when a card is ready (unlocked, affordable, not counting down, not jammed):
//      - lane: among lanes with a free build position, a lane without units before one with
//        units (every lane gets cover first), then a lane with enemies, then the one whose
//        leftmost enemy is nearest the left edge; among quiet lanes the one with the fewest
//        units (scientists count); ties go to the lower lane number;
//      - position: the leftmost free build position of that lane;
//      - unit: for a lane without units the cheapest unlocked card, waiting for it when it is
//        not ready (so one dear card does not take the gold that covers the others); otherwise the
//        most expensive ready card that costs at least heldCardShare of the dearest unlocked
//        card, waiting (saving gold) while there is none, so held lanes fill with strong units
//        rather than cheap ones; a quiet lane that already has units is built only while the
//        gold covers the cheapest ready card twice, keeping a reserve for the next threat; ties
//        go to catalogue order;
//      - gesture: press on the card, drag to the position over dragFrames frames, release.
//  (d) Upgrade, when nothing was placed or cast: the oldest placed unit whose upgrade is offered, that
//      is neither frozen nor dead, while the battle gold covers twice its price: press on it,
//      keep the pointer still for upgradeHoldSeconds of game time, release.
//  (c) Skills, when nothing was placed and a skill card is ready (unlocked, not counting down),
//      in card order; skills cost nothing, so each is cast as soon as it has a use:
//      - mine: the lane whose leftmost enemy is nearest the left edge, on that lane's free build
//        position nearest in front of (left of) that enemy; no free position in front of it,
//        no mine;
//      - freeze: centred on the enemy that has the most unfrozen enemies within the freeze
//        radius; cast when that group holds at least freezeGroup enemies, or when its centre
//        is in the left threatShare of the field; never on a group still entering (beyond the
//        left castShare of the field);
//      - air strike: over the lane with the most enemies (ties: the one nearest the left edge),
//        centred on their mean x, moved left by the distance they walk in strikeLeadSeconds,
//        and strikeRowLift pixels above them (the rockets land that far below the marker);
//        cast when the row holds at least strikeRow enemies, or one is in the left
//        threatShare of the field, and the target is within the left castShare;
//      - gesture: press on the card, drag to the point over dragFrames frames, hold still for
//        settleFrames frames (the skill follows the finger a frame late), release.
// Before the waves start, a lesson may hold them back (the first battle waits for a unit, level 2
// for a skill): the player does what the lesson asks, pressing the cheapest unlocked unit card
// (or the first usable skill card), holding it lessonHoldSeconds, and dropping it on the leftmost
// free build position of the lowest lane that has one.
// At most one gesture (a press with its release) is under way at any time; the coin hovers
// of a tick come before its gesture. Nothing here draws random numbers, so the same seed gives
// the same battle.
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Camera;
class GameObject;
class ScriptedInput;
}  // namespace kv

class SkillSelect;
class UnitSelect;
class UnitController;

class AutoPlayer : public kv::Behaviour {
    KV_COMPONENT(AutoPlayer)
  public:
    static constexpr const char* kDecideMethod = "Decide";

    // Settings.
    float decisionPeriod = 0.5f;
    int dragFrames = 8;
    // The game needs 0.1 s before the bar shows and 1 s to fill it; the rest is margin.
    float upgradeHoldSeconds = 1.3f;
    int settleFrames = 3;
    int freezeGroup = 2;
    int strikeRow = 2;
    float threatShare = 0.4f;
    // Freeze and air strike wait until their target is this far into the field (from the left).
    float castShare = 0.85f;
    // The airplane's crossing and the rockets' fall.
    float strikeLeadSeconds = 2.0f;
    float strikeRowLift = 20.0f;
    // A held lane takes no card cheaper than this share of the dearest unlocked card.
    float heldCardShare = 0.4f;
    // The lessons move on while a card is held 0.7 s; the rest is margin.
    float lessonHoldSeconds = 0.9f;

    // What the player has done so far (for tests and the log).
    int gesturesStarted = 0;
    int placementsTried = 0;
    int upgradesTried = 0;
    int coinHovers = 0;
    int skillsTried = 0;
    int lessonsTried = 0;

    AutoPlayer();
    ~AutoPlayer() override;

    // One decision tick (repeating timer).
    void Decide();

    // The screen point (virtual pixels) at which a finger touches `obj`: the centre of its own
    // enabled collider, else its position, through the camera that draws it.
    static kv::Vec2 ScreenPointOf(kv::GameObject* obj);
    // The camera that draws `obj`: the "Camera" under its root, else the first camera that
    // renders its layer, else the main camera; null when the world has none.
    static kv::Camera* CameraDrawing(kv::GameObject* obj);

    // True while a gesture or coin sweep is still being played.
    bool IsBusy() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    struct Placement {
        UnitSelect* card = nullptr;
        kv::GameObject* position = nullptr;
    };
    struct SkillCast {
        SkillSelect* card = nullptr;
        kv::Vec2 screen;  // where to release
    };

    void CollectCoins();
    // The lesson gesture, when a lesson holds the waves back; false when there is none.
    bool PlayLesson();
    kv::GameObject* LessonPosition() const;
    bool PlaceUnit();
    bool UpgradeUnit();
    bool CastSkills();

    Placement ChoosePlacement() const;
    UnitController* ChooseUpgrade() const;
    SkillCast ChooseSkillCast() const;
    bool ChooseMine(SkillCast& cast) const;
    bool ChooseFreeze(SkillCast& cast) const;
    bool ChooseAirStrike(SkillCast& cast) const;
    // The world x of the field's left and right edges (the battle root's anchors).
    float FieldLeft() const;
    float FieldWidth() const;
    kv::Vec2 ScreenOfWorld(kv::Vec2 world) const;

    std::unique_ptr<kv::ScriptedInput> input_;
};
