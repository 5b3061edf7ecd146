#pragma once
// One skill's catalogue row: identifier, name, the cooldown after a cast and the level from which
// the skill is available. Fields in the order of the catalogue's child elements.
#include <string>

namespace kv {
class XmlElement;
struct SourceError;
}  // namespace kv

class SkillData {
  public:
    std::string SkillID;
    std::string SkillName;
    float TimeCountdown = 0;
    int UnlockAtLevel = 0;

    // Fills `out` from a <Skill> element. An element that is no field, or a value that does not
    // parse, is a fault naming file, line and element; a missing element keeps its default.
    static bool Read(const kv::XmlElement& skill, SkillData& out, kv::SourceError* error);

    // The four catalogue fields of `row` (the effect records carry them too).
    void CopyRow(const SkillData& row);

    bool operator==(const SkillData&) const = default;
};
