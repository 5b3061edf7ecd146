#pragma once
// How the upgrade rows of the unit, gear and skill panels show their state: a button that may
// not be pressed is dimmed with its collider off, so it takes no tap at all; the progress row
// shows one done mark per upgrade bought.
#include <vector>

#include "engine/core/object.hpp"

namespace kv {
class GameObject;
class Panel;
class TextureWidget;
}  // namespace kv

class UpgradeRowLook {
  public:
    // The marks of a progress row: the texture widgets among its children, in order.
    static std::vector<kv::Ref<kv::TextureWidget>> ProgressMarks(kv::GameObject* progressRow);
    // The marks still alive, as plain pointers.
    static std::vector<kv::TextureWidget*> LiveMarks(const std::vector<kv::Ref<kv::TextureWidget>>& marks);
    static void SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled, float dimmedAlpha);
    // The first `value` icons (none below 0, all past their count) show `done`, the rest `open`.
    static void SetProgress(int value, const std::vector<kv::TextureWidget*>& icons, const char* done,
                            const char* open);
};
