/*
 * Plays a battle by reading the scene and queueing pointer gestures on a scripted input. A
 * repeating timer calls Decide, which does nothing while earlier input is still playing, so a new
 * choice is made only after the last gesture has run. Before the waves it plays a lesson;
 * afterwards it queues coin hovers and then at most one gesture, trying placement, skill and
 * upgrade in that order. The Choose methods only pick a target, and their callers do the queueing
 * and counting.
 */
#include "battle/auto_player.hpp"

#include <cmath>
#include <limits>

#include "battle/gameplay_controller.hpp"
#include "battle/gold_drop.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/skills/skill_02.hpp"
#include "battle/skills/skill_select.hpp"
#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/master.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/tutorial_controller.hpp"

// Decide is registered under kDecideMethod, the same name Start hands to its repeating timer, so
// the two have to stay in step.
KV_REGISTER_TYPE(AutoPlayer, kv::Behaviour) {
    t.Field("decisionPeriod", &AutoPlayer::decisionPeriod)
        .Field("dragFrames", &AutoPlayer::dragFrames)
        .Field("upgradeHoldSeconds", &AutoPlayer::upgradeHoldSeconds)
        .Field("settleFrames", &AutoPlayer::settleFrames)
        .Field("freezeGroup", &AutoPlayer::freezeGroup)
        .Field("strikeRow", &AutoPlayer::strikeRow)
        .Field("threatShare", &AutoPlayer::threatShare)
        .Field("castShare", &AutoPlayer::castShare)
        .Field("strikeLeadSeconds", &AutoPlayer::strikeLeadSeconds)
        .Field("strikeRowLift", &AutoPlayer::strikeRowLift)
        .Field("heldCardShare", &AutoPlayer::heldCardShare)
        .Field("lessonHoldSeconds", &AutoPlayer::lessonHoldSeconds)
        .Method(AutoPlayer::kDecideMethod, &AutoPlayer::Decide);
}

namespace {

// Dereferences without a check, so callers have to rule out null first.
float WorldX(const kv::GameObject* obj) {
    return obj->transform().position().x;
}

}  // namespace

// Geometry ---------------------------------------------------------------------------------------

kv::Camera* AutoPlayer::CameraDrawing(kv::GameObject* obj) {
    if (!obj) return nullptr;
    kv::GameObject* top = obj->root();
    // The holder wins without a test of its layers. If it has no Camera component, the search goes
    // on by layer.
    if (kv::GameObject* holder = Master::GetChildByName(top, "Camera"))
        if (auto* camera = holder->GetComponent<kv::Camera>()) return camera;
    for (kv::Camera* camera : kv::Camera::All(obj->world()))
        if (camera->RendersLayer(obj->layer())) return camera;
    return kv::Camera::Main(obj->world());
}

kv::Vec2 AutoPlayer::ScreenPointOf(kv::GameObject* obj) {
    if (!obj) return {};
    kv::Vec2 world = obj->transform().position().xy();
    if (auto* collider = obj->GetComponent<kv::Collider2D>(); collider && collider->enabled()) {
        // The touch point is the middle of the shape's bounds, not the object's origin: bounds of
        // 1 to 3 in x and 0 to 4 in y give (2, 2). A shape of kind None keeps the origin.
        const kv::Shape2D shape = collider->WorldShape();
        if (shape.kind != kv::Shape2D::Kind::None)
            world = kv::Vec2{(shape.minX + shape.maxX) * 0.5f, (shape.minY + shape.maxY) * 0.5f};
    }
    kv::Camera* camera = CameraDrawing(obj);
    return camera ? camera->WorldToScreen(world) : kv::Vec2{};
}

// Life cycle -------------------------------------------------------------------------------------

AutoPlayer::AutoPlayer() = default;
// Defaulted here and not in the header, where ScriptedInput is only forward-declared: unique_ptr
// needs the complete type to delete it.
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Awake() {
    input_ = std::make_unique<kv::ScriptedInput>(world());
}

