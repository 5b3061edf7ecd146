/*
 * Turns parsed content files into live objects in two passes per file. BuildNode first creates the
 * tree depth first, setting plain fields at once and queueing deferred ones in the file's Scope;
 * Resolve then fills the queue, when objects named later in the file exist too. A nested template
 * goes through Instantiate, which runs both passes on its own Scope before the outer file edits
 * the result. The first fault is kept in error_ and failure travels up as null or false, with each
 * level destroying what it made.
 */
#include "engine/content/tree_builder.hpp"

#include <algorithm>

#include "engine/content/object_path.hpp"
#include "engine/scene/handler.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {
std::string Q(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

// Keeps the first fault and ignores later ones, so the error names the original cause. The result
// is false in either case, which lets callers write `return Fail(...)`.
bool TreeBuilder::Fail(const ContentFile& file, int line, std::string reason) {
    if (!failed_) {
        failed_ = true;
        error_ = {file.file, line, std::move(reason)};
    }
    return false;
}

GameObject* TreeBuilder::BuildTemplate(const ContentFile& file, GameObject* parent, SourceError& error) {
    failed_ = false;
    // Seeding the stack with the file's own name lets a template that contains itself be caught at
    // the first nested instance. The name must match the one instances use.
    stack_.assign(1, file.name);
    Scope scope;
    scope.file = &file;
    scope.root = BuildNode(scope, file.roots.front(), parent);
    if (scope.root && !Resolve(scope)) {
        world_.Destroy(scope.root);
        scope.root = nullptr;
    }
    if (!scope.root) error = error_;
    return scope.root;
}

bool TreeBuilder::BuildScene(const ContentFile& file, std::vector<GameObject*>& roots, SourceError& error) {
    failed_ = false;
    stack_.clear();
    Scope scope;
    scope.file = &file;
    bool ok = true;
    for (const ContentFile::Node& n : file.roots) {
        GameObject* o = BuildNode(scope, n, nullptr);
        if (!o) {
            ok = false;
            break;
        }
        scope.roots.push_back(o);
    }
    if (ok) ok = Resolve(scope);
    if (!ok) {
        // Holds just the roots that were finished; the root that failed was already destroyed by
        // BuildNode. `roots` is left untouched on failure.
        for (GameObject* o : scope.roots) world_.Destroy(o);
        error = error_;
        return false;
    }
    roots = scope.roots;
    return true;
}

GameObject* TreeBuilder::Instantiate(const std::string& name, GameObject* parent, const std::string& where, int line) {
    // Checked before the template is fetched. With A and B on the stack, asking for A again
    // reports "template cycle: A -> B -> A".
    if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
        std::string chain;
        for (auto& s : stack_) chain += s + " -> ";
        error_ = {where, line, "template cycle: " + chain + name};
        failed_ = true;
        return nullptr;
    }
    SourceError err;
    // This shared pointer must live until Resolve is done, because the scope and its pending
    // entries point into the file.
    std::shared_ptr<const ContentFile> file = templates_(name, err);
    if (!file) {
        if (!failed_) {
            failed_ = true;
            // An error without a file name means the source had no details, so the blame goes to
            // the line that asked for the template. Otherwise the source's own error, with its own
            // location, is passed on.
            error_ = err.file.empty() ? SourceError{where, line, "unknown template " + Q(name)} : err;
        }
        return nullptr;
    }
    stack_.push_back(name);
    Scope scope;
    scope.file = file.get();
    scope.root = BuildNode(scope, file->roots.front(), parent);
    // Resolved here, before the caller applies its attributes and overrides, so the template's
    // paths are matched against its own names even if the outer file renames an object.
    if (scope.root && !Resolve(scope)) {
        world_.Destroy(scope.root);
        scope.root = nullptr;
    }
    // Reached on success and failure alike, so the same template may be used again by a sibling;
    // only nesting counts as a cycle.
    stack_.pop_back();
    return scope.root;
}

