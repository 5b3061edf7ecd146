#pragma once
// The skill catalogue document, "Data/Skills/SkillData":
//   <SkillDataCollection><Skills><Skill><SkillID>01</SkillID>...</Skill>...</Skills></SkillDataCollection>
// one child element per SkillData field.
//
// Reading is strict, as for the other catalogues (an unknown element or a bad value is a fault
// naming file, line and element), and the game needs its three skills: fewer than three rows, or
// first rows that are not "01", "02" and "03" in that order, are a fault too.
#include <optional>
#include <string>
#include <vector>

#include "engine/xml/source_error.hpp"
#include "progression/skill_data.hpp"

namespace kv {
class Resources;
class XmlDocument;
}  // namespace kv

class SkillDataCollection {
  public:
    static constexpr const char* kResourcePath = "Data/Skills/SkillData";
    // The identifiers the first rows must carry, in order.
    static constexpr const char* kRequiredIDs[3] = {"01", "02", "03"};

    // Rows in file order.
    std::vector<SkillData> ListSkillsData;

    // Null on a fault, with `error` set.
    static std::optional<SkillDataCollection> FromDocument(const kv::XmlDocument& doc, kv::SourceError* error);
    static std::optional<SkillDataCollection> Parse(std::string text, std::string file, kv::SourceError* error);
    // The catalogue as the game loads it, through the resource search path.
    static std::optional<SkillDataCollection> Load(const kv::Resources& resources, kv::SourceError* error);
};
