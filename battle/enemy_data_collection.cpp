/*
 * Turns the enemy catalogue's XML into a list of EnemyData records and back. Load takes the
 * document from the resources and Parse from a string; both hand it to Read, which checks the
 * element names and fills one record per enemy. The first fault ends the read with no result, so a
 * caller never gets a partial list. Static initialization also registers a content check that
 * loads the catalogue and reports a failed or empty one.
 */
#include "battle/enemy_data_collection.hpp"

#include <charconv>

#include "battle/catalogue_xml.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "engine/xml/xml_document.hpp"

namespace {

// The && chain stops at the first step that fails, so later fields keep their defaults and no
// later step can overwrite the error. Read then drops the half-filled record.
bool ReadEnemy(const kv::XmlElement& e, EnemyData& out, kv::SourceError* error) {
    return CatalogueXml::OnlyChildren(e,
                                      {"EnemyID", "EnemyName", "Health", "Damage", "MoveSpeed", "AttackSpeed",
                                       "Range", "Ability", "CoinDrop"},
                                      error) &&
           e.ReadChild("EnemyID", out.EnemyID, error) && e.ReadChild("EnemyName", out.EnemyName, error) &&
           e.ReadChild("Health", out.Health, error) && e.ReadChild("Damage", out.Damage, error) &&
           e.ReadChild("MoveSpeed", out.MoveSpeed, error) && e.ReadChild("AttackSpeed", out.AttackSpeed, error) &&
           e.ReadChild("Range", out.Range, error) && e.ReadChild("Ability", out.Ability, error) &&
           e.ReadChild("CoinDrop", out.CoinDrop, error);
}

// Handles one character at a time, so the ampersand of an entity just written is not escaped
// again: "R&D" becomes "R&amp;D". Quotes stay as they are because ToXml writes values as element
// text, not as attributes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
// terminating null, hence the string is cut at result.ptr; 32 characters hold the shortest form of
// any float.
std::string Number(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The variable exists only so that its initializer runs and adds the check.
[[maybe_unused]] const bool kCheckAdded = [] {
    kv::ContentCheck::AddCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        kv::SourceError error;
        auto collection = EnemyDataCollection::Load(resources, &error);
        if (!collection) {
            faults.push_back(error);
        } else if (collection->ListEnemiesData.empty()) {
            auto file = resources.Find(EnemyDataCollection::kResourcePath, kv::Resources::kTextExtensions);
            faults.push_back({file ? file->fullPath : EnemyDataCollection::kResourcePath, 0,
                              "the enemy catalogue has no <Enemy>"});
        }
    });
    return true;
}();

}  // namespace

std::optional<EnemyDataCollection> EnemyDataCollection::Read(const kv::XmlDocument& document,
                                                             kv::SourceError* error) {
    kv::XmlElement root = document.Root();
    if (!CatalogueXml::ExpectRoot(root, "EnemyDataCollection", error) ||
        !CatalogueXml::OnlyChildren(root, {"Enemies"}, error))
        return std::nullopt;
    EnemyDataCollection out;
    // Several Enemies blocks are accepted and their records go into one list; none at all gives an
    // empty list, not an error.
    for (const kv::XmlElement& list : root.Children("Enemies")) {
        if (!CatalogueXml::OnlyChildren(list, {"Enemy"}, error)) return std::nullopt;
        for (const kv::XmlElement& enemy : list.Children("Enemy"))
            if (!ReadEnemy(enemy, out.ListEnemiesData.emplace_back(), error)) return std::nullopt;
    }
    return out;
}

std::optional<EnemyDataCollection> EnemyDataCollection::Parse(std::string text, std::string file,
                                                              kv::SourceError* error) {
    auto document = kv::XmlDocument::Parse(std::move(text), std::move(file), error);
    if (!document) return std::nullopt;
    return Read(*document, error);
}

std::optional<EnemyDataCollection> EnemyDataCollection::Load(const kv::Resources& resources,
                                                             kv::SourceError* error) {
    auto document = CatalogueXml::Open(resources, kResourcePath, error);
    if (!document) return std::nullopt;
    return Read(*document, error);
}

// The element names must match those ReadEnemy accepts, so a new field has to be added in both
// places.
std::string EnemyDataCollection::ToXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EnemyDataCollection>\n  <Enemies>\n";
    for (const EnemyData& e : ListEnemiesData) {
        out += "    <Enemy>\n";
        out += "      <EnemyID>" + Escaped(e.EnemyID) + "</EnemyID>\n";
        out += "      <EnemyName>" + Escaped(e.EnemyName) + "</EnemyName>\n";
        out += "      <Health>" + Number(e.Health) + "</Health>\n";
        out += "      <Damage>" + Number(e.Damage) + "</Damage>\n";
        out += "      <MoveSpeed>" + Number(e.MoveSpeed) + "</MoveSpeed>\n";
        out += "      <AttackSpeed>" + Number(e.AttackSpeed) + "</AttackSpeed>\n";
        out += "      <Range>" + Number(e.Range) + "</Range>\n";
        out += "      <Ability>" + Escaped(e.Ability) + "</Ability>\n";
        out += "      <CoinDrop>" + Escaped(e.CoinDrop) + "</CoinDrop>\n";
        out += "    </Enemy>\n";
    }
    out += "  </Enemies>\n</EnemyDataCollection>\n";
    return out;
}