// A node that fails destroys what it created, so a fault leaves nothing half-built behind.
GameObject* TreeBuilder::BuildNode(Scope& scope, const ContentFile::Node& node, GameObject* parent) {
    GameObject* obj = nullptr;
    if (node.kind == ContentFile::Node::Kind::Instance) {
        obj = Instantiate(node.templateName, parent, scope.file->file, node.line);
        if (!obj) return nullptr;
    } else {
        obj = world_.CreateObject(*node.name, parent);
        // An object without a layer takes its parent's: one layer per root.
        obj->SetLayer(parent ? parent->layer() : 0);
    }
    // Destroys the object but leaves its entries in scope.pending, which now point at dead
    // components. A failure must therefore abandon the whole scope, as the callers do by skipping
    // Resolve.
    auto fail = [&] {
        world_.Destroy(obj);
        return nullptr;
    };
    if (!ApplyAttributes(node, obj)) return fail();
    // An instance already has its template's components, so its component entries edit those; a
    // plain object gets new ones.
    if (!ApplyComponents(scope, node, obj, node.kind == ContentFile::Node::Kind::Instance)) return fail();
    for (const ContentFile::Node& child : node.children)
        if (!BuildNode(scope, child, obj)) return fail();
    for (const ContentFile::Node& o : node.overrides) {
        // Overrides run in file order, after the added children, and the path is matched against
        // current names. If one override renames Gun to Laser, a later one has to say Laser.
        GameObject* target = ObjectPath::Walk(obj, o.path);
        if (!target) {
            Fail(*scope.file, o.line, "instance of " + Q(node.templateName) + " has no child " + Q(o.pathText));
            return fail();
        }
        if (!ApplyEdits(scope, o, target)) return fail();
    }
    return obj;
}

// Applies an override to an object that already exists: components must be present, while child
// nodes are new objects added under it. Values deferred here join the outer scope, so their paths
// are resolved in the file that wrote the override.
bool TreeBuilder::ApplyEdits(Scope& scope, const ContentFile::Node& node, GameObject* obj) {
    if (!ApplyAttributes(node, obj)) return false;
    if (!ApplyComponents(scope, node, obj, true)) return false;
    for (const ContentFile::Node& child : node.children)
        if (!BuildNode(scope, child, obj)) return false;
    return true;
}

