/*
 * Runs one build card of the battle: it shows the unit's picture and price, lets the player drag a
 * new unit onto a build position, and takes the gold once the unit is placed. SetInfo reads
 * unitData and isLock, so both must be filled in before it is called; it also starts the repeating
 * CheckCanSelect and, for an unlocked card, subscribes to touches. OnTouchIn leads to CreateUnit,
 * which stores the dragged object in unit and raises isSelected. OnTouching then moves that
 * object, and OnTouchUp hands it to PlaceUnit or destroys it.
 */
#include "battle/unit_select.hpp"

#include <charconv>
#include <string>

#include "battle/card_countdown.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/unit_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/image_target.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/tutorial_controller.hpp"

// The timer and the touch subscriptions below pass these methods as strings, so a renamed method
// has to change here and at those calls together.
KV_REGISTER_TYPE(UnitSelect, kv::Behaviour) {
    t.Method("CheckCanSelect", &UnitSelect::CheckCanSelect)
        .Method("OnTouchIn", &UnitSelect::OnTouchIn)
        .Method("OnTouching", &UnitSelect::OnTouching)
        .Method("OnTouchUp", &UnitSelect::OnTouchUp)
        .Method("EndCountdown", &UnitSelect::EndCountdown);
}

namespace {

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

void Show(kv::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The build lesson's steps: point at the cards, glide to a build position, say to drop.
constexpr int kTutorialCardStep = 3;
constexpr int kTutorialHoldStep = 4;
constexpr int kTutorialDropStep = 5;
constexpr float kTutorialHoldTime = 0.7f;

}  // namespace

// Reads the number after the first underscore: "Lane_3" gives 3, and "Lane_3b" also gives 3
// because parsing stops at the first non-digit. A name without an underscore, without digits after
// it, or with a number too large for int gives 0. "Lane_-2" gives -2, which PlaceUnit turns down
// together with 0.
int UnitSelect::LaneOfName(std::string_view laneName) {
    const size_t underscore = laneName.find('_');
    if (underscore == std::string_view::npos) return 0;
    const std::string_view digits = laneName.substr(underscore + 1);
    int lane = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), lane);
    if (ec != std::errc{} || end == digits.data()) return 0;
    return lane;
}

// A missing child is reported and comes back as null, so every caller has to cope with null and
// the rest of the card is still set up.
kv::GameObject* UnitSelect::BindChild(const char* childName) {
    kv::GameObject* child = Master::GetChildByName(gameObject(), childName);
    if (!child) Warn("UnitSelect: \"" + gameObject()->name() + "\" has no child \"" + childName + "\"");
    return child;
}

// The flag is a snapshot taken at start; OnTouchIn compares it with the tutorial again before
// relying on it.
void UnitSelect::Start() {
    const TutorialController* tutorial = Master::Tutorial.Get();
    isDoingTutorialBuildUnit =
        tutorial && tutorial->IsDoing(TutorialController::TutorialsIndex::BuildUnitInGameplay);
}

void UnitSelect::SetInfo() {
    // Emptying the list first keeps a second SetInfo from entering the same pictures twice.
    listSprite.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<kv::SpriteRenderer>(true))
        listSprite.emplace_back(r);
    for (auto* w : gameObject()->GetComponentsInChildren<kv::ImageWidget>(true)) listSprite.emplace_back(w);
    kv::GameObject* icon = BindChild("Icon");
    iconSprite = ImageTarget::Of(icon);
    if (kv::GameObject* o = BindChild("PriceLabel")) priceLabel = o->GetComponent<kv::Label>();
    priceRoot = BindChild("Price");
    countdown = ImageTarget::Of(BindChild("BGCountdown"));
    blockByZombie = BindChild("BlockByEnemy");
    Show(blockByZombie.Get(), false);

    pf_unit = Master::LoadUnitTemplate(unitData.UnitID);
    if (!pf_unit) Warn("UnitSelect: no template \"Prefabs/Characters/Units/Unit_" + unitData.UnitID + "\"");

    if (isLock) {
        if (kv::Component* image = iconSprite.Get()) {
            ImageTarget::SetPicture(image, kLockIcon);
            ImageTarget::SetTint(image, kLockedIconColor);
        }
        // A locked card loses its button, and OnTouchIn also returns on isLock, so a call from
        // elsewhere cannot start a drag either.
        if (icon)
            if (auto* button = icon->GetComponent<kv::Button>()) icon->RemoveComponent(button);
        Show(priceRoot.Get(), false);
    } else {
        if (kv::Component* image = iconSprite.Get())
            ImageTarget::SetPicture(image, "Textures/Characters/Units/Unit_" + unitData.UnitID + "/Icon");
        if (kv::Label* label = priceLabel.Get()) label->SetText(std::to_string(unitData.Price));
        Show(priceRoot.Get(), true);
    }
    if (kv::Component* c = countdown.Get()) Show(c->gameObject(), false);

    // Cancelling first leaves one timer running however often SetInfo is called. The first check
    // comes one full period later, and until then isCanSelect keeps its earlier value.
    CancelInvoke("CheckCanSelect");
    InvokeRepeating("CheckCanSelect", kCheckCanSelectPeriod, kCheckCanSelectPeriod);
    if (!isLock)
        if (TouchController* touch = Master::Touch.Get()) {
            touch->AddTouchEvent(TouchType::Touching, this, "OnTouching");
            touch->AddTouchEvent(TouchType::TouchUp, this, "OnTouchUp");
        }
}