void AutoPlayer::Start() {
    InvokeRepeating(kDecideMethod, decisionPeriod, decisionPeriod);
}

void AutoPlayer::OnDestroy() {
    CancelInvoke();
    // Decide and IsBusy both test input_, so a call that comes after this reset does nothing.
    input_.reset();
}

bool AutoPlayer::IsBusy() const {
    return input_ && !input_->Done();
}

// Decisions --------------------------------------------------------------------------------------

void AutoPlayer::Decide() {
    if (!input_ || IsBusy()) return;
    // Before the waves the only thing to do is the lesson that holds them back.
    if (!Master::isGameStart) {
        PlayLesson();
        return;
    }
    CollectCoins();
    // Each of these returns true only once it has queued a gesture, and the early return is what
    // keeps a tick to one gesture. Coin hovers do not count as one, so a placement can follow them
    // in the same tick.
    if (PlaceUnit()) return;
    if (CastSkills()) return;
    UpgradeUnit();
}

void AutoPlayer::CollectCoins() {
    for (GoldDrop* coin : world().FindObjectsOfType<GoldDrop>()) {
        // A coin that is already moving needs no hover. Three resting coins queue three moves and
        // add 3 to coinHovers.
        if (coin->isMoving) continue;
        input_->MoveTo(ScreenPointOf(coin->gameObject()));
        ++coinHovers;
    }
}

// Gathers the ready cards, picks a lane, then fits a card to that lane. An empty Placement means
// that waiting is better or nothing is possible; PlaceUnit then returns false and leaves the tick
// to skills and upgrades.
AutoPlayer::Placement AutoPlayer::ChoosePlacement() const {
    Placement best;
    const GameplayController* gameplay = Master::Gameplay.Get();
    LaneController* lanes = Master::Lane.Get();
    if (!gameplay || !lanes || gameplay->isBlockUnitSelectByEnemy) return best;

    // Ready cards, in catalogue order (creation order), and the cheapest unlocked price.
    std::vector<UnitSelect*> ready;
    int cheapestUnlocked = std::numeric_limits<int>::max();
    int dearestUnlocked = 0;
    for (UnitSelect* card : world().FindObjectsOfType<UnitSelect>()) {
        if (card->isLock) continue;
        // Both price bounds cover every unlocked card, ready or not, because the rules below may
        // wait for a card that cannot be picked yet.
        cheapestUnlocked = std::min(cheapestUnlocked, card->unitData.Price);
        dearestUnlocked = std::max(dearestUnlocked, card->unitData.Price);
        if (card->isCanSelect && !card->isSelected) ready.push_back(card);
    }
    if (ready.empty()) return best;

    // Lanes with a free position; the enemy nearest the left edge decides, else the fewest units.
    int chosenLane = 0;
    kv::GameObject* chosenPosition = nullptr;
    float chosenEnemyX = std::numeric_limits<float>::infinity();
    size_t chosenUnits = std::numeric_limits<size_t>::max();
    // Lanes count from 1, which leaves chosenLane 0 free to mean that none was found.
    for (int lane = 1; lane <= lanes->NumberOfLanes(); ++lane) {
        auto row = lanes->positionsInLane.find(lane);
        if (row == lanes->positionsInLane.end()) continue;
        kv::GameObject* leftmostFree = nullptr;
        for (auto& [number, ref] : row->second) {
            kv::GameObject* position = ref.Get();
            if (!position || lanes->GetUnitAtPosition(position)) continue;
            if (!leftmostFree || WorldX(position) < WorldX(leftmostFree)) leftmostFree = position;
        }
        if (!leftmostFree) continue;

        // A lane without enemies keeps infinity, which the isfinite tests below read as quiet.
        float enemyX = std::numeric_limits<float>::infinity();
        for (kv::GameObject* enemy : lanes->GetCharactersInLaneByTag(lane, LaneController::kEnemyTag))
            enemyX = std::fmin(enemyX, WorldX(enemy));
        const size_t units = lanes->GetCharactersInLaneByTag(lane, LaneController::kUnitTag).size();

        // Every lane gets cover before any gets a second unit (threatened ones first); then the
        // nearest threat; then the lane with the fewest units.
        const bool threatened = std::isfinite(enemyX), chosenThreatened = std::isfinite(chosenEnemyX);
        const bool open = units == 0, chosenOpen = chosenUnits == 0;
        // Say lane 1 has a unit and an enemy, lane 2 is empty and quiet, and lane 3 is empty with
        // an enemy. Lane 2 replaces lane 1 because open comes before threatened, then lane 3
        // replaces lane 2 because both are open and only it is threatened. The strict comparisons
        // leave ties with the lower lane.
        bool better = false;
        if (!chosenPosition)
            better = true;
        else if (open != chosenOpen)
            better = open;
        else if (threatened != chosenThreatened)
            better = threatened;
        else if (threatened)
            better = enemyX < chosenEnemyX;
        else
            better = units < chosenUnits;
        if (better) {
            chosenLane = lane;
            chosenPosition = leftmostFree;
            chosenEnemyX = enemyX;
            chosenUnits = units;
        }
    }
    if (!chosenLane) return best;

    // An open lane gets the cheapest cover at once, so every lane is held early; a held lane
    // gets the strongest card, and a quiet held lane only with gold to spare for the next
    // threat. Catalogue order breaks ties.
    const bool threatened = std::isfinite(chosenEnemyX);
    const bool cheapest = chosenUnits == 0;
    UnitSelect* pick = nullptr;
    int lowest = std::numeric_limits<int>::max();
    // A held lane saves up for a strong card rather than fill its positions with cheap ones.
    const float heldFloor = heldCardShare * static_cast<float>(dearestUnlocked);
    for (UnitSelect* card : ready) {
        // Taken before the floor test, so the reserve rule below uses the cheapest ready card even
        // when the floor rejects it.
        lowest = std::min(lowest, card->unitData.Price);
        if (!cheapest && static_cast<float>(card->unitData.Price) < heldFloor) continue;
        if (!pick || (cheapest ? card->unitData.Price < pick->unitData.Price
                               : card->unitData.Price > pick->unitData.Price))
            pick = card;
    }
    if (!pick) return best;
    // If the cheapest ready card costs 50, a quiet held lane is built only from 100 gold upwards.
    if (!threatened && !cheapest && gameplay->gold < 2 * lowest) return best;
    // Open lanes wait for the cheapest card rather than spend the gold that would cover the
    // others on a dear one.
    if (cheapest && pick->unitData.Price > cheapestUnlocked) return best;
    best.card = pick;
    best.position = chosenPosition;
    return best;
}

