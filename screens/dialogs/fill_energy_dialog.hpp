#pragma once
// Sells energy for gems: one energy at the standard price, or all that is missing at 70 % of the
// standard price. Opened from the menu without arguments, or by the battle's energy check with
// ["ReplayScene"] (restart the battle after buying) or ["GoToLevel", level] (start that level).
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class Label;
}  // namespace kv

class FillEnergyDialog : public DialogController {
    KV_COMPONENT(FillEnergyDialog)
  public:
    static constexpr const char* kReplayScene = "ReplayScene";
    static constexpr const char* kGoToLevel = "GoToLevel";
    static constexpr const char* kPlayScene = "Play";
    static constexpr const char* kBuySound = "snd_buy";
    static constexpr float kFullRefillRate = 0.7f;
    // A sale the gems cannot pay: its button grey, its price red (a press still closes).
    static constexpr const char* kUnaffordableButton = "Textures/UI/Common/Button_Grey";
    static constexpr kv::Color kUnaffordablePrice{1.0f, 0.55f, 0.5f, 1.0f};

    int energyNeedToFillFull = 0;
    int gemRequireForFull = 0;
    std::vector<std::string> agruments;

    kv::Ref<kv::Label> gemValuePerEnergy;
    kv::Ref<kv::Label> gemValueFullEnergy;

    // missing × GemPerEnergy, then × 0.7 truncated when anything is missing.
    static int FullRefillPrice(int energyMissing);

    void BuyOneEnergy_OnClick();
    void BuyFullEnergyButton_OnClick();
    // Closes; in a battle, back to the menu once closed.
    void CloseButton_OnClick() override;
    // Not enough gems: the click sound and a close, nothing bought (a battle left paused with
    // nothing on screen goes on). Otherwise the purchase, a
    // close, and then what the arguments ask for.
    void BuyEnergy(int gemRequire, int energy);

    void AssignObjects() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;

  private:
    // What the caller was about to do, once the dialog has closed after a purchase.
    void CarryOn();
    // After a sale that could not be paid: the opener's close action, and a battle paused with
    // nothing else on screen goes on.
    void ResumeBattleLeftStill();
    void ShowWhatGemsCanPay();
};