// Works out selectability from the current gold and refreshes the tints. Without a battle
// controller the gold counts as 0 and the card as not blocked, so any card with a price above 0
// cannot be selected.
void UnitSelect::CheckCanSelect() {
    const GameplayController* battle = Master::Gameplay.Get();
    const bool blocked = battle && battle->isBlockUnitSelectByEnemy;
    const int gold = battle ? battle->gold : 0;
    Show(blockByZombie.Get(), blocked);
    // Locked cards are skipped because the tint pass would overwrite kLockedIconColor on the icon.
    // A blocked card keeps the tints of its last unblocked check.
    if (!isLock && !blocked) {
        // Exact gold is enough: with a price of 100, 100 gold passes and 99 does not.
        const bool affordable = gold >= unitData.Price;
        for (const auto& sprite : listSprite)
            if (kv::Component* c = sprite.Get())
                ImageTarget::SetTint(c, affordable ? kv::Color::White() : kUnaffordableTint);
        if (kv::Label* label = priceLabel.Get())
            label->SetColor(affordable ? kPriceAffordable : kPriceTooDear);
    }
    // The countdown counts here but not in the tint, so an affordable card that is counting down
    // stays white while it cannot be picked.
    isCanSelect = !isLock && !blocked && gold >= unitData.Price && !isCountingdown;
}

void UnitSelect::OnTouchIn() {
    if (isLock) return;
    // The lesson is over once any card has placed its unit, not only this one.
    const TutorialController* lesson = Master::Tutorial.Get();
    if (isDoingTutorialBuildUnit &&
        !(lesson && lesson->IsDoing(TutorialController::TutorialsIndex::BuildUnitInGameplay)))
        isDoingTutorialBuildUnit = false;
    // During the lesson the press skips the isCanSelect and isGameStart tests below: the battle
    // starts when the lesson's unit is placed, so waiting for isGameStart would block that first
    // placement.
    if (isDoingTutorialBuildUnit) {
        // The lesson's pointer glides to a build position; held on, the next hint says to drop.
        if (TutorialController* tutorial = Master::Tutorial.Get()) {
            tutorial->GoToNextStep(kTutorialHoldStep);
            kv::Ref<UnitSelect> self(this);
            // The callback runs 0.7 seconds later, when the card may be gone or the unit already
            // dropped. It therefore goes through the weak reference and moves the lesson on only
            // while isSelected still holds.
            WaitAndDo(kTutorialHoldTime, [self] {
                const UnitSelect* card = self.Get();
                TutorialController* t = Master::Tutorial.Get();
                if (card && card->isSelected && t)
                    t->CheckAndContinueNextStepTutorial(
                        TutorialController::TutorialsIndex::BuildUnitInGameplay, kTutorialDropStep);
            });
        }
    } else if (!isCanSelect || !Master::isGameStart) {
        return;
    }
    Master::PlaySoundButtonClick();
    CreateUnit();
}

// Makes the unit that follows the pointer. The positions are shown before the unit exists, so the
// failure path has to hide them again; isSelected then stays false and the later touch events do
// nothing.
void UnitSelect::CreateUnit() {
    LaneController* lanes = Master::Lane.Get();
    if (lanes) lanes->ShowUnitPositionsAvailable();
    GameplayController* battle = Master::Gameplay.Get();
    kv::GameObject* created = pf_unit.Instantiate(battle ? battle->unitsRoot.Get() : nullptr, &world());
    if (!created) {
        if (lanes) lanes->HideUnitPosition();
        return;
    }
    const kv::Camera* camera = battle ? battle->camera.Get() : nullptr;
    const kv::Input* input = world().Service<kv::Input>();
    if (camera && input) {
        const kv::Vec2 at = camera->ScreenToWorld(input->PointerPosition());
        // Only x and y come from the pointer; z stays as the template set it.
        kv::Vec3 p = created->transform().position();
        p.x = at.x;
        p.y = at.y;
        created->transform().SetPosition(p);
    }
    unit = created;
    isSelected = true;
}

void UnitSelect::OnTouching() {
    // Touch events also arrive for presses that did not start on this card; isSelected filters
    // them out.
    if (!isSelected) return;
    kv::GameObject* dragged = unit.Get();
    const TouchController* touch = Master::Touch.Get();
    if (dragged && touch) {
        kv::Vec3 p = dragged->transform().position();
        p.x = touch->mousePositionGameplay.x;
        p.y = touch->mousePositionGameplay.y;
        dragged->transform().SetPosition(p);
    }
    if (LaneController* lanes = Master::Lane.Get()) lanes->ChangeColorPosition();
}