bool AutoPlayer::PlaceUnit() {
    const Placement choice = ChoosePlacement();
    if (!choice.card || !choice.position) return false;
    const kv::Vec2 from = ScreenPointOf(choice.card->gameObject());
    const kv::Vec2 to = ScreenPointOf(choice.position);
    // The drag starts and ends exactly on the press and release points. The counters record the
    // attempt; whether a unit is built is left to the game's own handling of the drop.
    input_->Press(from).MoveAlong({from, to}, dragFrames).Release(to);
    ++gesturesStarted;
    ++placementsTried;
    return true;
}

UnitController* AutoPlayer::ChooseUpgrade() const {
    const GameplayController* gameplay = Master::Gameplay.Get();
    if (!gameplay) return nullptr;
    for (UnitController* unit : world().FindObjectsOfType<UnitController>()) {
        const auto& s = unit->status;
        if (!s.IsActive || !s.IsCanUpgrade || s.IsUpgraded || s.IsFreezing || unit->action.Dead) continue;
        // A unit priced 75 needs 150 gold. The first unit that passes both tests is taken, with no
        // comparison between candidates.
        if (static_cast<float>(gameplay->gold) < static_cast<float>(unit->data.Price) * 2.0f) continue;
        return unit;
    }
    return nullptr;
}

