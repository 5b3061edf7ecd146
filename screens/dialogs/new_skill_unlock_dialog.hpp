#pragma once
// "New skill unlocked!" next in the chain after a first win: the first skill id of the argument
// (ids each followed by "-") shown by its icon.
#include <string>

#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class TextureWidget;
}  // namespace kv

class NewSkillUnlockDialog : public DialogController {
    KV_COMPONENT(NewSkillUnlockDialog)
  public:
    static constexpr const char* kSound = "snd_unlockUnit";

    kv::Ref<kv::TextureWidget> skillTexture;
    std::string skillID;

    void OnAwake() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
};
