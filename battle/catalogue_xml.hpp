#pragma once
// Shared reading rules of the element-per-field catalogues (levels, enemies): the file is found
// on the resource search path, every fault names file, line and element, an element the schema
// does not know is a fault (a misspelt field would otherwise read as its default), and a missing
// element leaves its field at the default.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/xml/source_error.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"

namespace kv {
class Resources;
}

class CatalogueXml {
  public:
    // The parsed file of `resourcePath` (no extension); null with `error` when it is missing or
    // is not well-formed XML.
    static std::unique_ptr<kv::XmlDocument> Open(const kv::Resources& resources, std::string_view resourcePath,
                                                 kv::SourceError* error);
    // Faults on the first child element of `parent` whose name is not in `allowed`.
    static bool OnlyChildren(const kv::XmlElement& parent, std::initializer_list<std::string_view> allowed,
                             kv::SourceError* error);
    // Faults unless `root` is named `name`.
    static bool ExpectRoot(const kv::XmlElement& root, std::string_view name, kv::SourceError* error);
};