bool AutoPlayer::UpgradeUnit() {
    UnitController* unit = ChooseUpgrade();
    if (!unit) return false;
    const kv::Vec2 at = ScreenPointOf(unit->gameObject());
    // The hold is measured in game time, so it lasts as many frames as the current speed needs.
    const double perFrame = kv::Time::kStep * world().time().TimeScale();
    // With a step of 1/60 s, 1.3 s takes 78 frames at normal speed and 39 at double speed. A time
    // scale of zero would divide by zero, so it holds for one frame instead.
    const int frames = perFrame > 0 ? static_cast<int>(std::ceil(upgradeHoldSeconds / perFrame)) : 1;
    input_->Press(at).Wait(frames).Release(at);
    ++gesturesStarted;
    ++upgradesTried;
    return true;
}

// Lessons ----------------------------------------------------------------------------------------

kv::GameObject* AutoPlayer::LessonPosition() const {
    LaneController* lanes = Master::Lane.Get();
    if (!lanes) return nullptr;
    // Takes the first lane with a free position, without weighing units or enemies as
    // ChoosePlacement does. Null means that no position is free.
    for (int lane = 1; lane <= lanes->NumberOfLanes(); ++lane) {
        auto row = lanes->positionsInLane.find(lane);
        if (row == lanes->positionsInLane.end()) continue;
        kv::GameObject* leftmost = nullptr;
        for (auto& [number, ref] : row->second) {
            kv::GameObject* position = ref.Get();
            if (!position || lanes->GetUnitAtPosition(position)) continue;
            if (!leftmost || WorldX(position) < WorldX(leftmost)) leftmost = position;
        }
        if (leftmost) return leftmost;
    }
    return nullptr;
}

bool AutoPlayer::PlayLesson() {
    const TutorialController* tutorial = Master::Tutorial.Get();
    // A false result queues nothing, so the next tick looks again.
    if (!tutorial || !tutorial->isDoingTutorial) return false;
    using Index = TutorialController::TutorialsIndex;
    kv::GameObject* from = nullptr;
    if (tutorial->IsDoing(Index::BuildUnitInGameplay)) {
        // The cheapest unlocked card, as a new player takes the one the lesson points at.
        UnitSelect* pick = nullptr;
        for (UnitSelect* card : world().FindObjectsOfType<UnitSelect>())
            if (!card->isLock && !card->isSelected && (!pick || card->unitData.Price < pick->unitData.Price))
                pick = card;
        if (pick) from = pick->gameObject();
    } else if (tutorial->IsDoing(Index::UseSkill)) {
        for (SkillSelect* card : world().FindObjectsOfType<SkillSelect>())
            if (card->IsUsable() && !card->isSelected && card->pf_skill) {
                from = card->gameObject();
                break;
            }
    }
    kv::GameObject* to = LessonPosition();
    // Both ends of the drag are needed: a press without a drop target would leave the card held.
    if (!from || !to) return false;
    // The lesson moves on while the card is held, then asks for the drop.
    const int hold = static_cast<int>(std::ceil(lessonHoldSeconds / kv::Time::kStep));
    const kv::Vec2 a = ScreenPointOf(from), b = ScreenPointOf(to);
    input_->Press(a).Wait(hold).MoveAlong({a, b}, dragFrames).Wait(settleFrames).Release(b);
    ++gesturesStarted;
    ++lessonsTried;
    return true;
}

// Skills -----------------------------------------------------------------------------------------

float AutoPlayer::FieldLeft() const {
    const GameplayController* gameplay = Master::Gameplay.Get();
    const kv::GameObject* left = gameplay ? gameplay->outOfScreenPos[0].Get() : nullptr;
    // Without the anchor the field is taken to start at -16/9; with the matching fallback in
    // FieldWidth it is 32/9 wide and centred on x = 0.
    return left ? WorldX(left) : -16.0f / 9.0f;
}

float AutoPlayer::FieldWidth() const {
    const GameplayController* gameplay = Master::Gameplay.Get();
    const kv::GameObject* right = gameplay ? gameplay->outOfScreenPos[2].Get() : nullptr;
    const float x = right ? WorldX(right) : 16.0f / 9.0f;
    // The lower bound keeps the width positive even if the anchors coincide or are in reverse
    // order.
    return std::fmax(x - FieldLeft(), 1e-3f);
}

