#pragma once
// The shot of the two chaining casters (units 08 and 12): one short-lived bolt that no running
// shot animation holds back and, once upgraded, beams to up to three enemies in other lanes.
// The types differ only in how far the chain reaches.
#include "battle/unit_controller.hpp"
#include "engine/core/math.hpp"

class ChainShotUnit : public UnitController {
    KV_COMPONENT(ChainShotUnit)
  public:
    static constexpr float kShotDelay = 0.3f;
    static constexpr float kBoltLifetime = 0.3f;
    static constexpr float kBeamLifetime = 0.3f;
    static constexpr float kAnimatorSpeed = 0.4f;
    // An enemy counts when 1.4 x Range exceeds chainFactor x its distance.
    static constexpr float kRangeFactor = 1.4f;
    // A beam's x scale per world unit of distance to its enemy.
    static constexpr float kBeamStretch = 0.7f;
    static constexpr int kMaxChained = 3;

    void Shoot() override;
    // The beams of the upgraded shot, to the first enemies in other lanes within the chain's
    // reach, in the lane grid's order.
    void UpgradeShoot();

    // The angle of the vector from vec1 to vec2 in the x-y plane.
    static float AngleInDeg(kv::Vec3 vec1, kv::Vec3 vec2);
    static float AngleInRad(kv::Vec3 vec1, kv::Vec3 vec2);

  protected:
    // Scales the distance in the chain test: the larger, the shorter the chain.
    virtual float ChainFactor() const = 0;

  private:
    void FireBeam(kv::Vec3 from, kv::Vec3 to);
};
