#pragma once
// One card of the battle's unit bar: press it, drag the unit created under the finger onto a
// free build position and release to place it, paying its price; then the card counts down.
// Unusable while locked, unaffordable, counting down or blocked by a jamming enemy.
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class GameObject;
class Label;
class SpriteRenderer;
class SpriteWidget;
class TextureWidget;
}  // namespace kv

class UnitSelect : public kv::Behaviour {
    KV_COMPONENT(UnitSelect)
  public:
    static constexpr const char* kLockIcon = "Textures/Characters/Units/unit_lock";
    static constexpr float kCheckCanSelectPeriod = 0.2f;

    UnitData unitData;
    bool isSelected = false;
    bool isLock = false;
    kv::Ref<kv::GameObject> unit;
    ObjectTemplate pf_unit;
    bool isCanSelect = false;
    bool isCountingdown = false;
    // Every drawable of the card (sprite renderers and sprite or texture widgets).
    std::vector<kv::Ref<kv::Component>> listSprite;
    kv::Ref<kv::Component> iconSprite;
    kv::Ref<kv::GameObject> priceRoot;
    kv::Ref<kv::Label> priceLabel;
    kv::Ref<kv::Component> countdown;
    kv::Ref<kv::GameObject> blockByZombie;
    bool isDoingTutorialBuildUnit = false;

    void SetInfo();
    void CheckCanSelect();
    void OnTouchIn();
    void OnTouching();
    void OnTouchUp();
    void CreateUnit();
    void StartCountdown();

    void Start() override;
    void OnDestroy() override;
};
