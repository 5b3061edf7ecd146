#pragma once
// What a quest pays: the stars and gems of step 0 and how much both grow per claimed step. Once
// the quests are loaded, Star and Gem hold the reward of the quest's current step.
namespace kv {
class XmlElement;
struct SourceError;
}  // namespace kv

class Reward {
  public:
    int Star = 0;
    int Gem = 0;
    float PercentIncreasePerStep = 0;

    // Fills `out` from a <Reward> element; faults name file, line and element.
    static bool Read(const kv::XmlElement& element, Reward& out, kv::SourceError* error);

    bool operator==(const Reward&) const = default;
};
