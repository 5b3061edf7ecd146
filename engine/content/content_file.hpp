#pragma once
// A template or scene file, read and checked once: types, fields, parsers and plain values are
// resolved, so building an instance only creates objects and copies values. Object references
// and click lists keep their paths; they are resolved when the file's tree is whole.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_parsers.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/type_registry.hpp"

namespace kv {

class ContentFile {
public:
    enum class Kind { Template, Scene };

    struct Call {
        std::vector<std::string> target;
        std::string targetText;
        const TypeInfo* type = nullptr;
        std::string method;
        bool hasArgument = false;
        std::vector<std::string> argument;
        std::string argumentText;
        int line = 0;
    };

    struct Value {
        enum class Kind { Plain, Reference, Handlers };
        Kind kind = Kind::Plain;
        const FieldParsers::Parser* parser = nullptr;
        std::shared_ptr<const void> plain;
        const FieldParsers::RefKind* ref = nullptr;
        bool nullRef = false;
        std::vector<std::string> path;
        std::string pathText;
        std::vector<Call> calls;
        int line = 0;
        bool Deferred() const { return kind != Kind::Plain; }
    };

    struct Element {
        bool isRecord = false;
        Value value;  // a plain list item
        std::vector<std::pair<const RecordInfo::Field*, Value>> record;
        int line = 0;
    };

    struct FieldSet {
        const FieldInfo* field = nullptr;
        bool isList = false;
        Value value;
        std::vector<Element> elements;
        bool deferred = false;  // holds references or calls: applied once the tree is whole
        int line = 0;
    };

    struct ComponentSet {
        const TypeInfo* type = nullptr;
        std::optional<bool> enabled;
        std::vector<FieldSet> fields;
        int line = 0;
    };

    struct Node {
        enum class Kind { Object, Instance, Override };
        Kind kind = Kind::Object;
        int line = 0;
        std::optional<std::string> name;
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<Vec3> position;
        std::optional<float> rotation;
        std::optional<Vec3> scale;
        std::string templateName;        // Instance
        std::vector<std::string> path;   // Override
        std::string pathText;
        std::vector<ComponentSet> components;
        std::vector<Node> children;      // objects and instances added under this node
        std::vector<Node> overrides;     // Instance: edits of named children
    };

    // A template's name as loaded: the path below Prefabs/ without extension; a leading
    // "Prefabs/" is accepted and dropped.
    static std::string TemplateName(std::string_view name) {
        if (name.substr(0, 8) == "Prefabs/") name.remove_prefix(8);
        return std::string(name);
    }
    // The last segment of a template name: the default name of an instance's root.
    static std::string LastSegment(std::string_view name) {
        size_t slash = name.rfind('/');
        return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
    }

    Kind kind = Kind::Template;
    std::string file;  // on disk, for messages
    std::string name;  // template or scene name
    std::vector<Node> roots;
};

}  // namespace kv