// Freeze and air strike aim at a bare point, with no object for CameraDrawing to start from, so
// this goes through the battle's own camera. Without one the result is the zero vector.
kv::Vec2 AutoPlayer::ScreenOfWorld(kv::Vec2 world) const {
    const GameplayController* gameplay = Master::Gameplay.Get();
    const kv::Camera* camera = gameplay ? gameplay->camera.Get() : nullptr;
    return camera ? camera->WorldToScreen(world) : kv::Vec2{};
}

bool AutoPlayer::ChooseMine(SkillCast& cast) const {
    LaneController* lanes = Master::Lane.Get();
    if (!lanes) return false;
    float nearest = std::numeric_limits<float>::infinity();
    kv::GameObject* chosen = nullptr;
    for (int lane = 1; lane <= lanes->NumberOfLanes(); ++lane) {
        float enemyX = std::numeric_limits<float>::infinity();
        for (kv::GameObject* enemy : lanes->GetCharactersInLaneByTag(lane, LaneController::kEnemyTag))
            enemyX = std::fmin(enemyX, WorldX(enemy));
        // Skips quiet lanes and those whose leading enemy is no nearer than the one already chosen
        // for.
        if (!std::isfinite(enemyX) || enemyX >= nearest) continue;
        auto row = lanes->positionsInLane.find(lane);
        if (row == lanes->positionsInLane.end()) continue;
        kv::GameObject* inFront = nullptr;
        for (auto& [number, ref] : row->second) {
            kv::GameObject* position = ref.Get();
            // Only positions strictly left of the leading enemy count, and the rightmost of them
            // is kept, so the mine lies just ahead of it.
            if (!position || lanes->GetUnitAtPosition(position) || WorldX(position) >= enemyX) continue;
            if (!inFront || WorldX(position) > WorldX(inFront)) inFront = position;
        }
        if (!inFront) continue;
        // Updated only once a position is found. A lane whose enemy is at x = 1 but has no free
        // position in front therefore does not shut out another lane whose enemy is at x = 3.
        nearest = enemyX;
        chosen = inFront;
    }
    if (!chosen) return false;
    cast.screen = ScreenPointOf(chosen);
    return true;
}

bool AutoPlayer::ChooseFreeze(SkillCast& cast) const {
    const LaneController* lanes = Master::Lane.Get();
    const SkillDataController* skills = Master::SkillData.Get();
    if (!lanes || !skills) return false;
    const float radius = Skill_02::WorldRadius(skills->skill_02_data.Raridus);
    std::vector<kv::Vec2> points;
    for (kv::GameObject* obj : lanes->GetCharactersAtAllLaneByTag(LaneController::kEnemyTag)) {
        const EnemyController* enemy = obj->GetComponent<EnemyController>();
        // Enemies that are frozen or dead would inflate the group. An object without an
        // EnemyController is still counted.
        if (enemy && (enemy->status.IsFreezing || enemy->action.Dead)) continue;
        points.push_back(obj->transform().position().xy());
    }
    int best = 0;
    kv::Vec2 centre;
    // Each enemy is tried as the centre and counts itself, so a lone enemy scores 1. With radius 1
    // and enemies in a row at x = 0, 0.8 and 1.6 the scores are 2, 3 and 2, and the middle one is
    // chosen.
    for (const kv::Vec2& c : points) {
        int count = 0;
        for (const kv::Vec2& p : points)
            if (std::hypot(p.x - c.x, p.y - c.y) <= radius) ++count;
        // Ties go to the group nearer the left edge.
        if (count > best || (count == best && c.x < centre.x)) {
            best = count;
            centre = c;
        }
    }
    // On a field from -2 to 2 with the default shares, the cast limit is 1.4 and the threat limit
    // -0.4. A pair centred at 1 is frozen, a lone enemy there is not, a lone enemy at -1 is, and a
    // group centred at 1.5 has to wait.
    if (best == 0 || centre.x > FieldLeft() + castShare * FieldWidth()) return false;
    const bool threatening = centre.x < FieldLeft() + threatShare * FieldWidth();
    if (best < freezeGroup && !threatening) return false;
    cast.screen = ScreenOfWorld(centre);
    return true;
}

