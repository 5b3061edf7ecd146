/*
 * Draws the state of upgrade rows. ProgressMarks collects a row's marks as references that can be
 * kept; LiveMarks turns them into plain pointers for one redraw, and SetProgress uses those
 * without a null check, so they should not be stored.
 */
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
    // The sign is tested before the cast, because a negative value as size_t would be huge and
    // light every mark. With 10 icons, 12 gives 10 and -3 gives 0.
    const size_t shown = value > 0 ? std::min(static_cast<size_t>(value), icons.size()) : 0;
    for (size_t i = 0; i < icons.size(); ++i) icons[i]->SetTexture(i < shown ? done : open);
}

std::vector<kv::Ref<kv::TextureWidget>> UpgradeRowLook::ProgressMarks(kv::GameObject* progressRow) {
    std::vector<kv::Ref<kv::TextureWidget>> marks;
    if (!progressRow) return marks;
    for (kv::GameObject* step : progressRow->children())
        if (kv::TextureWidget* mark = step->GetComponent<kv::TextureWidget>()) marks.emplace_back(mark);
    return marks;
}

std::vector<kv::TextureWidget*> UpgradeRowLook::LiveMarks(
    const std::vector<kv::Ref<kv::TextureWidget>>& marks) {
    std::vector<kv::TextureWidget*> live;
    // A dead mark is left out instead of becoming null, so the marks behind it move up one place.
    for (const auto& ref : marks)
        if (kv::TextureWidget* mark = ref.Get()) live.push_back(mark);
    return live;
}
