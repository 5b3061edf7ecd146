/*
 * Presents the first skill id of the opening arguments as an icon. OnAwake looks up the texture
 * widget once, and OnOpen runs the base opening, plays the sound and points that widget at the
 * skill's texture.
 */
#include "screens/dialogs/new_skill_unlock_dialog.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/dialogs/new_unit_unlock_dialog.hpp"

KV_REGISTER_TYPE(NewSkillUnlockDialog, DialogController) {}

void NewSkillUnlockDialog::OnAwake() {
    isAutoPlaySound = false;
    kv::GameObject* skill = Master::GetChildByName(gameObject(), "Skill");
    skillTexture = skill ? skill->GetComponent<kv::TextureWidget>() : nullptr;
    if (!skillTexture)
        kv::Log::WarningOnce("NewSkillUnlockDialog:Skill", "NewSkillUnlockDialog lacks the texture widget \"Skill\"");
}

void NewSkillUnlockDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
    DialogController::OnOpen(agruments, std::move(onClose));
    if (Master::Audio) Master::Audio->PlaySound(kSound);
    skillID = NewUnitUnlockDialog::FirstID(agruments);
    // Without an id or a widget the dialog still opens, and its texture stays as it was.
    if (skillID.empty() || !skillTexture) return;
    // Id "05" gives "Textures/Skills/Skill_05/Skill_05_Icon".
    skillTexture->SetTexture("Textures/Skills/Skill_" + skillID + "/Skill_" + skillID + "_Icon");
}
