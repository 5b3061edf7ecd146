/*
 * Pays out a claimed timed reward. Enabling the object adds a named handler to the platform
 * service and disabling it removes the same one. A claim plays its feedback, advances the quest,
 * adds the stars and last adds the service's listed amount to a stored total; a controller or
 * service that is absent skips just its own step.
 */
#include "progression/timed_rewards_manager.hpp"

#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/stats_controller.hpp"

KV_REGISTER_TYPE(TimedRewardsManager, kv::Behaviour) {
    // OnEnable and OnDisable build their handlers from this same string, so the three spellings
    // must stay equal.
    t.Method("OnClaimPrizeTimedRewards", &TimedRewardsManager::OnClaimPrizeTimedRewards);
}

void TimedRewardsManager::OnEnable() {
    if (auto* rewards = world().Service<kv::TimedRewards>())
        rewards->AddClaimHandler(kv::Handler::Make(this, "OnClaimPrizeTimedRewards"));
}

void TimedRewardsManager::OnDisable() {
    if (auto* rewards = world().Service<kv::TimedRewards>())
        rewards->RemoveClaimHandler(kv::Handler::Make(this, "OnClaimPrizeTimedRewards"));
}

void TimedRewardsManager::OnClaimPrizeTimedRewards(float index) {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kRewardSound);
    if (EffectController* effects = Master::Effect.Get())
        effects->CreateEffect(kEffect, gameObject()->transform().position(), kEffectTime);
    if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue(kQuestTimedReward, 0, true);
    // A balance of 2147483000 ends at 2147483647 instead of wrapping negative.
    if (StatsController* stats = Master::Stats.Get()) stats->Star(StatsController::SaturatedSum(stats->Star(), kStarsPerClaim));
    // The amounts the service lists are only kept as a running total.
    const auto* rewards = world().Service<kv::TimedRewards>();
    // Without the service or a listed entry this is null, and the total below grows by 0.
    const kv::TimedReward* listed = rewards ? rewards->Reward(static_cast<int>(index)) : nullptr;
    if (kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetInt(PrefKeys::MY_REWARD_KEY, prefs->GetInt(PrefKeys::MY_REWARD_KEY, 0) + (listed ? listed->reward : 0));
        prefs->Save();
    }
}
