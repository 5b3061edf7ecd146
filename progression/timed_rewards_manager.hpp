#pragma once
// The game's side of the timed rewards: while its object is active it listens to the platform's
// timed-rewards service, and every claimed reward pays 1000 stars, whatever the service lists
// for it, and counts for the timed-reward quest. It lives in the free-reward dialog, where the
// claim button is.
#include "engine/scene/behaviour.hpp"

class TimedRewardsManager : public kv::Behaviour {
    KV_COMPONENT(TimedRewardsManager)
  public:
    static constexpr int kStarsPerClaim = 1000;
    static constexpr const char* kRewardSound = "snd_getReward";
    static constexpr const char* kEffect = "Effect_Star";
    static constexpr float kEffectTime = 2.0f;
    static constexpr const char* kQuestTimedReward = "07";

    // The claim event's handler: `index` is the claimed reward's place in the service's list.
    void OnClaimPrizeTimedRewards(float index);

    void OnEnable() override;
    void OnDisable() override;
};
