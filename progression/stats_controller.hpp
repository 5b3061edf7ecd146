#pragma once
// The player's wallet and energy meter: gems, stars, energy with its real-time refill (also for
// the time the game was closed), the play counters and the battle-gold constants. One instance
// for the whole run, on the registry object; registered in Master::Stats when created.
//
// Every quantity has a getter and a setter of the same name (`Star()`, `Star(value)`); the
// setters are the only way to change one, and each saves the wallet at once: "Gem", "Star",
// "Energy", "MaxEnergy", "TimesPlay" and "TimesLevelComplete" are written together and the store
// is asked for one durable write. Callers add or spend by writing the new balance; no setter
// refuses a negative Gem or Star.
//
// Energy refills one per 10 minutes of the wall clock (world.clock()). The countdown ticks once
// per real second while the game runs; the time away is credited from "lastTimeInGame" on the
// first frame and on every return from the background. A clock set back credits nothing; the
// saved countdown is taken as at most one refill either way, so no stored value (hand-edited,
// damaged, or shifted by many clock changes) holds the next energy back for more than one
// refill and a minute.
#include <cstdint>
#include <string_view>

#include "engine/scene/behaviour.hpp"

class StatsController : public kv::Behaviour {
    KV_COMPONENT(StatsController)
  public:
    // Battle economy, read by the battle.
    static constexpr int GoldPerCoin = 10;
    static constexpr float timePerGold = 1.5f;
    // Gem price of one energy; real-time minutes per energy. Independent of the player's level.
    static constexpr int GemPerEnergy = 10;
    static constexpr int minuteFillPerEnergy = 10;
    static constexpr int kMaxEnergy = 15;

    // Quests fed by the wallet: gems earned, stars earned, energy spent.
    static constexpr const char* kQuestGemEarned = "08";
    static constexpr const char* kQuestStarEarned = "09";
    static constexpr const char* kQuestEnergySpent = "10";

    // Seconds until the next energy is added; may be 0 or negative right after a long absence.
    int timeRemainingCountdownEnergy = 0;
    // The player has opened the rating page (written by the rating dialog; read at start).
    bool isClickedRating = false;

    // a + b held to the int range: a reward paid into a hand-edited balance never wraps it.
    static int SaturatedSum(int a, int b);

    int Gem() const { return gem_; }
    void Gem(int value);
    int Star() const { return star_; }
    void Star(int value);
    int Energy() const { return energy_; }
    // Clamped to 0..MaxEnergy; the decrease reported to the quest is taken before the clamp.
    void Energy(int value);
    int MaxEnergy() const { return maxEnergy_; }
    void MaxEnergy(int value);
    int TimesPlay() const { return timesPlay_; }
    void TimesPlay(int value);
    int TimesLevelComplete() const { return timesLevelComplete_; }
    void TimesLevelComplete(int value);

    void SaveData();
    void ReadData();
    // Credits the energy earned while the game was away.
    void CheckEnergyGot();
    // Schedules one countdown tick one real second ahead; a tick already pending is dropped, so
    // never more than one is pending.
    void CountdownTimeEnergy();
    // Records "lastTimeInGame" (now) and the countdown, and writes the store.
    void SetLastTimeInGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void TickCountdownEnergy(uint64_t epoch);
    void ReportQuest(std::string_view questID, int amount);
    void SetEnergyNotification();

    int gem_ = 0;
    int star_ = 0;
    int energy_ = 0;
    int maxEnergy_ = kMaxEnergy;
    int timesPlay_ = 0;
    int timesLevelComplete_ = 0;
    // Bumped to drop the pending tick.
    uint64_t tickEpoch_ = 0;
};
