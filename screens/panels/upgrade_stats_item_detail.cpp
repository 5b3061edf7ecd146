/*
 * Collects the widgets of one upgrade row into a detail object that its panel can keep. Bind
 * searches by child name and leaves a null reference for each widget it cannot find, so users of
 * the result must test before drawing. ProgressIcons is meant to be called again for each redraw,
 * because it filters out marks that have gone since Bind.
 */
#include "screens/panels/upgrade_stats_item_detail.hpp"

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/panels/upgrade_row_look.hpp"

namespace {

template <class T>
T* Find(kv::GameObject* row, const char* child, const std::string& templateName) {
    kv::GameObject* obj = Master::GetChildByName(row, child);
    T* component = obj ? obj->GetComponent<T>() : nullptr;
    // One test covers both an absent child and a child without the wanted component, so the
    // warning text speaks of the two together.
    if (!component) {
        const std::string message = "Prefabs/" + templateName + ": no \"" + child + "\" with its widget in a stat row";
        kv::Log::WarningOnce(message, message);
    }
    return component;
}

}  // namespace

UpgradeStatsItemDetail UpgradeStatsItemDetail::Bind(kv::GameObject* row, const std::string& templateName) {
    UpgradeStatsItemDetail d;
    // A null row returns the empty detail at once, without a warning for each child.
    if (!row) return d;
    d.icon = Find<kv::TextureWidget>(row, "IconStats", templateName);
    d.title = Find<kv::Label>(row, "TitleLabel", templateName);
    d.statsValueLabel = Find<kv::Label>(row, "StatsValueLabel", templateName);
    d.starRequire = Find<kv::Label>(row, "StarRequireValueLabel", templateName);
    d.upgradeButtonPanel = Find<kv::Panel>(row, "UpgradeButton", templateName);
    d.alertLabel = Find<kv::Label>(row, "AlertLabel", templateName);
    // The progress row is a plain object with no widget of its own, so it does not go through Find
    // and needs its own warning below. When it is absent the list of marks stays empty.
    d.upgradeProgress = Master::GetChildByName(row, "UpgradeProgress");
    if (kv::GameObject* progress = d.upgradeProgress.Get()) {
        d.listUpgradeProgressTexture = UpgradeRowLook::ProgressMarks(progress);
    } else {
        const std::string message = "Prefabs/" + templateName + ": no \"UpgradeProgress\" in a stat row";
        kv::Log::WarningOnce(message, message);
    }
    return d;
}

std::vector<kv::TextureWidget*> UpgradeStatsItemDetail::ProgressIcons() const {
    return UpgradeRowLook::LiveMarks(listUpgradeProgressTexture);
}
