/*
 * Reads one <Quest> element field by field, passing the two nested records to their own types'
 * Read. The checks are chained with &&, so the first fault ends the reading and is the one
 * reported; fields read before it stay written in `out`.
 */
#include "progression/quest_data.hpp"

#include <string>
#include <type_traits>
#include <vector>

#include "battle/catalogue_xml.hpp"
#include "engine/xml/source_error.hpp"
#include "engine/xml/xml_element.hpp"

namespace {

// A record field: the one child element of that name, when there is one.
bool ReadRecord(const kv::XmlElement& quest, std::string_view name, auto& out, kv::SourceError* error) {
    const std::vector<kv::XmlElement> found = quest.Children(name);
    if (found.size() > 1) {
        if (error) *error = found[1].Error("<Quest> holds one <" + std::string(name) + "> element");
        return false;
    }
    // No element counts as success and leaves `out` untouched. The type of `out`, stripped of its
    // reference, picks which record's static Read runs.
    return found.empty() || std::remove_cvref_t<decltype(out)>::Read(found[0], out, error);
}

}  // namespace

bool QuestData::Read(const kv::XmlElement& quest, QuestData& out, kv::SourceError* error) {
    return CatalogueXml::OnlyChildren(
               quest,
               {"QuestID", "QuestName", "RequireValue", "Reward", "CurrentProgressValue", "CurrentStep"},
               error) &&
           quest.ReadChild("QuestID", out.QuestID, error) &&
           quest.ReadChild("QuestName", out.QuestName, error) &&
           ReadRecord(quest, "RequireValue", out.RequireValue, error) &&
           ReadRecord(quest, "Reward", out.Reward, error) &&
           quest.ReadChild("CurrentProgressValue", out.CurrentProgressValue, error) &&
           quest.ReadChild("CurrentStep", out.CurrentStep, error);
}
