#pragma once
// Per-type registry of behaviour and component types: a factory by name, methods by name (for
// messages, click lists, repeating timers and handler equality) and settable fields (for
// templates and scenes). Lookups walk the base chain, so a variant inherits its base's entries
// and a registered invoker calling a virtual member runs the variant's override.
//
// A field holding Ref<U> (alone, in a list or in a record), U a component type, also registers
// how to point such a Ref at an object's U: the content module reads that table, so no Ref type
// needs a parser of its own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <type_traits>
#include <vector>

#include "engine/core/object.hpp"

namespace kv {

class Object;
class Component;
class GameObject;

struct MethodInfo {
    std::string name;
    std::function<void(Component*)> call;               // no argument
    std::function<void(Component*, float)> callFloat;   // one float
    std::function<void(Component*, GameObject*)> callObject;  // one object
    bool takesFloat = false;
    bool takesObject = false;
};

// A settable field: content loaders parse the text for `type` and write through `address`.
// `elementType`/`recordType` describe list-of-record fields (std::vector<Record>).
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<void*(Component*)> address;
    // For list fields: append a default element and return its address.
    std::function<void*(void*)> appendElement;
    std::function<void(void*)> clearList;
    std::type_index elementType = typeid(void);
};

// Fields of a plain record (an element of a list-of-records field).
struct RecordInfo {
    std::string name;
    struct Field {
        std::string name;
        std::type_index type = typeid(void);
        std::function<void*(void*)> address;
    };
    std::vector<Field> fields;
    const Field* FindField(std::string_view n) const;
};

// How to point a Ref<U> field at a component: registered per Ref<U> type.
struct RefFieldKind {
    std::type_index target = typeid(void);  // U
    std::function<bool(Component*)> accepts;  // `c` is a U
    // Points the Ref at `c`, which `accepts` took; null empties it.
    std::function<void(void* field, Component* c)> assign;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<MethodInfo> methods;
    std::vector<FieldInfo> fields;

    // Cached per name, misses included: messages ask the same few names all frame long.
    const MethodInfo* FindMethod(std::string_view n) const;
    const FieldInfo* FindField(std::string_view n) const;
    bool IsA(const TypeInfo* other) const;
    // Methods are added at registration only; this keeps the cache honest if one comes late.
    void ForgetMethodLookups() const { methodCache_.clear(); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, const MethodInfo*, NameHash, std::equal_to<>> methodCache_;
};

class TypeRegistry {
public:
    static TypeInfo& Add(std::string name, std::type_index cpp, const TypeInfo* base,
                         std::function<std::unique_ptr<Component>()> create);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index cpp);
    static RecordInfo& AddRecord(std::type_index cpp, std::string name);
    static const RecordInfo* FindRecord(std::type_index cpp);
    static std::vector<const TypeInfo*> All();
    // Ref field kinds by the field's type (Ref<U>); the first registration of a type stays.
    static void AddRefField(std::type_index refType, RefFieldKind kind);
    static const RefFieldKind* FindRefField(std::type_index refType);
};

namespace detail {
template <class F>
struct RefTarget {
    using type = void;
};
template <class U>
struct RefTarget<Ref<U>> {
    using type = U;
};

// Records the Ref kind of a field type: Ref<U> or a list of them, for a component type U.
template <class F>
void NoteRefField() {
    using U = typename RefTarget<F>::type;
    if constexpr (!std::is_void_v<U>) {
        // Ref<GameObject> and Ref<Component> have their own readers; asking is_base_of about
        // them here would need GameObject complete in every registering file.
        if constexpr (!std::is_same_v<U, GameObject> && !std::is_same_v<U, Component>) {
            if constexpr (std::is_base_of_v<Component, U>) {
                RefFieldKind k;
                k.target = typeid(U);
                k.accepts = [](Component* c) { return dynamic_cast<U*>(c) != nullptr; };
                k.assign = [](void* field, Component* c) {
                    *static_cast<Ref<U>*>(field) = Ref<U>(c ? dynamic_cast<U*>(c) : nullptr);
                };
                TypeRegistry::AddRefField(typeid(F), std::move(k));
            }
        }
    } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
        if constexpr (!std::is_void_v<typename RefTarget<typename F::value_type>::type>)
            NoteRefField<typename F::value_type>();
    }
}
}  // namespace detail

