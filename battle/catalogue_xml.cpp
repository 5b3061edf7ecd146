/*
 * Opens catalogue files and checks their element names for the catalogue loaders. Each check stops
 * at the first fault and reports it through the return value; `error` is optional and is written
 * only when the caller passes one.
 */
#include "battle/catalogue_xml.hpp"

#include "engine/resources/resources.hpp"

std::unique_ptr<kv::XmlDocument> CatalogueXml::Open(const kv::Resources& resources, std::string_view resourcePath,
                                                    kv::SourceError* error) {
    auto file = resources.Find(resourcePath, kv::Resources::kTextExtensions);
    if (!file) {
        if (error) *error = kv::SourceError{std::string(resourcePath), 0, "the catalogue file is missing"};
        return nullptr;
    }
    return kv::XmlDocument::Load(file->fullPath, error);
}

// Looks at direct children only, so each nested level needs its own call. Repeated elements pass,
// and a parent without children is accepted.
bool CatalogueXml::OnlyChildren(const kv::XmlElement& parent, std::initializer_list<std::string_view> allowed,
                                kv::SourceError* error) {
    for (const kv::XmlElement& child : parent.Children()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || child.name() == name;
        if (!known) {
            if (error)
                *error = child.Error("unknown element <" + std::string(child.name()) + "> in <" +
                                     std::string(parent.name()) + ">");
            return false;
        }
    }
    return true;
}

// The comparison is exact, so case matters.
bool CatalogueXml::ExpectRoot(const kv::XmlElement& root, std::string_view name, kv::SourceError* error) {
    if (root.name() == name) return true;
    if (error)
        *error = root.Error("the root element is <" + std::string(root.name()) + ">, expected <" +
                            std::string(name) + ">");
    return false;
}
