/*
 * Holds the process-wide tables that registration fills and lookups read: component types by name
 * and by C++ type, record types, and Ref field kinds. Nothing is ever removed, and the infos live
 * behind unique_ptr or in map nodes, so pointers handed out stay good as the tables grow. Method
 * and field lookups try the type itself before its bases, so a variant's entry hides its base's
 * entry of the same name.
 */
#include "engine/scene/type_registry.hpp"

#include <map>

#include "engine/core/log.hpp"

namespace kv {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byCpp;
    std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>> records;
    std::unordered_map<std::type_index, RefFieldKind> refFields;
};
// Built on first use, because registrations run from static initialisers of many source files,
// whose relative order is not fixed.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

const RecordInfo::Field* RecordInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    if (auto it = methodCache_.find(n); it != methodCache_.end()) return it->second;
    const MethodInfo* found = nullptr;
    for (const TypeInfo* t = this; t && !found; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) {
                found = &m;
                break;
            }
    // Stored in the cache of the type that was asked, even when the method came from a base; a
    // null records a miss, so the chain is not walked again.
    methodCache_.emplace(std::string(n), found);
    return found;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index cpp, const TypeInfo* base,
                            std::function<std::unique_ptr<Component>()> create) {
    auto& t = T();
    auto it = t.byName.find(name);
    // A repeated name gets the first entry back, with its base, C++ type and factory unchanged.
    if (it != t.byName.end()) {
        Log::Error("type registered twice: " + name);
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->base = base;
    info->cppType = cpp;
    info->create = std::move(create);
    // Taken before the move below; moving the unique_ptr does not move the TypeInfo, so the
    // reference holds.
    TypeInfo& ref = *info;
    t.byCpp[cpp] = &ref;
    t.byName.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = T();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index cpp) {
    auto& t = T();
    auto it = t.byCpp.find(cpp);
    return it == t.byCpp.end() ? nullptr : it->second;
}

RecordInfo& TypeRegistry::AddRecord(std::type_index cpp, std::string name) {
    // Finds or creates: a second call for the same C++ type returns the existing record under its
    // first name.
    auto& slot = T().records[cpp];
    if (!slot) {
        slot = std::make_unique<RecordInfo>();
        slot->name = std::move(name);
    }
    return *slot;
}

const RecordInfo* TypeRegistry::FindRecord(std::type_index cpp) {
    auto& r = T().records;
    auto it = r.find(cpp);
    return it == r.end() ? nullptr : it->second.get();
}

void TypeRegistry::AddRefField(std::type_index refType, RefFieldKind kind) {
    T().refFields.try_emplace(refType, std::move(kind));
}

const RefFieldKind* TypeRegistry::FindRefField(std::type_index refType) {
    auto& r = T().refFields;
    auto it = r.find(refType);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    // The map is ordered, so the result is sorted by name, whatever the order of registration.
    for (auto& [n, t] : T().byName) out.push_back(t.get());
    return out;
}

}  // namespace kv
