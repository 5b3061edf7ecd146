#pragma once
// What a quest asks for: the requirement of step 0 and how much it grows per claimed step. Once
// the quests are loaded, Value holds the requirement of the quest's current step.
namespace kv {
class XmlElement;
struct SourceError;
}  // namespace kv

class RequireValue {
  public:
    int Value = 0;
    float PercentIncreasePerStep = 0;

    // Fills `out` from a <RequireValue> element; faults name file, line and element.
    static bool Read(const kv::XmlElement& element, RequireValue& out, kv::SourceError* error);

    bool operator==(const RequireValue&) const = default;
};