bool TreeBuilder::ApplyAttributes(const ContentFile::Node& node, GameObject* obj) {
    const bool edit = node.kind != ContentFile::Node::Kind::Object;
    // A plain object got its name at creation; for an instance or override a name is a rename.
    if (edit && node.name) obj->SetName(*node.name);
    if (node.tag) obj->SetTag(*node.tag);
    if (node.layer) {
        // On an instance or override the layer covers the whole subtree.
        if (edit)
            obj->SetLayerRecursively(*node.layer);
        else
            obj->SetLayer(*node.layer);
    }
    Transform& t = obj->transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalRotation(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
    if (node.active) obj->SetActive(*node.active);
    return true;
}

bool TreeBuilder::ApplyComponents(Scope& scope, const ContentFile::Node& node, GameObject* obj, bool edit) {
    for (const ContentFile::ComponentSet& cs : node.components) {
        Component* c = nullptr;
        if (edit) {
            c = obj->GetComponent(*cs.type);
            if (!c)
                return Fail(*scope.file, cs.line, "object " + Q(obj->name()) + " has no component " + Q(cs.type->name));
        } else {
            c = obj->AddComponent(*cs.type);
            if (!c) return Fail(*scope.file, cs.line, "component " + Q(cs.type->name) + " could not be created");
        }
        if (cs.enabled) c->SetEnabled(*cs.enabled);
        for (const ContentFile::FieldSet& fs : cs.fields) {
            // Deferred values need the finished tree. The queue stores the address of `fs`, which
            // stays valid as long as the content file does.
            if (fs.deferred)
                scope.pending.push_back({c, &fs});
            else
                ApplyPlain(fs.field->address(c), fs);
        }
    }
    return true;
}

void TreeBuilder::ApplyPlain(void* address, const ContentFile::FieldSet& set) {
    if (!set.isList) {
        set.value.parser->assign(address, set.value.plain.get());
        return;
    }
    // A list in the file replaces the current contents, so an override does not append to the
    // template's items.
    set.field->clearList(address);
    for (const ContentFile::Element& el : set.elements) {
        void* item = set.field->appendElement(address);
        if (!el.isRecord) {
            el.value.parser->assign(item, el.value.plain.get());
            continue;
        }
        // Fields the record leaves out keep the value appendElement gave them.
        for (auto& [rf, v] : el.record) v.parser->assign(rf->address(item), v.plain.get());
    }
}

// In a template the path starts below the root, so "." is the root and "Body/Gun" begins at its
// child Body. In a scene the first segment picks a root: "UI/Menu" finds root UI, then walks from
// segment 1. A scene has no single root, so "." finds nothing there.
GameObject* TreeBuilder::FindInScope(const Scope& scope, const std::vector<std::string>& path) const {
    if (scope.file->kind == ContentFile::Kind::Template) return ObjectPath::Walk(scope.root, path);
    if (path.empty()) return nullptr;
    for (GameObject* r : scope.roots)
        if (r->name() == path.front()) return ObjectPath::Walk(r, path, 1);
    return nullptr;
}

bool TreeBuilder::ResolveValue(Scope& scope, const ContentFile::Value& v, void* address, std::string_view what) {
    switch (v.kind) {
        // Plain values turn up here too, since a list is deferred as a whole and its records may
        // mix plain fields with references.
        case ContentFile::Value::Kind::Plain:
            v.parser->assign(address, v.plain.get());
            return true;
        case ContentFile::Value::Kind::Reference: {
            std::string why;
            // An intentionally empty reference skips the lookup, so it is not reported as a
            // missing object.
            if (v.nullRef) return v.ref->assign(address, nullptr, why);
            GameObject* target = FindInScope(scope, v.path);
            if (!target)
                return Fail(*scope.file, v.line, std::string(what) + ": no object at path " + Q(v.pathText));
            if (!v.ref->assign(address, target, why)) return Fail(*scope.file, v.line, std::string(what) + ": " + why);
            return true;
        }
        case ContentFile::Value::Kind::Handlers: {
            auto* list = static_cast<HandlerList*>(address);
            // Handlers from the file replace those already in the list, such as the ones a
            // template set before an override.
            list->Clear();
            for (const ContentFile::Call& call : v.calls) {
                GameObject* target = FindInScope(scope, call.target);
                if (!target)
                    return Fail(*scope.file, call.line, "click target " + Q(call.targetText) + " not found");
                Component* c = target->GetComponent(*call.type);
                if (!c)
                    return Fail(*scope.file, call.line,
                                "click target " + Q(call.targetText) + " has no " + Q(call.type->name));
                Handler h = Handler::Make(c, call.method);
                if (call.hasArgument) {
                    GameObject* arg = FindInScope(scope, call.argument);
                    if (!arg)
                        return Fail(*scope.file, call.line, "click argument " + Q(call.argumentText) + " not found");
                    h.argument = arg;
                    h.hasArgument = true;
                }
                list->Add(h);
            }
            return true;
        }
    }
    return true;
}

bool TreeBuilder::Resolve(Scope& scope) {
    // Entries run in the order they were queued, so if a field was queued twice the later value
    // wins.
    for (const Pending& p : scope.pending) {
        const ContentFile::FieldSet& fs = *p.set;
        void* address = fs.field->address(p.component);
        const std::string what = "field " + Q(fs.field->name);
        if (!fs.isList) {
            if (!ResolveValue(scope, fs.value, address, what)) return false;
            continue;
        }
        fs.field->clearList(address);
        for (const ContentFile::Element& el : fs.elements) {
            // The item is filled before the next append, so no item address is held while the list
            // grows.
            void* item = fs.field->appendElement(address);
            if (!el.isRecord) {
                if (!ResolveValue(scope, el.value, item, what)) return false;
                continue;
            }
            // Names the inner field in errors as well, in the form: field "drops" (prefab).
            for (auto& [rf, v] : el.record)
                if (!ResolveValue(scope, v, rf->address(item), what + " (" + rf->name + ")")) return false;
        }
    }
    scope.pending.clear();
    return true;
}

}  // namespace kv
