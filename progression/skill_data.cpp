/*
 * Fills a catalogue row from XML and copies a row into another record.
 */
#include "progression/skill_data.hpp"

#include "battle/catalogue_xml.hpp"
#include "engine/xml/xml_element.hpp"

bool SkillData::Read(const kv::XmlElement& skill, SkillData& out, kv::SourceError* error) {
    // Stops at the first fault, leaving the fields read before it written.
    return CatalogueXml::OnlyChildren(skill, {"SkillID", "SkillName", "TimeCountdown", "UnlockAtLevel"}, error) &&
           skill.ReadChild("SkillID", out.SkillID, error) && skill.ReadChild("SkillName", out.SkillName, error) &&
           skill.ReadChild("TimeCountdown", out.TimeCountdown, error) &&
           skill.ReadChild("UnlockAtLevel", out.UnlockAtLevel, error);
}

// Goes field by field, so an effect record keeps its effect values; a new catalogue field needs a
// line here.
void SkillData::CopyRow(const SkillData& row) {
    SkillID = row.SkillID;
    SkillName = row.SkillName;
    TimeCountdown = row.TimeCountdown;
    UnlockAtLevel = row.UnlockAtLevel;
}
