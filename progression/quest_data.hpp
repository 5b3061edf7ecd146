#pragma once
// One standing quest: its counter, its current step, what the step asks for and what it pays.
// Fields in the order of the catalogue's child elements; the last two come from the preference
// store on every load, whatever the file says.
#include <string>

#include "progression/require_value.hpp"
#include "progression/reward.hpp"

namespace kv {
class XmlElement;
struct SourceError;
}  // namespace kv

class QuestData {
  public:
    std::string QuestID;
    std::string QuestName;
    ::RequireValue RequireValue;
    ::Reward Reward;
    int CurrentProgressValue = 0;
    int CurrentStep = 0;

    // The counter has reached the current step's requirement: the step can be claimed.
    bool IsComplete() const { return CurrentProgressValue >= RequireValue.Value; }

    // Fills `out` from a <Quest> element. An element that is no field, or a value that does not
    // parse, is a fault naming file, line and element; a missing element keeps its default.
    static bool Read(const kv::XmlElement& quest, QuestData& out, kv::SourceError* error);

    bool operator==(const QuestData&) const = default;
};
