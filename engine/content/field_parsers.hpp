#pragma once
// Field parsers for templates and scenes, keyed by the field's C++ type. The engine registers
// numbers, bools, texts, vectors, colours, TemplateRef and the references Ref<GameObject>,
// Ref<Component>, Ref<Behaviour>; other modules add their own types from a static initialiser:
//
//   static const bool kvMaskParser = kv::FieldParsers::Add<LayerMask>("LayerMask",
//       [](std::string_view s, LayerMask& out, std::string& why) { ...; return true; });
//   KV_CONTENT_ENUM(EnemyState)     // an enum written as its integer value
//
// A Ref<Enemy> field (an object path whose object has an Enemy) needs nothing: registering the
// field with TypeBuilder::Field records its kind in the type registry, read here on first use.
// KV_CONTENT_REF(Enemy) still works and names the type as written.
//
// A value is parsed once, when its file is loaded, and copied into every instance.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/object.hpp"
#include "engine/scene/game_object.hpp"

namespace kv {

class FieldParsers {
public:
    struct Parser {
        std::string typeName;
        // A parsed value (shared by every instance), or null with `why` set.
        std::function<std::shared_ptr<const void>(std::string_view text, std::string& why)> parse;
        std::function<void(void* field, const void* value)> assign;
    };
    struct RefKind {
        std::string typeName;
        // Points the Ref at `obj` (or at its component; null empties it); false with `why` when
        // the object has no such component.
        std::function<bool(void* field, GameObject* obj, std::string& why)> assign;
    };

    template <class T, class F>
    static void Add(std::string typeName, F parse) {
        Parser p;
        p.typeName = std::move(typeName);
        p.parse = [parse](std::string_view text, std::string& why) -> std::shared_ptr<const void> {
            auto v = std::make_shared<T>();
            if (!parse(text, *v, why)) return nullptr;
            return v;
        };
        p.assign = [](void* field, const void* value) {
            *static_cast<T*>(field) = *static_cast<const T*>(value);
        };
        AddParser(typeid(T), std::move(p));
    }

    template <class E>
    static void AddEnum(std::string typeName) {
        static_assert(std::is_enum_v<E>);
        Add<E>(std::move(typeName), [](std::string_view s, E& out, std::string& why) {
            int v = 0;
            if (!ParseInt(s, v)) {
                why = "expected a whole number (an enum value)";
                return false;
            }
            out = static_cast<E>(v);
            return true;
        });
    }

    template <class T>
    static void AddRef(std::string typeName) {
        RefKind k;
        k.typeName = std::move(typeName);
        k.assign = [name = k.typeName](void* field, GameObject* obj, std::string& why) {
            if (!obj) {
                *static_cast<Ref<T>*>(field) = Ref<T>();
                return true;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                *static_cast<Ref<GameObject>*>(field) = Ref<GameObject>(obj);
                return true;
            } else {
                T* c = obj->GetComponent<T>();
                if (!c) {
                    why = "object \"" + obj->name() + "\" has no " + name;
                    return false;
                }
                *static_cast<Ref<T>*>(field) = Ref<T>(c);
                return true;
            }
        };
        AddRefKind(typeid(Ref<T>), std::move(k));
    }

    static const Parser* Find(std::type_index type);
    static const RefKind* FindRef(std::type_index type);

private:
    static void AddParser(std::type_index type, Parser p);
    static void AddRefKind(std::type_index type, RefKind k);
    static bool ParseInt(std::string_view s, int& out);
};

}  // namespace kv

#define KV_CONTENT_CAT2(a, b) a##b
#define KV_CONTENT_CAT(a, b) KV_CONTENT_CAT2(a, b)
#define KV_CONTENT_ENUM(Enum)                                                     \
    [[maybe_unused]] static const bool KV_CONTENT_CAT(kvContentEnum_, __LINE__) = \
        (::kv::FieldParsers::AddEnum<Enum>(#Enum), true)
#define KV_CONTENT_REF(Type)                                                     \
    [[maybe_unused]] static const bool KV_CONTENT_CAT(kvContentRef_, __LINE__) = \
        (::kv::FieldParsers::AddRef<Type>(#Type), true)
