/*
 * Builds the quest list from XML and writes it back. Parse and Load differ in where the document
 * comes from, and both end in FromDocument, which checks the outer elements, then reads and checks
 * the rows one at a time. The first fault ends the reading, and the caller gets no collection even
 * when earlier rows were good. ToXml is the reverse and checks nothing, so its text reads back
 * only when the rows meet CheckRow's rules.
 */
#include "progression/quest_data_collection.hpp"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "battle/catalogue_xml.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"
#include "progression/catalogue_file.hpp"

namespace {

// Returns false so that a check can report and fail in one statement; a null `error` drops the
// message.
bool Fail(kv::SourceError* error, kv::SourceError e) {
    if (error) *error = std::move(e);
    return false;
}

// The element that holds a field, for the fault's line: the field's own element when written.
kv::XmlElement Where(const kv::XmlElement& quest, std::string_view record, std::string_view field) {
    // When the record or the field is not written, the fault points at the <Quest> element
    // instead.
    if (kv::XmlElement r = quest.Child(record))
        if (kv::XmlElement f = r.Child(field)) return f;
    return quest;
}

// Runs after QuestData::Read, on parsed values, so a missing element is judged by its default.
// `seen` is shared by the rows of one document and gains this row's ID.
bool CheckRow(const kv::XmlElement& quest, const QuestData& row, std::set<std::string>& seen,
              kv::SourceError* error) {
    if (row.QuestID.empty()) return Fail(error, quest.Error("<Quest> needs a <QuestID>"));
    // The insert tells whether the ID was new, so testing and recording are one step; of two equal
    // IDs, the later row is the one at fault.
    if (!seen.insert(row.QuestID).second)
        return Fail(error, quest.Error("quest \"" + row.QuestID + "\" is listed twice"));
    const std::string who = "quest \"" + row.QuestID + "\": ";
    if (row.RequireValue.Value < 1)
        return Fail(error, Where(quest, "RequireValue", "Value").Error(who + "<Value> must be at least 1"));
    // Zero passes here and in the reward checks below: a growth of 0 adds nothing from step to
    // step.
    if (row.RequireValue.PercentIncreasePerStep < 0)
        return Fail(error, Where(quest, "RequireValue", "PercentIncreasePerStep")
                               .Error(who + "<PercentIncreasePerStep> must not be negative"));
    if (row.Reward.Star < 0)
        return Fail(error, Where(quest, "Reward", "Star").Error(who + "<Star> must not be negative"));
    if (row.Reward.Gem < 0)
        return Fail(error, Where(quest, "Reward", "Gem").Error(who + "<Gem> must not be negative"));
    if (row.Reward.PercentIncreasePerStep < 0)
        return Fail(error, Where(quest, "Reward", "PercentIncreasePerStep")
                               .Error(who + "<PercentIncreasePerStep> must not be negative"));
    return true;
}

}  // namespace

std::optional<QuestDataCollection> QuestDataCollection::FromDocument(const kv::XmlDocument& doc,
                                                                     kv::SourceError* error) {
    kv::XmlElement root = doc.Root();
    if (!CatalogueXml::ExpectRoot(root, "QuestDataCollection", error) ||
        !CatalogueXml::OnlyChildren(root, {"Quests"}, error))
        return std::nullopt;
    // All the lists are fetched, not just the first, so that a second one is a fault at its own
    // place and its rows are not silently ignored.
    const std::vector<kv::XmlElement> lists = root.Children("Quests");
    if (lists.empty()) {
        Fail(error, root.Error("<QuestDataCollection> needs a <Quests> element"));
        return std::nullopt;
    }
    if (lists.size() > 1) {
        Fail(error, lists[1].Error("<QuestDataCollection> holds one <Quests> element"));
        return std::nullopt;
    }
    if (!CatalogueXml::OnlyChildren(lists[0], {"Quest"}, error)) return std::nullopt;
    QuestDataCollection out;
    std::set<std::string> seen;
    for (const kv::XmlElement& quest : lists[0].Children("Quest")) {
        // The row is read in place, and the reference holds for this turn only: the next
        // emplace_back may move the vector's storage. An empty <Quests> skips the loop and gives
        // an empty collection.
        QuestData& row = out.ListQuestData.emplace_back();
        if (!QuestData::Read(quest, row, error) || !CheckRow(quest, row, seen, error)) return std::nullopt;
    }
    return out;
}

std::optional<QuestDataCollection> QuestDataCollection::Parse(std::string text, std::string file,
                                                              kv::SourceError* error) {
    auto doc = kv::XmlDocument::Parse(std::move(text), std::move(file), error);
    if (!doc) return std::nullopt;
    return FromDocument(*doc, error);
}

std::optional<QuestDataCollection> QuestDataCollection::Load(const kv::Resources& resources,
                                                             kv::SourceError* error) {
    auto doc = CatalogueXml::Open(resources, kResourcePath, error);
    if (!doc) return std::nullopt;
    return FromDocument(*doc, error);
}

std::string QuestDataCollection::ToXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QuestDataCollection>\n  <Quests>\n";
    for (const QuestData& q : ListQuestData) {
        out += "    <Quest>\n";
        // IDs and names are free text, so characters with a meaning in XML must be escaped; the
        // numbers below need none.
        out += "      <QuestID>" + CatalogueFile::Escaped(q.QuestID) + "</QuestID>\n";
        out += "      <QuestName>" + CatalogueFile::Escaped(q.QuestName) + "</QuestName>\n";
        out += "      <RequireValue>\n";
        out += "        <Value>" + std::to_string(q.RequireValue.Value) + "</Value>\n";
        out += "        <PercentIncreasePerStep>" +
               CatalogueFile::FloatText(q.RequireValue.PercentIncreasePerStep) +
               "</PercentIncreasePerStep>\n";
        out += "      </RequireValue>\n";
        out += "      <Reward>\n";
        out += "        <Star>" + std::to_string(q.Reward.Star) + "</Star>\n";
        out += "        <Gem>" + std::to_string(q.Reward.Gem) + "</Gem>\n";
        out += "        <PercentIncreasePerStep>" +
               CatalogueFile::FloatText(q.Reward.PercentIncreasePerStep) + "</PercentIncreasePerStep>\n";
        out += "      </Reward>\n";
        out += "      <CurrentProgressValue>" + std::to_string(q.CurrentProgressValue) +
               "</CurrentProgressValue>\n";
        out += "      <CurrentStep>" + std::to_string(q.CurrentStep) + "</CurrentStep>\n";
        out += "    </Quest>\n";
    }
    out += "  </Quests>\n</QuestDataCollection>\n";
    return out;
}
