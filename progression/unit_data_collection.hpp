#pragma once
// The unit catalogue document, "Data/Characters/UnitData":
//   <UnitDataCollection><Units><Unit><UnitID>01</UnitID>...</Unit>...</Units></UnitDataCollection>
// one child element per UnitData field, named as the field; an absent element leaves the
// field at its default. Integers in decimal, floats with a point.
//
// Reading is strict: an unknown element or a value that does not parse is a fault naming the
// file, line and element, so a typo never silently leaves a stat at 0.
#include <optional>
#include <string>
#include <vector>

#include "engine/xml/source_error.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class Resources;
class XmlDocument;
}  // namespace kv

class UnitDataCollection {
  public:
    static constexpr const char* kResourcePath = "Data/Characters/UnitData";

    // Rows in file order.
    std::vector<UnitData> ListUnitsData;

    // Null on a fault, with `error` set.
    static std::optional<UnitDataCollection> FromDocument(const kv::XmlDocument& doc, kv::SourceError* error);
    static std::optional<UnitDataCollection> Parse(std::string text, std::string file,
                                                   kv::SourceError* error);
    // The catalogue as the game loads it, through the resource search path.
    static std::optional<UnitDataCollection> Load(const kv::Resources& resources, kv::SourceError* error);

    // The document in the catalogue schema, every field written.
    std::string ToXml() const;
};
