#pragma once
// The rating request in the chain after a won level. It keeps the opener's continuation and runs
// it when it closes, whichever button closed it. Accepting is remembered in the store, so the
// request never comes again, and opens the game's store page through the engine's URL opener.
#include "screens/dialogs/dialog_controller.hpp"

class RatingDialog : public DialogController {
    KV_COMPONENT(RatingDialog)
  public:
    static constexpr const char* kSound = "snd_specialDialog";

    void YesButton_OnClick();
    // The decline button: the base close, which also runs the continuation.
    void NoButton_OnClick();

    void OnAwake() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
};
