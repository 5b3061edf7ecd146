/*
 * Answers questions about one XML node through pugixml and turns attribute or child text into
 * typed values. An element is a document pointer plus an opaque node pointer; the node gives names
 * and values, the document gives file and line. A null element answers with empty results, so
 * lookups can be chained without a test after each. Read and ReadChild follow the same path: find
 * the text, pass it to ParseAs, then store the value or fill in the error.
 */
#include "engine/xml/xml_element.hpp"

#include <pugixml.hpp>

#include <cstring>

#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_values.hpp"

namespace kv {
namespace {
// A pugixml node is a thin handle around this pointer, so rebuilding it on each call costs next to
// nothing.
pugi::xml_node Node(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }
// Element and attribute names are compared often (a record's fields are looked up by name):
// stop at the first differing byte instead of measuring every name first.
bool NameIs(const char* name, std::string_view n) {
    // The order matters: a match over n.size() bytes shows that the name is at least that long, so
    // the byte after it can be read. For n "id", the name "idle" matches two bytes but then has
    // 'l' instead of the end, and is refused.
    return std::strncmp(name, n.data(), n.size()) == 0 && name[n.size()] == '\0';
}
// Gives file() something lasting to return by reference when there is no document.
const std::string& EmptyName() {
    static const std::string s;
    return s;
}

// The general form has no body, so a type needs a specialisation below before it can be read.
template <class T>
std::optional<T> ParseAs(std::string_view s);
template <> std::optional<int> ParseAs<int>(std::string_view s) { return XmlValues::Int(s); }
template <> std::optional<int64_t> ParseAs<int64_t>(std::string_view s) { return XmlValues::Int64(s); }
template <> std::optional<uint32_t> ParseAs<uint32_t>(std::string_view s) { return XmlValues::UInt(s); }
template <> std::optional<float> ParseAs<float>(std::string_view s) { return XmlValues::Float(s); }
template <> std::optional<double> ParseAs<double>(std::string_view s) { return XmlValues::Double(s); }
template <> std::optional<bool> ParseAs<bool>(std::string_view s) { return XmlValues::Bool(s); }
// Text cannot fail to parse, so a std::string read fails only when a required attribute or child
// is absent.
template <> std::optional<std::string> ParseAs<std::string>(std::string_view s) { return std::string(s); }
template <> std::optional<Vec2> ParseAs<Vec2>(std::string_view s) { return XmlValues::Vector2(s); }
template <> std::optional<Vec3> ParseAs<Vec3>(std::string_view s) { return XmlValues::Vector3(s); }
template <> std::optional<Color> ParseAs<Color>(std::string_view s) { return XmlValues::Colour(s); }

template <class T>
const char* KindName() {
    // Tested first because bool also counts as an integral type and would be called a whole
    // number.
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_integral_v<T>) return "a whole number";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, Vec2>) return "a vector \"x,y\"";
    else if constexpr (std::is_same_v<T, Vec3>) return "a vector \"x,y[,z]\"";
    else if constexpr (std::is_same_v<T, Color>) return "a colour \"#RRGGBB[AA]\" or \"r,g,b[,a]\"";
    else return "a text";
}
}  // namespace

std::string_view XmlElement::name() const { return node_ ? Node(node_).name() : ""; }

int XmlElement::line() const {
    if (!node_ || !doc_) return 0;
    // The address of the name, not its content, gives the line.
    return doc_->LineOf(Node(node_).name());
}

const std::string& XmlElement::file() const { return doc_ ? doc_->file() : EmptyName(); }

std::string XmlElement::Where() const { return file() + ":" + std::to_string(line()); }

SourceError XmlElement::Error(std::string reason) const { return {file(), line(), std::move(reason)}; }

SourceError XmlElement::AttributeError(std::string_view attribute, std::string reason) const {
    int l = AttributeLine(attribute);
    return {file(), l ? l : line(), std::move(reason)};
}

bool XmlElement::HasAttribute(std::string_view n) const { return Attribute(n).has_value(); }

// An attribute that is present but empty gives an empty view, not nullopt. If a name is repeated,
// the first one wins.
std::optional<std::string_view> XmlElement::Attribute(std::string_view n) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a : Node(node_).attributes())
        if (NameIs(a.name(), n)) return std::string_view(a.value());
    return std::nullopt;
}

// The fallback replaces only an absent attribute, not an empty one. The result may view the
// fallback's own characters, so these must outlive its use.
std::string_view XmlElement::AttributeOr(std::string_view n, std::string_view fallback) const {
    auto a = Attribute(n);
    return a ? *a : fallback;
}

