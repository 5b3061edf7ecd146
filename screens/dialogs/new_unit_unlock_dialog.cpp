/*
 * Presents a unit by its looping idle frames. OnAwake finds the widget, and OnOpen extracts the id
 * with FirstID, which the skill dialog shares, and builds the frame folder from it.
 */
#include "screens/dialogs/new_unit_unlock_dialog.hpp"

#include "core/audio_controller.hpp"
#include "core/frame_animation.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/texture_widget.hpp"

KV_REGISTER_TYPE(NewUnitUnlockDialog, DialogController) {}

std::string NewUnitUnlockDialog::FirstID(const std::vector<std::string>& agruments) {
    if (agruments.empty()) return {};
    const std::string& text = agruments.front();
    // Without a "-" find returns npos, so substr yields the whole text; a leading "-" yields an
    // empty id, which both dialogs treat as none.
    return text.substr(0, text.find('-'));
}

void NewUnitUnlockDialog::OnAwake() {
    isAutoPlaySound = false;
    kv::GameObject* unit = Master::GetChildByName(gameObject(), "Unit");
    unitTexture = unit ? unit->GetComponent<kv::TextureWidget>() : nullptr;
    if (!unitTexture) kv::Log::WarningOnce("NewUnitUnlockDialog:Unit", "NewUnitUnlockDialog lacks the texture widget \"Unit\"");
}

void NewUnitUnlockDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
    DialogController::OnOpen(agruments, std::move(onClose));
    if (Master::Audio) Master::Audio->PlaySound(kSound);
    unitID = FirstID(agruments);
    if (unitID.empty() || !unitTexture) return;
    const std::string folder = "Textures/Characters/Units/Unit_" + unitID + "/Normal/Idle";
    // The first frame is set directly, before the animation takes over: id "03" gives
    // "Textures/Characters/Units/Unit_03/Normal/Idle/1".
    unitTexture->SetTexture(folder + "/1");
    FrameAnimation::PlayAnimation(unitTexture.Get(), folder, -1, -1, kFrameDelay, true, nullptr, this);
}
