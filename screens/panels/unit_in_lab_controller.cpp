/*
 * Animates a unit's figure in the headquarters and turns a tap on it into an opened unit panel.
 * Active has to run first, since it stores the id that OnClick later hands to the panel.
 */
#include "screens/panels/unit_in_lab_controller.hpp"

#include <cmath>

#include "core/frame_animation.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(UnitInLabController, kv::Behaviour) {
    t.Field("unitID", &UnitInLabController::unitID).Method("OnClick", &UnitInLabController::OnClick);
}

// NaN and infinity have no int value, so they fall back to 100. The cast drops the fraction
// towards zero: y 35.7 gives 65, y -35.7 gives 135.
int UnitInLabController::DepthAt(float spotLocalY) {
    if (!std::isfinite(spotLocalY)) return 100;
    return 100 - static_cast<int>(spotLocalY);
}

void UnitInLabController::Active(const std::string& id) {
    unitID = id;
    kv::GameObject* self = gameObject();
    kv::GameObject* sprite = Master::GetChildByName(self, "Sprite");
    kv::Widget* picture = nullptr;
    if (sprite) {
        // The picture may be either widget kind; a texture widget wins if both are present.
        picture = sprite->GetComponent<kv::TextureWidget>();
        if (!picture) picture = sprite->GetComponent<kv::SpriteWidget>();
    }
    if (!picture) {
        kv::Log::WarningOnce("UnitInLab:sprite", "Prefabs/Characters/Units/UnitInLab: no \"Sprite\" picture");
        return;
    }
    const kv::GameObject* spot = self->parent();
    picture->SetDepth(DepthAt(spot ? spot->transform().localPosition().y : 0.0f));
    FrameAnimation::PlayAnimation(picture, kIdleFramesPrefix + id + kIdleFramesSuffix, -1, -1, kFrameDelay,
                                  true, nullptr, this);
}

void UnitInLabController::OnClick() {
    UIControllerMenu* hub = Master::UIMenu.Get();
    kv::GameObject* panel = hub ? hub->Panel(UIControllerMenu::kPanelUnits) : nullptr;
    UnitPanelController* units = panel ? panel->GetComponent<UnitPanelController>() : nullptr;
    // The id is set before the panel opens, so a refresh during opening already finds this unit.
    if (units) units->unitSelectedID = unitID;
    if (hub) hub->OpenPanel(UIControllerMenu::kPanelUnits, "", true);
    if (units) {
        // SetInfo leaves the tint of an already filled list alone, hence the separate call to mark
        // the new selection.
        units->SetInfo();
        units->SetUnitSelectButtonTexture();
    }
    // A running lesson's pointer would linger over the transition.
    if (const TutorialController* lessons = Master::Tutorial.Get(); lessons && lessons->isDoingTutorial)
        if (kv::GameObject* step = lessons->currentStepGO.Get()) step->SetActive(false);
}