int XmlElement::AttributeLine(std::string_view n) const {
    if (!node_) return 0;
    for (pugi::xml_attribute a : Node(node_).attributes())
        if (NameIs(a.name(), n)) {
            int l = doc_->LineOf(a.name());
            // Falls back to the element's line when the name cannot be placed in the text.
            return l ? l : line();
        }
    return 0;
}

std::vector<XmlAttribute> XmlElement::Attributes() const {
    std::vector<XmlAttribute> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : Node(node_).attributes()) {
        int l = doc_->LineOf(a.name());
        out.push_back({a.name(), a.value(), l ? l : line()});
    }
    return out;
}

// Takes the first text or CDATA child only: for <a>x<b/>y</a> this is "x".
std::string_view XmlElement::Text() const { return node_ ? Node(node_).child_value() : ""; }

std::vector<XmlElement> XmlElement::Children(std::string_view n) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c : Node(node_).children())
        if (c.type() == pugi::node_element && (n.empty() || NameIs(c.name(), n)))
            out.emplace_back(doc_, c.internal_object());
    return out;
}

// An empty name is no wildcard here, as it is in Children and NextSibling.
XmlElement XmlElement::Child(std::string_view n) const {
    if (!node_) return {};
    for (pugi::xml_node c : Node(node_).children())
        if (c.type() == pugi::node_element && NameIs(c.name(), n)) return XmlElement(doc_, c.internal_object());
    return {};
}

// Together with Child this walks elements of one name without building a vector.
XmlElement XmlElement::NextSibling(std::string_view n) const {
    if (!node_) return {};
    for (pugi::xml_node c = Node(node_).next_sibling(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (n.empty() || NameIs(c.name(), n)))
            return XmlElement(doc_, c.internal_object());
    return {};
}

XmlElement XmlElement::Parent() const {
    if (!node_) return {};
    pugi::xml_node p = Node(node_).parent();
    // The root's parent is the document node, which is not an element, so an upward walk ends with
    // an empty element.
    if (!p || p.type() != pugi::node_element) return {};
    return XmlElement(doc_, p.internal_object());
}

template <class T>
bool XmlElement::Read(std::string_view attribute, T& out, SourceError* error, bool required) const {
    auto text = Attribute(attribute);
    if (!text) {
        // Success here means that nothing is wrong, not that a value was read; a caller that must
        // know the difference can ask HasAttribute.
        if (!required) return true;
        if (error) *error = Error("<" + std::string(name()) + "> needs the attribute \"" +
                                  std::string(attribute) + "\"");
        return false;
    }
    auto v = ParseAs<T>(*text);
    if (!v) {
        if (error)
            *error = AttributeError(attribute, "attribute \"" + std::string(attribute) + "\": expected " +
                                                   KindName<T>() + ", got \"" + std::string(*text) + "\"");
        return false;
    }
    // Reached only with a parsed value, so a bad one leaves the caller's default in place too.
    out = std::move(*v);
    return true;
}

template <class T>
bool XmlElement::ReadChild(std::string_view child, T& out, SourceError* error, bool required) const {
    // Only the first child of that name is read; later ones are ignored.
    XmlElement c = Child(child);
    if (!c) {
        if (!required) return true;
        // An absent child has no line of its own, so this error carries the parent's, while a bad
        // value below is reported at the child's.
        if (error) *error = Error("<" + std::string(name()) + "> needs a <" + std::string(child) + "> element");
        return false;
    }
    // A child that is present but empty is parsed as empty text, so a std::string is overwritten
    // with "" where an absent child would leave it alone.
    auto v = ParseAs<T>(c.Text());
    if (!v) {
        if (error)
            *error = c.Error("<" + std::string(child) + ">: expected " + KindName<T>() + ", got \"" +
                             std::string(c.Text()) + "\"");
        return false;
    }
    out = std::move(*v);
    return true;
}

// The template bodies are in this file, so each type that callers use must be instantiated here or
// they will not link. A new type needs a ParseAs specialisation and a line below, and a KindName
// case if "a text" does not describe it.
#define KV_XML_READ(T)                                                                     \
    template bool XmlElement::Read<T>(std::string_view, T&, SourceError*, bool) const;      \
    template bool XmlElement::ReadChild<T>(std::string_view, T&, SourceError*, bool) const;
KV_XML_READ(int)
KV_XML_READ(int64_t)
KV_XML_READ(uint32_t)
KV_XML_READ(float)
KV_XML_READ(double)
KV_XML_READ(bool)
KV_XML_READ(std::string)
KV_XML_READ(Vec2)
KV_XML_READ(Vec3)
KV_XML_READ(Color)
#undef KV_XML_READ

}  // namespace kv
