/*
 * Keeps two process-wide tables keyed by C++ type: one turns text into a typed value, the other
 * points a reference field at an object. Registrations from the header's templates arrive through
 * AddParser and AddRefKind, and lookups go through Find and FindRef. All four reach the tables
 * through T(), which adds the built-in types on first use. FindRef also fills its table lazily,
 * building an entry from the type registry when a reference type was never registered here.
 */
#include "engine/content/field_parsers.hpp"

#include <unordered_map>

#include "engine/content/template_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/xml/xml_values.hpp"

namespace kv {
namespace {
struct Tables {
    std::unordered_map<std::type_index, FieldParsers::Parser> parsers;
    std::unordered_map<std::type_index, FieldParsers::RefKind> refs;
};

// Wraps a parser that returns an optional in the form Add expects. The lambda keeps `expected` as
// a bare pointer for the life of the table, so pass a string literal. A failed int field reports
// "expected a whole number" and leaves `out` alone.
template <class T, class P>
void Builtin(const char* name, const char* expected, P parse) {
    FieldParsers::Add<T>(name, [parse, expected](std::string_view s, T& out, std::string& why) {
        auto v = parse(s);
        if (!v) {
            why = std::string("expected ") + expected;
            return false;
        }
        out = *v;
        return true;
    });
}

Tables& T() {
    static Tables t;
    // Built-ins go in on first use, so a module's static initialiser may run before ours. A
    // plain flag (not a static initialiser) because registering re-enters this function.
    static bool builtins = false;
    if (!builtins) {
        // Set before the registrations below: Add comes back here through AddParser, and a flag
        // still false at that point would recurse without end.
        builtins = true;
        Builtin<int>("int", "a whole number", XmlValues::Int);
        Builtin<int64_t>("int64", "a whole number", XmlValues::Int64);
        Builtin<uint32_t>("uint32", "a whole number >= 0", XmlValues::UInt);
        Builtin<float>("float", "a number", XmlValues::Float);
        Builtin<double>("double", "a number", XmlValues::Double);
        Builtin<bool>("bool", "true or false", XmlValues::Bool);
        Builtin<Vec2>("Vec2", "a vector \"x,y\"", XmlValues::Vector2);
        Builtin<Vec3>("Vec3", "a vector \"x,y[,z]\"", [](std::string_view s) { return XmlValues::Vector3(s); });
        Builtin<Color>("Color", "a colour \"#RRGGBB[AA]\" or \"r,g,b[,a]\"", XmlValues::Colour);
        FieldParsers::Add<std::string>("string", [](std::string_view s, std::string& out, std::string&) {
            out = std::string(s);
            return true;
        });
        FieldParsers::Add<TemplateRef>("TemplateRef", [](std::string_view s, TemplateRef& out, std::string&) {
            out.name = std::string(s);
            return true;
        });
        FieldParsers::AddRef<GameObject>("GameObject");
        FieldParsers::AddRef<Component>("Component");
        FieldParsers::AddRef<Behaviour>("Behaviour");
    }
    return t;
}
}  // namespace

void FieldParsers::AddParser(std::type_index type, Parser p) {
    auto& tables = T();
    // A second registration of a type replaces the first in place, so a pointer handed out by Find
    // then sees the new parser.
    tables.parsers.insert_or_assign(type, std::move(p));
}

void FieldParsers::AddRefKind(std::type_index type, RefKind k) {
    auto& tables = T();
    tables.refs.insert_or_assign(type, std::move(k));
}

const FieldParsers::Parser* FieldParsers::Find(std::type_index type) {
    auto& p = T().parsers;
    auto it = p.find(type);
    return it == p.end() ? nullptr : &it->second;
}

const FieldParsers::RefKind* FieldParsers::FindRef(std::type_index type) {
    auto& r = T().refs;
    if (auto it = r.find(type); it != r.end()) return &it->second;
    // A Ref<U> field registered with its type: adopt the registry's kind once (the map keeps
    // its entries in place, so compiled files may hold the pointer).
    const RefFieldKind* kind = TypeRegistry::FindRefField(type);
    if (!kind) return nullptr;
    const TypeInfo* target = TypeRegistry::Find(kind->target);
    RefKind k;
    k.typeName = target ? target->name : kind->target.name();
    // Captures the registry's `kind` pointer, so that registry entry must outlive this table. The
    // name is copied because `k` is moved into the map below.
    k.assign = [kind, name = k.typeName](void* field, GameObject* obj, std::string& why) {
        if (!obj) {
            kind->assign(field, nullptr);
            return true;
        }
        // Takes the first live component the kind accepts; destroyed ones still in the list are
        // passed over.
        for (auto& c : obj->components())
            if (!c->IsDestroyed() && kind->accepts(c.get())) {
                kind->assign(field, c.get());
                return true;
            }
        why = "object \"" + obj->name() + "\" has no " + name;
        return false;
    };
    return &r.emplace(type, std::move(k)).first->second;
}

bool FieldParsers::ParseInt(std::string_view s, int& out) {
    auto v = XmlValues::Int(s);
    // `out` keeps its old value when the text is not a whole number.
    if (v) out = *v;
    return v.has_value();
}

}  // namespace kv
