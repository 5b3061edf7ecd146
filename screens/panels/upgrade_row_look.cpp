#include "screens/panels/upgrade_row_look.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"

void UpgradeRowLook::SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled, float dimmedAlpha) {
    if (!upgradeButtonPanel) return;
    upgradeButtonPanel->SetAlpha(enabled ? 1.0f : dimmedAlpha);
    for (kv::Collider2D* c : upgradeButtonPanel->gameObject()->GetComponents<kv::Collider2D>())
        c->SetEnabled(enabled);
}

void UpgradeRowLook::SetProgress(int value, const std::vector<kv::TextureWidget*>& icons, const char* done,
                                 const char* open) {
    const size_t shown = value > 0 ? std::min(static_cast<size_t>(value), icons.size()) : 0;
    for (size_t i = 0; i < icons.size(); ++i) icons[i]->SetTexture(i < shown ? done : open);
}
