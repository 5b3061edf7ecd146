/*
 * Builds the level records from XML with one function per nesting depth: Read calls ReadLevel,
 * which calls ReadWave, then ReadSequence, then ReadEnemy. Each reads straight into a new element
 * of its parent's list and returns false at the first error; that result travels up to Read, which
 * drops everything built so far. Parse and Load differ only in where the document comes from. A
 * content check registered during static initialisation goes through the same Load, so it accepts
 * and rejects what the game does.
 */
#include "battle/level_data_collection.hpp"

#include "battle/catalogue_xml.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "engine/xml/xml_document.hpp"

namespace {

bool ReadEnemy(const kv::XmlElement& e, EnemyAtSequence& out, kv::SourceError* error) {
    return CatalogueXml::OnlyChildren(e, {"EnemyID", "Lane"}, error) && e.ReadChild("EnemyID", out.EnemyID, error) &&
           e.ReadChild("Lane", out.Lane, error);
}

bool ReadSequence(const kv::XmlElement& e, Sequences& out, kv::SourceError* error) {
    if (!CatalogueXml::OnlyChildren(e, {"Time", "Enemies"}, error) || !e.ReadChild("Time", out.Time, error))
        return false;
    // Entries from several Enemies lists are joined in document order. With no list at all the
    // sequence is still valid: it spawns nothing, but its time is still waited for.
    for (const kv::XmlElement& list : e.Children("Enemies")) {
        if (!CatalogueXml::OnlyChildren(list, {"Enemy"}, error)) return false;
        // The element is added before it is read, so a failure leaves a half-filled entry behind.
        // That is harmless only because the callers give up the whole collection.
        for (const kv::XmlElement& enemy : list.Children("Enemy"))
            if (!ReadEnemy(enemy, out.ListEnemyAtSequence.emplace_back(), error)) return false;
    }
    return true;
}

bool ReadWave(const kv::XmlElement& e, Waves& out, kv::SourceError* error) {
    if (!CatalogueXml::OnlyChildren(e, {"Sequences"}, error)) return false;
    for (const kv::XmlElement& list : e.Children("Sequences")) {
        if (!CatalogueXml::OnlyChildren(list, {"Sequence"}, error)) return false;
        // Document order decides the index by which a sequence is later addressed, starting from
        // 0.
        for (const kv::XmlElement& sequence : list.Children("Sequence"))
            if (!ReadSequence(sequence, out.ListSequences.emplace_back(), error)) return false;
    }
    return true;
}

bool ReadLevel(const kv::XmlElement& e, LevelData& out, kv::SourceError* error) {
    if (!CatalogueXml::OnlyChildren(e,
                                    {"LevelIndex", "NumberOfLanes", "NumberOfPositionsCanBuildUnitInLane",
                                     "NumberOfUnitsAllowedDead", "InitialGold", "Waves"},
                                    error))
        return false;
    // Values are taken as written, with no range check. LevelDataController later replaces
    // LevelIndex, drops entries in lanes outside NumberOfLanes and raises NumberOfUnitsAllowedDead
    // to at least 1.
    if (!e.ReadChild("LevelIndex", out.LevelIndex, error) || !e.ReadChild("NumberOfLanes", out.NumberOfLanes, error) ||
        !e.ReadChild("NumberOfPositionsCanBuildUnitInLane", out.NumberOfPositionsCanBuildUnitInLane, error) ||
        !e.ReadChild("NumberOfUnitsAllowedDead", out.NumberOfUnitsAllowedDead, error) ||
        !e.ReadChild("InitialGold", out.InitialGold, error))
        return false;
    for (const kv::XmlElement& list : e.Children("Waves")) {
        if (!CatalogueXml::OnlyChildren(list, {"Wave"}, error)) return false;
        for (const kv::XmlElement& wave : list.Children("Wave"))
            if (!ReadWave(wave, out.ListWaves.emplace_back(), error)) return false;
    }
    return true;
}

// The start-up check and --check-content read the catalogue as the game will.
[[maybe_unused]] const bool kCheckAdded = [] {
    // The constant exists only so that its initialiser runs this registration; its value is never
    // needed.
    kv::ContentCheck::AddCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        kv::SourceError error;
        auto collection = LevelDataCollection::Load(resources, &error);
        if (!collection) {
            faults.push_back(error);
        } else if (collection->ListLevelData.empty()) {
            // A catalogue without levels parses without error, so it is reported separately. The
            // fault names the file found, or the resource path if there is none, with 0 as its
            // line.
            auto file = resources.Find(LevelDataCollection::kResourcePath, kv::Resources::kTextExtensions);
            faults.push_back({file ? file->fullPath : LevelDataCollection::kResourcePath, 0,
                              "the level catalogue has no <Level>"});
        }
    });
    return true;
}();

}  // namespace

std::optional<LevelDataCollection> LevelDataCollection::Read(const kv::XmlDocument& document,
                                                             kv::SourceError* error) {
    kv::XmlElement root = document.Root();
    if (!CatalogueXml::ExpectRoot(root, "LevelDataCollection", error) ||
        !CatalogueXml::OnlyChildren(root, {"Levels"}, error))
        return std::nullopt;
    // Filled locally and returned only when complete, so a caller never receives part of a
    // catalogue.
    LevelDataCollection out;
    for (const kv::XmlElement& list : root.Children("Levels")) {
        if (!CatalogueXml::OnlyChildren(list, {"Level"}, error)) return std::nullopt;
        for (const kv::XmlElement& level : list.Children("Level"))
            if (!ReadLevel(level, out.ListLevelData.emplace_back(), error)) return std::nullopt;
    }
    return out;
}

std::optional<LevelDataCollection> LevelDataCollection::Parse(std::string text, std::string file,
                                                              kv::SourceError* error) {
    auto document = kv::XmlDocument::Parse(std::move(text), std::move(file), error);
    if (!document) return std::nullopt;
    return Read(*document, error);
}

std::optional<LevelDataCollection> LevelDataCollection::Load(const kv::Resources& resources,
                                                             kv::SourceError* error) {
    auto document = CatalogueXml::Open(resources, kResourcePath, error);
    if (!document) return std::nullopt;
    return Read(*document, error);
}
