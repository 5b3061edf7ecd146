#pragma once
// Reads a template or scene document into a ContentFile, checking every element, type, field and
// value against the type registry and the field parsers. Grammar: docs/content-format.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_file.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {

class XmlDocument;
class XmlElement;

class ContentCompiler {
public:
    // Answers whether a template name exists (for <Instance> and TemplateRef values).
    using TemplateExists = std::function<bool(const std::string& name)>;

    static std::shared_ptr<const ContentFile> Compile(const XmlDocument& doc, ContentFile::Kind kind,
                                                      std::string name, const TemplateExists& exists,
                                                      SourceError& error);

private:
    explicit ContentCompiler(const TemplateExists& exists) : exists_(exists) {}
    bool ReadNode(const XmlElement& e, ContentFile::Node& out);
    bool ReadOverride(const XmlElement& e, ContentFile::Node& out);
    bool ReadNodeAttributes(const XmlElement& e, ContentFile::Node& out, std::initializer_list<std::string_view> extra);
    bool ReadBody(const XmlElement& e, ContentFile::Node& out, bool allowOverrides);
    bool ReadComponent(const XmlElement& e, const TypeInfo& type, ContentFile::ComponentSet& out);
    bool ReadValue(const XmlElement& e, std::string_view attribute, std::string_view text, std::type_index type,
                   std::string_view what, ContentFile::Value& out);
    bool ReadList(const XmlElement& e, const FieldInfo& field, ContentFile::FieldSet& out);
    bool ReadCalls(const XmlElement& e, ContentFile::FieldSet& out);
    bool Fail(SourceError e) {
        error_ = std::move(e);
        return false;
    }

    const TemplateExists& exists_;
    SourceError error_;
};

}  // namespace kv
