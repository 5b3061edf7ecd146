/*
 * Finds and parses a catalogue once, in the constructor, and maps each row's id to its line for
 * LineOf.
 */
#include "core/catalogue_rows.hpp"

#include "engine/resources/resources.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"

CatalogueRows::CatalogueRows(const kv::Resources& resources, std::string_view path, std::string_view wrapper,
                             std::string_view item, std::string_view idField)
    : file_(path) {
    auto found = resources.Find(path, kv::Resources::kTextExtensions);
    if (!found) return;
    file_ = found->fullPath;
    kv::SourceError error;
    auto doc = kv::XmlDocument::Load(found->fullPath, &error);
    if (!doc) return;
    int position = 0;
    for (const kv::XmlElement& list : doc->Root().Children(wrapper))
        for (const kv::XmlElement& row : list.Children(item)) {
            // Counts on across all wrappers, so a second list continues the first one's numbers.
            // When an id repeats, emplace keeps the earlier line.
            ++position;
            if (idField.empty())
                lines_.emplace(std::to_string(position), row.line());
            else if (kv::XmlElement id = row.Child(idField))
                lines_.emplace(std::string(id.Text()), row.line());
        }
}

// 0 means no such row, which is also the answer when the file was not found or did not parse.
int CatalogueRows::LineOf(const std::string& id) const {
    auto it = lines_.find(id);
    return it == lines_.end() ? 0 : it->second;
}
