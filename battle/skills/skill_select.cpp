/*
 * Builds the battle's skill cards and takes each through press, drag, release and countdown.
 * FillSkillBar gives a new card its catalogue row and lock state and then calls SetInfo, which
 * sets the pictures and subscribes an unlocked card to the touch dispatcher. OnTouchIn creates the
 * skill and sets isSelected; without that flag OnTouching and OnTouchUp do nothing. OnTouchUp
 * starts the countdown after a successful cast or destroys the skill after a refused one, and then
 * ends the selection.
 */
#include "battle/skills/skill_select.hpp"

#include <string>

#include "battle/card_countdown.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/skills/skill_controller.hpp"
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
#include "engine/ui/button.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(SkillSelect, kv::Behaviour) {
    t.Method("OnTouchIn", &SkillSelect::OnTouchIn)
        .Method("OnTouching", &SkillSelect::OnTouching)
        .Method("OnTouchUp", &SkillSelect::OnTouchUp)
        .Method("EndCountdown", &SkillSelect::EndCountdown);
}

namespace {

// Held this long, the skill lesson moves on to its "drop it" hint.
constexpr float kTutorialHoldTime = 0.7f;

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

void Show(kv::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

int FurthestLevelWon() {
    if (const SkillDataController* skills = Master::SkillData.Get()) return skills->LastLevel();
    return 0;
}

}  // namespace

// The bar -------------------------------------------------------------------------------------

int SkillSelect::FillSkillBar(GameplayController& battle) {
    const SkillDataController* skills = Master::SkillData.Get();
    kv::GameObject* root = battle.gameplayRoot.Get();
    if (!skills || !root) return 0;
    kv::GameObject* grid = Master::GetChildByName(root, kGridName);
    if (!grid) {
        Warn(std::string("SkillSelect: \"Gameplay Root\" has no child \"") + kGridName + "\"; no skill bar");
        return 0;
    }
    ObjectTemplate card = Master::LoadTemplate(kCardTemplate);
    if (!card) {
        Warn(std::string("SkillSelect: no template \"Prefabs/") + kCardTemplate + "\"; the skill bar stays empty");
        return 0;
    }
    // The level after the last one won counts as reached: with LastLevel at 3 the value is 4, so a
    // skill with UnlockAtLevel 4 is open and one with 5 is locked.
    const int furthest = FurthestLevelWon() + 1;
    int made = 0;
    for (const SkillData& row : skills->listSkillsData) {
        kv::GameObject* obj = card.Instantiate(grid, &battle.world());
        SkillSelect* select = obj ? obj->GetComponent<SkillSelect>() : nullptr;
        // A card that cannot be made is skipped and left out of the count; the remaining rows
        // still get theirs.
        if (!select) {
            if (obj)
                Warn(std::string("SkillSelect: template \"Prefabs/") + kCardTemplate + "\" carries no SkillSelect");
            continue;
        }
        // Row and lock state have to be in place before SetInfo, which chooses the picture and the
        // touch events by them. Start also needs the row later, for the skill template's ID.
        select->skillData = row;
        select->isLock = furthest < row.UnlockAtLevel;
        select->SetInfo();
        ++made;
    }
    // Runs once after the loop, so the grid arranges the complete set of cards.
    if (auto* layout = grid->GetComponent<kv::Grid>()) layout->Reposition();
    return made;
}

// The card ------------------------------------------------------------------------------------

kv::GameObject* SkillSelect::BindChild(const char* childName) {
    kv::GameObject* child = Master::GetChildByName(gameObject(), childName);
    if (!child) Warn("SkillSelect: \"" + gameObject()->name() + "\" has no child \"" + childName + "\"");
    return child;
}

void SkillSelect::SetInfo() {
    kv::GameObject* iconObject = BindChild("Icon");
    icon = ImageTarget::Of(iconObject);
    countdown = ImageTarget::Of(BindChild("Countdown"));
    if (isLock) {
        if (kv::Component* image = icon.Get()) {
            ImageTarget::SetPicture(image, kLockedIcon);
            ImageTarget::SetTint(image, kLockedIconColor);
        }
        // Takes the press handling off the icon. IsUsable refuses a locked card as well, even
        // during the skill lesson.
        if (iconObject)
            if (auto* button = iconObject->GetComponent<kv::Button>()) iconObject->RemoveComponent(button);
    } else if (kv::Component* image = icon.Get()) {
        ImageTarget::SetPicture(image, "Textures/Skills/Skill_" + skillData.SkillID + "/Skill_" + skillData.SkillID + "_Icon");
    }
    if (kv::Component* c = countdown.Get()) Show(c->gameObject(), false);
    if (!isLock)
        if (TouchController* touch = Master::Touch.Get()) {
            // The events name their methods by string, so these names have to match the ones
            // registered at the top and the ones removed in OnDestroy.
            touch->AddTouchEvent(TouchType::Touching, this, "OnTouching");
            touch->AddTouchEvent(TouchType::TouchUp, this, "OnTouchUp");
        }
}

// Until this has run pf_skill is empty and OnTouchIn refuses the press. A locked card may lack its
// template without a warning, since it cannot be cast.
void SkillSelect::Start() {
    isCanSelect = true;
    pf_skill = Master::LoadSkillTemplate(skillData.SkillID);
    if (!pf_skill && !isLock) Warn("SkillSelect: no template \"Prefabs/Skills/Skill_" + skillData.SkillID + "\"");
}

bool SkillSelect::IsUsable() const {
    // The skill lesson lets an unlocked card react before the battle and while counting down;
    // other lessons do not, or skills would come free of their countdown while a hint shows.
    const TutorialController* tutorial = Master::Tutorial.Get();
    if (!isLock && tutorial && tutorial->IsDoing(TutorialController::TutorialsIndex::UseSkill)) return true;
    return isCanSelect && !isCountingdown && !isLock && Master::isGameStart;
}

// The search goes below the created object, because a skill's behaviour usually sits on a child of
// its root. Null too when the object was destroyed during the drag.
SkillController* SkillSelect::DraggedSkill() const {
    kv::GameObject* obj = skill.Get();
    return obj ? obj->GetComponentInChildren<SkillController>(true) : nullptr;
}

void SkillSelect::OnTouchIn() {
    // isSelected keeps a second press from creating another skill while one is still being
    // dragged.
    if (!IsUsable() || isSelected || !pf_skill) return;
    GameplayController* battle = Master::Gameplay.Get();
    kv::GameObject* created = pf_skill.Instantiate(battle ? battle->skillsRoot.Get() : nullptr, &world());
    if (!created) return;
    // Set only once the instance exists, so after a failed creation the release is ignored.
    isSelected = true;
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kClickSound);
    // Only this skill shows the available positions in the lanes; OnTouchUp hides them again when
    // its cast is refused.
    if (skillData.SkillID == kMineID)
        if (LaneController* lanes = Master::Lane.Get()) lanes->ShowUnitPositionsAvailable();
    const kv::Camera* camera = battle ? battle->camera.Get() : nullptr;
    const kv::Input* input = world().Service<kv::Input>();
    // Puts the skill under the pointer at once; otherwise it would stay at its template's position
    // until the first drag event. z is kept.
    if (camera && input) {
        const kv::Vec2 at = camera->ScreenToWorld(input->PointerPosition());
        kv::Vec3 p = created->transform().position();
        p.x = at.x;
        p.y = at.y;
        created->transform().SetPosition(p);
    }
    skill = created;
    // The press moves the lesson on one step. A second step follows 0.7 seconds later if the card
    // is selected at that moment; a release clears isSelected and so holds it back.
    if (TutorialController* tutorial = Master::Tutorial.Get();
        tutorial &&
        tutorial->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::UseSkill, -1)) {
        kv::Ref<SkillSelect> self(this);
        WaitAndDo(kTutorialHoldTime, [self] {
            const SkillSelect* card = self.Get();
            TutorialController* t = Master::Tutorial.Get();
            if (card && card->isSelected && t)
                t->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::UseSkill, -1);
        });
    }
}

