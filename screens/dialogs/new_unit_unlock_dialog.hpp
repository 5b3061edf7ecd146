#pragma once
// "New unit unlocked!" in the chain after a level is won for the first time. The opener passes
// the ids of every unit the next level unlocks, each followed by "-"; the first one is shown with
// its idle animation, which plays on real time (the results screen has stopped game time).
#include <string>

#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class TextureWidget;
}  // namespace kv

class NewUnitUnlockDialog : public DialogController {
    KV_COMPONENT(NewUnitUnlockDialog)
  public:
    static constexpr const char* kSound = "snd_unlockUnit";
    static constexpr float kFrameDelay = 0.08f;

    kv::Ref<kv::TextureWidget> unitTexture;
    // The unit shown; empty when the opener gave none.
    std::string unitID;

    // The text of the first argument before its first "-" ("03-07-" -> "03").
    static std::string FirstID(const std::vector<std::string>& agruments);

    void OnAwake() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
};