// Fluent registration helper used by KV_REGISTER_TYPE.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.call = [fn](Component* o) { (static_cast<T*>(o)->*fn)(); };
        return Add(std::move(m));
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        MethodInfo m;
        m.name = std::move(name);
        m.takesFloat = true;
        m.callFloat = [fn](Component* o, float v) { (static_cast<T*>(o)->*fn)(v); };
        m.call = [fn](Component* o) { (static_cast<T*>(o)->*fn)(0.0f); };
        return Add(std::move(m));
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(GameObject*)) {
        MethodInfo m;
        m.name = std::move(name);
        m.takesObject = true;
        m.callObject = [fn](Component* o, GameObject* a) {
            (static_cast<T*>(o)->*fn)(a);
        };
        m.call = [fn](Component* o) { (static_cast<T*>(o)->*fn)(nullptr); };
        return Add(std::move(m));
    }
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = typeid(F);
        f.address = [member](Component* o) -> void* {
            return &(static_cast<T*>(o)->*member);
        };
        if constexpr (requires(F v) { v.emplace_back(); v.clear(); typename F::value_type; }) {
            if constexpr (!std::is_same_v<F, std::string>) {
                f.elementType = typeid(typename F::value_type);
                f.appendElement = [](void* list) -> void* { return &static_cast<F*>(list)->emplace_back(); };
                f.clearList = [](void* list) { static_cast<F*>(list)->clear(); };
            }
        }
        info_.fields.push_back(std::move(f));
        detail::NoteRefField<F>();
        return *this;
    }

private:
    TypeBuilder& Add(MethodInfo m) {
        info_.methods.push_back(std::move(m));
        info_.ForgetMethodLookups();  // the push may have moved the entries the cache points at
        return *this;
    }

    TypeInfo& info_;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class F>
    RecordBuilder& Field(std::string name, F R::*member) {
        RecordInfo::Field f;
        f.name = std::move(name);
        f.type = typeid(F);
        f.address = [member](void* r) -> void* { return &(static_cast<R*>(r)->*member); };
        info_.fields.push_back(std::move(f));
        detail::NoteRefField<F>();
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class T, class Base>
TypeInfo& RegisterType(const char* name) {
    std::function<std::unique_ptr<Component>()> create;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        create = [] { return std::unique_ptr<Component>(new T()); };
    }
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_same_v<Base, void>) base = &Base::StaticType();
    return TypeRegistry::Add(name, typeid(T), base, std::move(create));
}

}  // namespace kv

// In a component class body: its static type and the virtual accessor.
#define KV_COMPONENT(Class)                                   \
public:                                                       \
    static const ::kv::TypeInfo& StaticType();                \
    const ::kv::TypeInfo& Type() const override { return StaticType(); } \
                                                              \
private:

// In the class's .cpp: registers the type (its name is the class name) and runs the body to
// describe methods and fields, e.g.
//   KV_REGISTER_TYPE(Enemy, Behaviour) { t.Field("MoveSpeed", &Enemy::MoveSpeed); }
#define KV_REGISTER_TYPE(Class, Base)                                            \
    static void KvDescribe_##Class(::kv::TypeBuilder<Class>& t);                 \
    const ::kv::TypeInfo& Class::StaticType() {                                  \
        static ::kv::TypeInfo& info = [] () -> ::kv::TypeInfo& {                 \
            ::kv::TypeInfo& i = ::kv::RegisterType<Class, Base>(#Class);         \
            ::kv::TypeBuilder<Class> b(i);                                       \
            KvDescribe_##Class(b);                                               \
            return i;                                                            \
        }();                                                                     \
        return info;                                                             \
    }                                                                            \
    [[maybe_unused]] static const ::kv::TypeInfo& kvTypeInit_##Class = Class::StaticType(); \
    static void KvDescribe_##Class([[maybe_unused]] ::kv::TypeBuilder<Class>& t)

// Registers a plain record type for list-of-records fields.
#define KV_REGISTER_RECORD(Record)                                                 \
    static void KvDescribeRecord_##Record(::kv::RecordBuilder<Record>& r);        \
    [[maybe_unused]] static const bool kvRecordInit_##Record = [] {               \
        ::kv::RecordBuilder<Record> b(::kv::TypeRegistry::AddRecord(typeid(Record), #Record)); \
        KvDescribeRecord_##Record(b);                                             \
        return true;                                                              \
    }();                                                                          \
    static void KvDescribeRecord_##Record([[maybe_unused]] ::kv::RecordBuilder<Record>& r)