bool AutoPlayer::ChooseAirStrike(SkillCast& cast) const {
    LaneController* lanes = Master::Lane.Get();
    const GameplayController* gameplay = Master::Gameplay.Get();
    if (!lanes || !gameplay || !gameplay->gameplayRoot) return false;
    size_t bestCount = 0;
    float bestLeft = std::numeric_limits<float>::infinity();
    kv::Vec2 target;
    for (int lane = 1; lane <= lanes->NumberOfLanes(); ++lane) {
        const std::vector<kv::GameObject*> row = lanes->GetCharactersInLaneByTag(lane, LaneController::kEnemyTag);
        if (row.empty()) continue;
        float sumX = 0, sumY = 0, sumSpeed = 0, left = std::numeric_limits<float>::infinity();
        for (kv::GameObject* obj : row) {
            const kv::Vec3 p = obj->transform().position();
            sumX += p.x;
            sumY += p.y;
            left = std::fmin(left, p.x);
            // An object without an EnemyController adds no speed but still counts in n, which
            // lowers the mean.
            if (const EnemyController* enemy = obj->GetComponent<EnemyController>())
                sumSpeed += enemy->data.MoveSpeed;
        }
        // More enemies win, then the smaller leftmost x; a full tie stays with the lower lane.
        if (row.size() < bestCount || (row.size() == bestCount && left >= bestLeft)) continue;
        const float n = static_cast<float>(row.size());
        // An enemy walks MoveSpeed x 0.006 world units a second of game time.
        const float lead = sumSpeed / n * std::fabs(EnemyController::kMoveFactor) * strikeLeadSeconds;
        bestCount = row.size();
        bestLeft = left;
        target = {sumX / n - lead, sumY / n};
    }
    // The cast limit applies to the point after the lead, while the threat test uses the leftmost
    // enemy where it stands now.
    if (bestCount == 0 || target.x > FieldLeft() + castShare * FieldWidth()) return false;
    const bool threatening = bestLeft < FieldLeft() + threatShare * FieldWidth();
    if (static_cast<int>(bestCount) < strikeRow && !threatening) return false;
    // The lift is set in the battle root's local units, so the root's scale turns it into world
    // units: 20 at a scale of 0.01 raises the target by 0.2.
    target.y += strikeRowLift * gameplay->gameplayRoot->transform().lossyScale().y;
    cast.screen = ScreenOfWorld(target);
    return true;
}

AutoPlayer::SkillCast AutoPlayer::ChooseSkillCast() const {
    SkillCast cast;
    for (SkillSelect* card : world().FindObjectsOfType<SkillSelect>()) {
        if (!card->IsUsable() || card->isSelected || !card->pf_skill) continue;
        const std::string& id = card->skillData.SkillID;
        // Each chooser writes cast.screen only just before it returns true, so a failed one leaves
        // nothing behind for the next card. Any other id is passed over.
        const bool chosen = id == "01" ? ChooseMine(cast) : id == "02" ? ChooseFreeze(cast)
                                                          : id == "03" ? ChooseAirStrike(cast) : false;
        if (chosen) {
            // Set only on success, so a null card tells CastSkills that there is nothing to cast.
            cast.card = card;
            return cast;
        }
    }
    return cast;
}

bool AutoPlayer::CastSkills() {
    const SkillCast cast = ChooseSkillCast();
    if (!cast.card) return false;
    const kv::Vec2 from = ScreenPointOf(cast.card->gameObject());
    // The wait comes between the drag and the release, so the pointer is already resting on the
    // target when it lets go.
    input_->Press(from).MoveAlong({from, cast.screen}, dragFrames).Wait(settleFrames).Release(cast.screen);
    ++gesturesStarted;
    ++skillsTried;
    return true;
}
