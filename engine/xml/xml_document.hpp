#pragma once
// A parsed XML file that keeps its text, so every element and attribute knows its line (the
// parser itself keeps none: offsets are mapped through a newline index). A catalogue on the
// resource search path: XmlDocument::Load(resources.Find("Data/Levels/LevelData",
// Resources::kTextExtensions)->fullPath, &error).
#include <cstddef>
#include <memory>
#include <string>

#include "engine/xml/source_error.hpp"
#include "engine/xml/xml_element.hpp"

namespace kv {

class XmlDocument {
public:
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Null on malformed text (or no root element), with `error` set to file, line and reason.
    static std::unique_ptr<XmlDocument> Parse(std::string text, std::string file, SourceError* error);
    // Reads and parses a file from disk.
    static std::unique_ptr<XmlDocument> Load(const std::string& path, SourceError* error);

    XmlElement Root() const;
    const std::string& file() const;
    // 1-based line of a byte offset into the text.
    int LineAt(size_t offset) const;
    // Line of a pointer into the parsed text; 0 when it points elsewhere.
    int LineOf(const char* p) const;

private:
    XmlDocument();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