// Tries to put the dragged unit on the given position, which must not be null. Both refusals, no
// UnitController and no valid lane, come before anything is changed, so after false the caller can
// try another position or destroy the unit.
bool UnitSelect::PlaceUnit(kv::GameObject* position) {
    kv::GameObject* dragged = unit.Get();
    UnitController* controller = dragged ? dragged->GetComponent<UnitController>() : nullptr;
    if (!controller) return false;
    const kv::GameObject* laneObject = position->parent();
    const int lane = laneObject ? LaneOfName(laneObject->name()) : 0;
    if (lane <= 0) {
        Warn("UnitSelect: build position \"" + position->name() +
             "\" is not under a lane named \"Lane_<n>\"");
        return false;
    }
    if (LaneController* lanes = Master::Lane.Get()) {
        lanes->SetUnitAtPosition(position, dragged);
        lanes->SetCharacterAtLane(dragged, lane);
    }
    // The lane is written before SetActive so that the unit already has it when it is activated.
    controller->status.CurrentLane = lane;
    controller->SetActive(true);
    kv::Tweens::Move(dragged, position->transform().position(), kPlaceMoveTime);
    // Gold is taken at placement and not at the press, so an abandoned drag costs nothing. With
    // 150 gold and a price of 100, 50 remain.
    if (GameplayController* battle = Master::Gameplay.Get()) battle->gold -= unitData.Price;
    if (AudioController* audio = Master::Audio.Get())
        audio->PlaySound("snd_unitSet" + std::to_string(world().cosmeticRandom().Range(1, 3)));
    StartCountdown();
    if (TutorialController* tutorial = Master::Tutorial.Get()) {
        using Index = TutorialController::TutorialsIndex;
        // In the first battle the waves wait for the first unit.
        if (tutorial->CheckAndFinishTutorial(Index::BuildUnitInGameplay)) {
            isDoingTutorialBuildUnit = false;
            // The game is marked as started before the spawner is told to begin its first enemies.
            Master::SetGameStarted();
            if (GameplayController* battle = Master::Gameplay.Get())
                if (LevelController* level = battle->Spawner()) level->StartInitEnenmy();
        }
        const LevelDataController* levels = Master::LevelData.Get();
        if (levels && levels->currentLevel == 2) tutorial->CheckAndStartTutorial(Index::RemoveUnit);
    }
    return true;
}

void UnitSelect::OnTouchUp() {
    if (!isSelected) return;
    bool placed = false;
    if (const TouchController* touch = Master::Touch.Get()) {
        // Placing changes no pick, but the list is the dispatcher's: walk a copy.
        const std::vector<kv::Ref<kv::GameObject>> under = touch->listObjectsAtMousePosition;
        // Several objects can lie under the pointer. Those without the position tag are passed
        // over, and a position that PlaceUnit refuses lets the search go on to the next one.
        for (const auto& entry : under) {
            kv::GameObject* obj = entry.Get();
            if (!obj || obj->tag() != kUnitPositionTag) continue;
            // One unit stands on one position and is paid once.
            if (PlaceUnit(obj)) {
                placed = true;
                break;
            }
        }
    }
    if (!placed) {
        if (kv::GameObject* dragged = unit.Get()) world().Destroy(dragged);
        // Dropped beside the grid: the lesson points at the cards again and the battle waits on.
        if (TutorialController* tutorial = Master::Tutorial.Get())
            if (tutorial->IsDoing(TutorialController::TutorialsIndex::BuildUnitInGameplay))
                tutorial->GoToPreviousStep(kTutorialCardStep);
    }
    isSelected = false;
    // This drops the card's reference only; a placed unit lives on in the scene and no longer
    // follows the pointer.
    unit.Reset();
    if (LaneController* lanes = Master::Lane.Get()) lanes->HideUnitPosition();
}

void UnitSelect::StartCountdown() {
    // Raised before the countdown starts, so a callback that ran at once would still leave the
    // flag cleared.
    isCountingdown = true;
    kv::Ref<UnitSelect> self(this);
    CardCountdown::Start(*this, countdown.Get(), unitData.TimeCountdownSelect, [self] {
        if (UnitSelect* card = self.Get()) card->EndCountdown();
    });
}

// The card becomes selectable at the next CheckCanSelect, not in this call.
void UnitSelect::EndCountdown() {
    isCountingdown = false;
    CardCountdown::Finish(countdown.Get());
}

// The removals repeat the type, object and name given in SetInfo, so that the touch controller
// stops calling a destroyed card.
void UnitSelect::OnDestroy() {
    CancelInvoke();
    if (TouchController* touch = Master::Touch.Get()) {
        touch->RemoveTouchEvent(TouchType::Touching, this, "OnTouching");
        touch->RemoveTouchEvent(TouchType::TouchUp, this, "OnTouchUp");
    }
}