void SkillSelect::OnTouching() {
    if (!isSelected) return;
    if (SkillController* s = DraggedSkill()) s->OnChoosingPosition();
}

void SkillSelect::OnTouchUp() {
    if (!isSelected) return;
    SkillController* s = DraggedSkill();
    // A skill without its behaviour counts as a refused cast, so the created object is still
    // removed below.
    const bool cast = s && s->Set();
    if (cast) {
        StartCountdown();
        // On level 2 the waves wait for the first skill.
        if (TutorialController* tutorial = Master::Tutorial.Get();
            tutorial && tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::UseSkill)) {
            // Reached only by the cast that finishes the lesson: it starts the game and the
            // level's enemies, which later casts leave alone.
            Master::SetGameStarted();
            if (GameplayController* battle = Master::Gameplay.Get())
                if (LevelController* level = battle->Spawner()) level->StartInitEnenmy();
        }
    } else {
        // A refused cast starts no countdown, so the card can be pressed again right away, and the
        // lesson returns to its earlier step.
        if (kv::GameObject* obj = skill.Get()) world().Destroy(obj);
        if (TutorialController* tutorial = Master::Tutorial.Get())
            if (tutorial->IsDoing(TutorialController::TutorialsIndex::UseSkill))
                tutorial->GoToPreviousStep(0);
        if (skillData.SkillID == kMineID)
            if (LaneController* lanes = Master::Lane.Get()) lanes->HideUnitPosition();
    }
    // Runs on both paths. After a cast the card lets go of the skill without destroying it.
    isSelected = false;
    skill.Reset();
}

void SkillSelect::StartCountdown() {
    // Set before the countdown starts: if the callback came at once, setting it afterwards would
    // leave the card blocked.
    isCountingdown = true;
    kv::Ref<SkillSelect> self(this);
    CardCountdown::Start(*this, countdown.Get(), skillData.TimeCountdown, [self] {
        if (SkillSelect* card = self.Get()) card->EndCountdown();
    });
}

void SkillSelect::EndCountdown() {
    isCountingdown = false;
    CardCountdown::Finish(countdown.Get());
}

void SkillSelect::OnDestroy() {
    CancelInvoke();
    // The dispatcher was given this card as the receiver, so the events have to go before the card
    // does.
    if (TouchController* touch = Master::Touch.Get()) {
        touch->RemoveTouchEvent(TouchType::Touching, this, "OnTouching");
        touch->RemoveTouchEvent(TouchType::TouchUp, this, "OnTouchUp");
    }
}
