/*
 * Turns the skill catalogue's XML into a list of rows, or into nothing plus an error. Parse starts
 * from text and Load from the resource path; both hand the document to FromDocument, which applies
 * the catalogue's rules. It reads the rows first and then checks their number and leading
 * identifiers, and the first fault ends the read.
 */
#include "progression/skill_data_collection.hpp"

#include <iterator>
#include <string>

#include "battle/catalogue_xml.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"

namespace {

// `error` may be null; the caller then learns only that the read failed.
bool Fail(kv::SourceError* error, kv::SourceError e) {
    if (error) *error = std::move(e);
    return false;
}

}  // namespace

std::optional<SkillDataCollection> SkillDataCollection::FromDocument(const kv::XmlDocument& doc,
                                                                     kv::SourceError* error) {
    kv::XmlElement root = doc.Root();
    if (!CatalogueXml::ExpectRoot(root, "SkillDataCollection", error) ||
        !CatalogueXml::OnlyChildren(root, {"Skills"}, error))
        return std::nullopt;
    const std::vector<kv::XmlElement> lists = root.Children("Skills");
    // A document without <Skills> passes here and ends in the row-count fault below.
    if (lists.size() > 1) {
        Fail(error, lists[1].Error("<SkillDataCollection> holds one <Skills> element"));
        return std::nullopt;
    }
    SkillDataCollection out;
    std::vector<kv::XmlElement> rows;
    if (!lists.empty()) {
        if (!CatalogueXml::OnlyChildren(lists[0], {"Skill"}, error)) return std::nullopt;
        rows = lists[0].Children("Skill");
    }
    // Entry i of the list comes from rows[i], which lets the identifier check report a fault at
    // the right element.
    for (const kv::XmlElement& skill : rows)
        if (!SkillData::Read(skill, out.ListSkillsData.emplace_back(), error)) return std::nullopt;

    // The battle bar, the skill panel and the effect records index the three skills by position.
    constexpr size_t kNeeded = std::size(kRequiredIDs);
    if (rows.size() < kNeeded) {
        const kv::XmlElement where = lists.empty() ? root : lists[0];
        Fail(error, where.Error("the skill catalogue needs at least " + std::to_string(kNeeded) +
                                " <Skill> rows (\"01\", \"02\", \"03\"), found " + std::to_string(rows.size())));
        return std::nullopt;
    }
    // Later rows may carry other identifiers. With "01", "03", "02" the check stops at i = 1 and
    // reports row 2.
    for (size_t i = 0; i < kNeeded; ++i) {
        if (out.ListSkillsData[i].SkillID == kRequiredIDs[i]) continue;
        Fail(error, rows[i].Error("<Skill> row " + std::to_string(i + 1) + " must have <SkillID> \"" +
                                  kRequiredIDs[i] + "\", not \"" + out.ListSkillsData[i].SkillID + "\""));
        return std::nullopt;
    }
    return out;
}

std::optional<SkillDataCollection> SkillDataCollection::Parse(std::string text, std::string file,
                                                              kv::SourceError* error) {
    auto doc = kv::XmlDocument::Parse(std::move(text), std::move(file), error);
    if (!doc) return std::nullopt;
    return FromDocument(*doc, error);
}

std::optional<SkillDataCollection> SkillDataCollection::Load(const kv::Resources& resources,
                                                             kv::SourceError* error) {
    auto doc = CatalogueXml::Open(resources, kResourcePath, error);
    if (!doc) return std::nullopt;
    return FromDocument(*doc, error);
}
