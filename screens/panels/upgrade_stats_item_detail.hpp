#pragma once
// One stat row of the unit panel: the widgets of an instance of "Prefabs/UI/StatsUpgradeItem",
// looked up by child name once, when the row is made. A missing child is a warning naming the
// template and the child; that part of the row then stays as the template drew it.
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace kv {
class GameObject;
class Label;
class Panel;
class TextureWidget;
}  // namespace kv

class UpgradeStatsItemDetail {
  public:
    kv::Ref<kv::TextureWidget> icon;
    kv::Ref<kv::Label> title;
    kv::Ref<kv::Label> statsValueLabel;
    kv::Ref<kv::Label> starRequire;
    kv::Ref<kv::Panel> upgradeButtonPanel;
    kv::Ref<kv::Label> alertLabel;
    kv::Ref<kv::GameObject> upgradeProgress;
    std::vector<kv::Ref<kv::TextureWidget>> listUpgradeProgressTexture;

    // The widgets below `row`; `templateName` names the row's template in warnings.
    static UpgradeStatsItemDetail Bind(kv::GameObject* row, const std::string& templateName);
    // The progress icons as plain pointers, skipping any that are gone.
    std::vector<kv::TextureWidget*> ProgressIcons() const;
};
