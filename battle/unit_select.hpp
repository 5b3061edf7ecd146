#pragma once
// One card of the battle's unit bar: press it, drag the unit created under the finger onto a
// free build position and release to place it, paying its price; then the card counts down.
// Unusable while locked, unaffordable, counting down or blocked by a jamming enemy.
#include <string_view>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/math.hpp"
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
    static constexpr const char* kUnitPositionTag = "UnitPosition";
    static constexpr float kPlaceMoveTime = 0.3f;
    static constexpr kv::Color kUnaffordableTint{0.62352943f, 0.62352943f, 0.62352943f, 1.0f};
    static constexpr kv::Color kLockedIconColor{1.0f, 1.0f, 1.0f, 0.7f};
    static constexpr kv::Color kPriceAffordable{1.0f, 0.92941177f, 0.0f, 1.0f};
    static constexpr kv::Color kPriceTooDear{1.0f, 0.0f, 0.0f, 1.0f};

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
    // The countdown has run out: the card may be used again.
    void EndCountdown();

    // The lane number after the first "_" of a lane object's name ("Lane_3" -> 3); 0 when
    // there is none.
    static int LaneOfName(std::string_view laneName);

    void Start() override;
    void OnDestroy() override;

  private:
    kv::GameObject* BindChild(const char* childName);
    // Places the dragged unit on a build position; false when it is no usable position.
    bool PlaceUnit(kv::GameObject* position);
};
