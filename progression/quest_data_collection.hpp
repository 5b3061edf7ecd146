#pragma once
// The quest catalogue document, "Data/Quests/QuestData":
//   <QuestDataCollection><Quests><Quest><QuestID>01</QuestID>...</Quest>...</Quests></QuestDataCollection>
// one child element per QuestData field; RequireValue and Reward hold their own fields.
//
// Reading is strict, as for the other catalogues (an unknown element or a bad value is a fault
// naming file, line and element). A row that would break the quest loop is a fault too: an
// empty or repeated QuestID, a requirement below 1 (every step would be claimable at once,
// forever), a negative reward or a negative growth.
#include <optional>
#include <string>
#include <vector>

#include "engine/xml/source_error.hpp"
#include "progression/quest_data.hpp"

namespace kv {
class Resources;
class XmlDocument;
}  // namespace kv

class QuestDataCollection {
  public:
    static constexpr const char* kResourcePath = "Data/Quests/QuestData";

    // Rows in file order, which is the order of the quest panel.
    std::vector<QuestData> ListQuestData;

    // Null on a fault, with `error` set.
    static std::optional<QuestDataCollection> FromDocument(const kv::XmlDocument& doc,
                                                           kv::SourceError* error);
    static std::optional<QuestDataCollection> Parse(std::string text, std::string file,
                                                    kv::SourceError* error);
    // The catalogue as the game loads it, through the resource search path.
    static std::optional<QuestDataCollection> Load(const kv::Resources& resources, kv::SourceError* error);

    // The document FromDocument reads back to the same rows.
    std::string ToXml() const;
};
