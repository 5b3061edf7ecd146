/*
 * Turns the unit catalogue's XML into rows and back. Load finds the file and Parse takes text, and
 * both hand the parsed document to FromDocument, which checks the structure and has ReadUnit fill
 * one row per unit through the UnitData field table. The first fault ends the reading and yields
 * no collection, so a caller never sees part of a catalogue. ToXml walks the same table, which
 * keeps the written names equal to those the reader accepts.
 */
#include "progression/unit_data_collection.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/resources/resources.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"
#include "engine/xml/xml_values.hpp"
#include "progression/catalogue_file.hpp"

namespace {

// The error target may be null, for callers that want only the outcome. The constant false lets
// ReadUnit report and leave in one statement.
bool Fail(kv::SourceError* error, kv::SourceError e) {
    if (error) *error = std::move(e);
    return false;
}

// The row must arrive with its defaults, since an absent element leaves its member untouched. An
// element given twice keeps the later value. On failure the fields read so far stay in the row,
// which the caller drops.
bool ReadUnit(const kv::XmlElement& unit, UnitData& row, kv::SourceError* error) {
    for (const kv::XmlElement& field : unit.Children()) {
        const std::string name(field.name());
        const UnitData::FieldRef* ref = UnitData::FindField(name);
        if (!ref) return Fail(error, field.Error("<Unit> has no field <" + name + ">"));
        std::string_view text = field.Text();
        if (ref->text) {
            row.*(ref->text) = std::string(kv::XmlValues::Trim(text));
        } else if (ref->whole) {
            auto v = kv::XmlValues::Int(text);
            if (!v)
                return Fail(error, field.Error("<" + name + ">: expected a whole number, got \"" +
                                               std::string(text) + "\""));
            row.*(ref->whole) = *v;
        } else {
            auto v = kv::XmlValues::Float(text);
            if (!v)
                return Fail(error, field.Error("<" + name + ">: expected a number, got \"" +
                                               std::string(text) + "\""));
            row.*(ref->number) = *v;
        }
    }
    return true;
}

}  // namespace

std::optional<UnitDataCollection> UnitDataCollection::FromDocument(const kv::XmlDocument& doc,
                                                                   kv::SourceError* error) {
    kv::XmlElement root = doc.Root();
    if (root.name() != "UnitDataCollection") {
        Fail(error, root.Error("the root element must be <UnitDataCollection>, not <" +
                               std::string(root.name()) + ">"));
        return std::nullopt;
    }
    UnitDataCollection collection;
    bool seenUnits = false;
    for (const kv::XmlElement& units : root.Children()) {
        if (units.name() != "Units") {
            Fail(error, units.Error("<UnitDataCollection> holds only <Units>, not <" +
                                    std::string(units.name()) + ">"));
            return std::nullopt;
        }
        if (seenUnits) {
            Fail(error, units.Error("<UnitDataCollection> holds one <Units> element"));
            return std::nullopt;
        }
        seenUnits = true;
        for (const kv::XmlElement& unit : units.Children()) {
            if (unit.name() != "Unit") {
                Fail(error, unit.Error("<Units> holds only <Unit>, not <" + std::string(unit.name()) + ">"));
                return std::nullopt;
            }
            // A fresh row per unit keeps one unit's values from carrying over into the next where
            // elements are absent.
            UnitData row;
            if (!ReadUnit(unit, row, error)) return std::nullopt;
            collection.ListUnitsData.push_back(std::move(row));
        }
    }
    // An empty <Units> passes and gives a collection without rows; only its absence is a fault.
    if (!seenUnits) {
        Fail(error, root.Error("<UnitDataCollection> needs a <Units> element"));
        return std::nullopt;
    }
    return collection;
}

std::optional<UnitDataCollection> UnitDataCollection::Parse(std::string text, std::string file,
                                                            kv::SourceError* error) {
    auto doc = kv::XmlDocument::Parse(std::move(text), std::move(file), error);
    if (!doc) return std::nullopt;
    return FromDocument(*doc, error);
}

std::optional<UnitDataCollection> UnitDataCollection::Load(const kv::Resources& resources,
                                                           kv::SourceError* error) {
    auto found = resources.Find(kResourcePath, kv::Resources::kTextExtensions);
    if (!found) {
        Fail(error, kv::SourceError{kResourcePath, 0, "the unit catalogue is missing"});
        return std::nullopt;
    }
    auto doc = kv::XmlDocument::Load(found->fullPath, error);
    if (!doc) return std::nullopt;
    return FromDocument(*doc, error);
}

std::string UnitDataCollection::ToXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UnitDataCollection>\n  <Units>\n";
    for (const UnitData& row : ListUnitsData) {
        out += "    <Unit>\n";
        for (const UnitData::FieldRef& f : UnitData::Fields()) {
            std::string value;
            if (f.text) {
                // Text can hold characters that XML reserves, such as an ampersand in a name, so
                // it is escaped; numbers need none.
                value = CatalogueFile::Escaped(row.*(f.text));
            } else if (f.whole) {
                value = std::to_string(row.*(f.whole));
            } else {
                value = CatalogueFile::FloatText(row.*(f.number));
            }
            out += std::string("      <") + f.name + ">" + value + "</" + f.name + ">\n";
        }
        out += "    </Unit>\n";
    }
    out += "  </Units>\n</UnitDataCollection>\n";
    return out;
}
