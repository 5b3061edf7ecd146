#include "battle/auto_player.hpp"

#include <cmath>
#include <limits>

#include "battle/gameplay_controller.hpp"
#include "battle/gold_drop.hpp"
#include "battle/lane_controller.hpp"
#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/master.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

KV_REGISTER_TYPE(AutoPlayer, kv::Behaviour) {
    t.Field("decisionPeriod", &AutoPlayer::decisionPeriod)
        .Field("dragFrames", &AutoPlayer::dragFrames)
        .Field("upgradeHoldSeconds", &AutoPlayer::upgradeHoldSeconds)
        .Method(AutoPlayer::kDecideMethod, &AutoPlayer::Decide);
}

namespace {

float WorldX(kv::GameObject* obj) {
    return obj->transform().position().x;
}

}  // namespace

// Geometry ---------------------------------------------------------------------------------------

kv::Camera* AutoPlayer::CameraDrawing(kv::GameObject* obj) {
    if (!obj) return nullptr;
    kv::GameObject* top = obj->root();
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
        const kv::Shape2D shape = collider->WorldShape();
        if (shape.kind != kv::Shape2D::Kind::None)
            world = kv::Vec2{(shape.minX + shape.maxX) * 0.5f, (shape.minY + shape.maxY) * 0.5f};
    }
    kv::Camera* camera = CameraDrawing(obj);
    return camera ? camera->WorldToScreen(world) : kv::Vec2{};
}

// Life cycle -------------------------------------------------------------------------------------

AutoPlayer::AutoPlayer() = default;
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Awake() {
    input_ = std::make_unique<kv::ScriptedInput>(world());
}

void AutoPlayer::Start() {
    InvokeRepeating(kDecideMethod, decisionPeriod, decisionPeriod);
}

void AutoPlayer::OnDestroy() {
    CancelInvoke();
    input_.reset();
}

bool AutoPlayer::IsBusy() const {
    return input_ && !input_->Done();
}

// Decisions --------------------------------------------------------------------------------------

void AutoPlayer::Decide() {
    if (!input_ || !Master::isGameStart || IsBusy()) return;
    CollectCoins();
    if (PlaceUnit()) return;
    if (CastSkills()) return;
    UpgradeUnit();
}

void AutoPlayer::CollectCoins() {
    for (GoldDrop* coin : world().FindObjectsOfType<GoldDrop>()) {
        if (coin->isMoving) continue;
        input_->MoveTo(ScreenPointOf(coin->gameObject()));
        ++coinHovers;
    }
}

AutoPlayer::Placement AutoPlayer::ChoosePlacement() const {
    Placement best;
    const GameplayController* gameplay = Master::Gameplay.Get();
    LaneController* lanes = Master::Lane.Get();
    if (!gameplay || !lanes || gameplay->isBlockUnitSelectByEnemy) return best;

    // Ready cards, in catalogue order (creation order), and the cheapest unlocked price.
    std::vector<UnitSelect*> ready;
    int cheapestUnlocked = std::numeric_limits<int>::max();
    for (UnitSelect* card : world().FindObjectsOfType<UnitSelect>()) {
        if (card->isLock) continue;
        cheapestUnlocked = std::min(cheapestUnlocked, card->unitData.Price);
        if (card->isCanSelect && !card->isSelected) ready.push_back(card);
    }
    if (ready.empty()) return best;

    // Lanes with a free position; the enemy nearest the left edge decides, else the fewest units.
    int chosenLane = 0;
    kv::GameObject* chosenPosition = nullptr;
    float chosenEnemyX = std::numeric_limits<float>::infinity();
    size_t chosenUnits = std::numeric_limits<size_t>::max();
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

        float enemyX = std::numeric_limits<float>::infinity();
        for (kv::GameObject* enemy : lanes->GetCharactersInLaneByTag(lane, LaneController::kEnemyTag))
            enemyX = std::fmin(enemyX, WorldX(enemy));
        const size_t units = lanes->GetCharactersInLaneByTag(lane, LaneController::kUnitTag).size();

        // Every lane gets cover before any gets a second unit (threatened ones first); then the
        // nearest threat; then the lane with the fewest units.
        const bool threatened = std::isfinite(enemyX), chosenThreatened = std::isfinite(chosenEnemyX);
        const bool open = units == 0, chosenOpen = chosenUnits == 0;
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
    for (UnitSelect* card : ready) {
        lowest = std::min(lowest, card->unitData.Price);
        if (!pick || (cheapest ? card->unitData.Price < pick->unitData.Price
                               : card->unitData.Price > pick->unitData.Price))
            pick = card;
    }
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
    const int frames = perFrame > 0 ? static_cast<int>(std::ceil(upgradeHoldSeconds / perFrame)) : 1;
    input_->Press(at).Wait(frames).Release(at);
    ++gesturesStarted;
    ++upgradesTried;
    return true;
}

bool AutoPlayer::CastSkills() {
    return false;
}
