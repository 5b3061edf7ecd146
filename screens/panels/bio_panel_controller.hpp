#pragma once
// A biography panel: a unit list, the selected unit as a live figure with its name, level and
// experience bar, and the biography page of that unit. This form greys out the units still
// locked, as the gear panels do; BioPanelController1 (menu hub panel 8) lists every unit, so
// every story can be read from the start.
//
// The page a unit's story is on is content: listBioPage names, per unit, the selector of the
// page manager that shows it. A unit without an entry leaves the page shown as it is.
#include <string>
#include <string_view>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"
#include "screens/panels/bio_page_of_unit.hpp"
#include "screens/panels/unit_preview_widgets.hpp"

namespace kv {
class GameObject;
class Label;
class Slider;
}  // namespace kv

class BioPanelManager;

class BioPanelController : public kv::Behaviour {
    KV_COMPONENT(BioPanelController)
  public:
    static constexpr const char* kUnitSelectButtonTemplate = "UI/UnitSelect_BioPanel";

    // The preview widgets, by child name under the panel.
    using UnitPreview = UnitPreviewWidgets;

    std::string unitSelectedID;
    UnitData unitData;
    kv::Ref<kv::GameObject> unitShow;
    kv::Ref<kv::GameObject> BioPanel;
    kv::Ref<kv::GameObject> BiounitSelectPanel;
    bool isSetListUnit = false;
    bool isAssign = false;
    ObjectTemplate pf_unitSelectButton;
    std::vector<kv::Ref<kv::GameObject>> listUnitSelectButton;
    UnitPreview unitPreview;
    // Set on the scene object.
    kv::Ref<BioPanelManager> bioPanelManager;
    std::vector<BioPageOfUnit> listBioPage;
    float previewScale = 1.3f;

    void OnOpen();
    void AssignObject();
    void SetInfo();
    void SetListUnit();
    void SetUnitSelectButtonTexture();
    void SetUnitPreview();
    void UnitSelect_OnClick(kv::GameObject* unitSelectButton);
    // Shows the selected unit's biography page.
    void ShowBiography();

    void Awake() override;

  protected:
    // Whether a unit's button is locked on this panel.
    virtual bool IsLocked(const UnitData& unit) const;
};
