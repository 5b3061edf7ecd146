#pragma once
// A read-only view of one element of an XmlDocument, with file-and-line messages. Valid while
// its document lives. Game code reads catalogues through this; no parser header leaks out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {

class XmlDocument;

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
    int line = 0;
};

class XmlElement {
public:
    XmlElement() = default;
    XmlElement(const XmlDocument* doc, void* node) : doc_(doc), node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    std::string_view name() const;
    int line() const;
    const std::string& file() const;
    // "file:line"
    std::string Where() const;
    SourceError Error(std::string reason) const;
    SourceError AttributeError(std::string_view attribute, std::string reason) const;

    bool HasAttribute(std::string_view n) const;
    std::optional<std::string_view> Attribute(std::string_view n) const;
    std::string_view AttributeOr(std::string_view n, std::string_view fallback) const;
    int AttributeLine(std::string_view n) const;
    std::vector<XmlAttribute> Attributes() const;

    // Text content (character data directly inside the element), untrimmed.
    std::string_view Text() const;
    // Child elements in file order; with a name, only those so named.
    std::vector<XmlElement> Children(std::string_view n = {}) const;
    XmlElement Child(std::string_view n) const;
    XmlElement NextSibling(std::string_view n = {}) const;
    XmlElement Parent() const;

    // Typed attribute reads with the XmlValues syntax. An absent attribute leaves `out` as it is
    // and succeeds unless `required`; a bad value fails. On failure `error` (if given) says
    // where and why. T: int, int64_t, uint32_t, float, double, bool, std::string, Vec2, Vec3,
    // Color.
    template <class T>
    bool Read(std::string_view attribute, T& out, SourceError* error, bool required = false) const;
    // The same for the text of a child element (<Damage>10</Damage>).
    template <class T>
    bool ReadChild(std::string_view child, T& out, SourceError* error, bool required = false) const;

private:
    const XmlDocument* doc_ = nullptr;
    void* node_ = nullptr;
};

}  // namespace kv
