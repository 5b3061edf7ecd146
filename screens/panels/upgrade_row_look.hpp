#pragma once
// How the upgrade rows of the unit, gear and skill panels show their state: a button that may
// not be pressed is dimmed with its collider off, so it takes no tap at all; the progress row
// shows one done mark per upgrade bought.
#include <vector>

namespace kv {
class Panel;
class TextureWidget;
}  // namespace kv

class UpgradeRowLook {
  public:
    static void SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled, float dimmedAlpha);
    // The first `value` icons (none below 0, all past their count) show `done`, the rest `open`.
    static void SetProgress(int value, const std::vector<kv::TextureWidget*>& icons, const char* done,
                            const char* open);
};
