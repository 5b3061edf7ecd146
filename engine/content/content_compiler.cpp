/*
 * Turns a parsed template or scene document into a ContentFile tree and stops at the first fault.
 * Compile checks the root element and reads each top-level node with ReadNode. Nodes nest because
 * ReadNode and ReadBody call each other, while component elements go through ReadComponent down to
 * ReadValue, ReadList or ReadCalls. The readers share one error slot: a reader that meets a fault
 * stores it through Fail and returns false, and callers pass that false up without touching the
 * slot. Object paths are only split here, not looked up, since no objects exist yet.
 */
#include "engine/content/content_compiler.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/content/object_path.hpp"
#include "engine/content/template_ref.hpp"
#include "engine/scene/handler.hpp"
#include "engine/scene/layers.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_values.hpp"

namespace kv {
namespace {
std::string Q(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string Tag(std::string_view s) { return "<" + std::string(s) + ">"; }
// The demangled buffer comes from malloc, so it is copied into `out` and then freed; freeing null
// is harmless. If demangling fails, the raw type name is used.
std::string TypeName(std::type_index t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    std::free(d);
    return out;
}
}  // namespace

// Returns null with `error` set on a fault and leaves `error` alone on success. Faults found here
// go straight to `error` through `fail`; those found by the readers are copied from c.error_.
std::shared_ptr<const ContentFile> ContentCompiler::Compile(const XmlDocument& doc, ContentFile::Kind kind,
                                                            std::string name, const TemplateExists& exists,
                                                            SourceError& error) {
    ContentCompiler c(exists);
    auto file = std::make_shared<ContentFile>();
    file->kind = kind;
    file->file = doc.file();
    file->name = std::move(name);
    XmlElement root = doc.Root();
    const bool isTemplate = kind == ContentFile::Kind::Template;
    const std::string_view expected = isTemplate ? "Template" : "Scene";
    auto fail = [&](SourceError e) {
        error = std::move(e);
        return nullptr;
    };
    if (root.name() != expected)
        return fail(root.Error("the root element must be " + Tag(expected) + ", not " + Tag(root.name())));
    // Only attributes that are present are checked, so a root without `format` is accepted, but
    // format="2" or any other attribute is refused.
    for (const XmlAttribute& a : root.Attributes()) {
        if (a.name != "format") return fail({doc.file(), a.line, "unknown attribute " + Q(a.name) + " on " + Tag(expected)});
        if (a.value != "1") return fail({doc.file(), a.line, "unsupported format " + Q(a.value) + " (this build reads format 1)"});
    }
    for (const XmlElement& e : root.Children()) {
        if (e.name() != "Object" && e.name() != "Instance")
            return fail(e.Error("unexpected " + Tag(e.name()) + " in " + Tag(expected) + ": expected <Object> or <Instance>"));
        if (isTemplate && !file->roots.empty())
            return fail(e.Error("a template has exactly one root element"));
        ContentFile::Node node;
        // The default name must be set before ReadNode: it lets a template's root <Object> omit
        // its name, which ReadNode otherwise demands. For "Characters/Enemies/Enemy_07" it is
        // "Enemy_07". A written name replaces it and is compared below, so only the same name
        // passes.
        if (isTemplate) node.name = ContentFile::LastSegment(file->name);
        if (!c.ReadNode(e, node)) {
            error = c.error_;
            return nullptr;
        }
        if (isTemplate && node.name && *node.name != ContentFile::LastSegment(file->name))
            return fail(e.AttributeError("name", "the root of template " + Q(file->name) + " is named after it: " +
                                                     Q(ContentFile::LastSegment(file->name)) + ", not " + Q(*node.name)));
        file->roots.push_back(std::move(node));
    }
    // A scene may have no roots at all; a template may not, and a second root was already refused
    // in the loop.
    if (isTemplate && file->roots.empty()) return fail(root.Error("a template needs one <Object> or <Instance>"));
    return file;
}

// Fills only what the element states, so an optional left empty means "not given" rather than a
// default. `extra` lists attributes the caller reads itself, such as `template` or `path`; they
// are skipped here so that they don't count as unknown.
bool ContentCompiler::ReadNodeAttributes(const XmlElement& e, ContentFile::Node& out,
                                         std::initializer_list<std::string_view> extra) {
    for (const XmlAttribute& a : e.Attributes()) {
        SourceError err;
        auto bad = [&](const char* expected) {
            return Fail({e.file(), a.line, "attribute " + Q(a.name) + ": expected " + expected + ", got " + Q(a.value)});
        };
        if (std::find(extra.begin(), extra.end(), a.name) != extra.end()) continue;
        if (a.name == "name") {
            if (a.value.empty()) return Fail({e.file(), a.line, "an object name cannot be empty"});
            out.name = std::string(a.value);
        } else if (a.name == "tag") {
            out.tag = std::string(a.value);
        } else if (a.name == "layer") {
            // A negative result means that no layer has this name; zero is a valid layer.
            int l = Layers::NameToLayer(a.value);
            if (l < 0) return Fail({e.file(), a.line, "unknown layer " + Q(a.value)});
            out.layer = l;
        } else if (a.name == "active") {
            // The test asks whether the text could be parsed, not what it says: active="false"
            // stores an optional holding false, which counts as present and passes. Rotation 0
            // passes in the same way.
            if (!(out.active = XmlValues::Bool(a.value))) return bad("true or false");
        } else if (a.name == "position") {
            if (!(out.position = XmlValues::Vector3(a.value, 0))) return bad("a vector \"x,y[,z]\"");
        } else if (a.name == "rotation") {
            if (!(out.rotation = XmlValues::Float(a.value))) return bad("a number (degrees)");
        } else if (a.name == "scale") {
            if (!(out.scale = XmlValues::Vector3(a.value, 1))) return bad("a vector \"x,y[,z]\"");
        } else {
            return Fail({e.file(), a.line, "unknown attribute " + Q(a.name) + " on " + Tag(e.name())});
        }
    }
    return true;
}

// An <Object> must have a name by the time its attributes are read, while an <Instance> may go
// without. Only an <Instance> lets ReadBody accept <Override> children.
bool ContentCompiler::ReadNode(const XmlElement& e, ContentFile::Node& out) {
    out.line = e.line();
    if (e.name() == "Object") {
        out.kind = ContentFile::Node::Kind::Object;
        if (!ReadNodeAttributes(e, out, {})) return false;
        if (!out.name) return Fail(e.Error("<Object> needs a name"));
        return ReadBody(e, out, false);
    }
    out.kind = ContentFile::Node::Kind::Instance;
    auto t = e.Attribute("template");
    if (!t || t->empty()) return Fail(e.Error("<Instance> needs a template"));
    // The name is stored without a leading "Prefabs/", so "Prefabs/UI/Button" and "UI/Button" both
    // become "UI/Button". The template is only asked for by name, not compiled into this file, so
    // its own faults don't show here.
    out.templateName = ContentFile::TemplateName(*t);
    if (!exists_(out.templateName))
        return Fail(e.AttributeError("template", "unknown template " + Q(*t)));
    if (!ReadNodeAttributes(e, out, {"template"})) return false;
    return ReadBody(e, out, true);
}

// The path names the node to edit, and both its segments and its original text are kept. The body
// is read with overrides disallowed, so an <Override> cannot hold another one directly; it can
// still hold components and added children.
bool ContentCompiler::ReadOverride(const XmlElement& e, ContentFile::Node& out) {
    out.line = e.line();
    out.kind = ContentFile::Node::Kind::Override;
    auto p = e.Attribute("path");
    if (!p) return Fail(e.Error("<Override> needs a path"));
    auto segs = ObjectPath::Split(*p);
    if (!segs) return Fail(e.AttributeError("path", "bad object path " + Q(*p)));
    out.path = std::move(*segs);
    out.pathText = std::string(*p);
    if (!ReadNodeAttributes(e, out, {"path"})) return false;
    return ReadBody(e, out, false);
}

// Object, Instance and Override are matched first, and any other element name is looked up as a
// component type. Children, overrides and components go to separate lists: file order holds within
// each list, but how the three were interleaved is lost.
bool ContentCompiler::ReadBody(const XmlElement& e, ContentFile::Node& out, bool allowOverrides) {
    for (const XmlElement& c : e.Children()) {
        std::string_view n = c.name();
        if (n == "Object" || n == "Instance") {
            ContentFile::Node child;
            if (!ReadNode(c, child)) return false;
            out.children.push_back(std::move(child));
        } else if (n == "Override") {
            if (!allowOverrides) return Fail(c.Error("<Override> belongs directly inside an <Instance>"));
            ContentFile::Node o;
            if (!ReadOverride(c, o)) return false;
            out.overrides.push_back(std::move(o));
        } else {
            const TypeInfo* type = TypeRegistry::Find(n);
            if (!type) return Fail(c.Error("unknown component type " + Q(n)));
            // Only a plain <Object> is refused an abstract type here. Under an <Instance> or
            // <Override> the element passes this check even if its type has no `create`.
            if (out.kind == ContentFile::Node::Kind::Object && !type->create)
                return Fail(c.Error("component type " + Q(n) + " cannot be created (it is abstract)"));
            ContentFile::ComponentSet cs;
            if (!ReadComponent(c, *type, cs)) return false;
            out.components.push_back(std::move(cs));
        }
    }
    return true;
}

// Single values are written as attributes and lists as child elements, and each form is refused in
// the other's place. Attribute fields are stored before list fields, each group in document order.
// The result points at the registry's TypeInfo and FieldInfo, so these must outlive the
// ContentFile.
bool ContentCompiler::ReadComponent(const XmlElement& e, const TypeInfo& type, ContentFile::ComponentSet& out) {
    out.type = &type;
    out.line = e.line();
    for (const XmlAttribute& a : e.Attributes()) {
        // Handled before the field lookup, so `enabled` always means the component's own switch,
        // even if the type has a field of that name.
        if (a.name == "enabled") {
            if (!(out.enabled = XmlValues::Bool(a.value)))
                return Fail({e.file(), a.line, "attribute \"enabled\": expected true or false, got " + Q(a.value)});
            continue;
        }
        const FieldInfo* f = type.FindField(a.name);
        if (!f) return Fail({e.file(), a.line, "unknown field " + Q(a.name) + " of " + type.name});
        if (f->appendElement || f->type == typeid(HandlerList))
            return Fail({e.file(), a.line, "field " + Q(a.name) + " of " + type.name +
                                               " is a list: write it as a child element " + Tag(a.name)});
        ContentFile::FieldSet fs;
        fs.field = f;
        fs.line = a.line;
        if (!ReadValue(e, a.name, a.value, f->type, "field " + Q(a.name) + " of " + type.name, fs.value)) return false;
        fs.deferred = fs.value.Deferred();
        out.fields.push_back(std::move(fs));
    }
    for (const XmlElement& c : e.Children()) {
        const FieldInfo* f = type.FindField(c.name());
        if (!f) return Fail(c.Error("unknown field " + Q(c.name()) + " of " + type.name));
        ContentFile::FieldSet fs;
        fs.field = f;
        fs.line = c.line();
        // HandlerList is tested before appendElement so that a click list is read as <Call>
        // elements, not <Item> elements. A list element with no children still adds a FieldSet,
        // which keeps "written but empty" apart from "not written".
        if (f->type == typeid(HandlerList)) {
            if (!ReadCalls(c, fs)) return false;
        } else if (f->appendElement) {
            if (!ReadList(c, *f, fs)) return false;
        } else {
            return Fail(c.Error("field " + Q(c.name()) + " of " + type.name +
                                " is a single value: write it as an attribute"));
        }
        out.fields.push_back(std::move(fs));
    }
    return true;
}

// Reads one text as the given type, for component fields, record fields and plain list items
// alike; `what` opens the messages. Reference types are tried before parsers, so a type known to
// both is read as a reference.
bool ContentCompiler::ReadValue(const XmlElement& e, std::string_view attribute, std::string_view text,
                                std::type_index type, std::string_view what, ContentFile::Value& out) {
    int line = e.AttributeLine(attribute);
    // A line of 0 means the attribute's line is not known, so the element's line is used for
    // messages.
    out.line = line ? line : e.line();
    if (const FieldParsers::RefKind* ref = FieldParsers::FindRef(type)) {
        out.kind = ContentFile::Value::Kind::Reference;
        out.ref = ref;
        out.pathText = std::string(text);
        // Empty text is a deliberate null reference, not a bad path, so it succeeds with an empty
        // `path` and nullRef set.
        if (text.empty()) {
            out.nullRef = true;
            return true;
        }
        auto segs = ObjectPath::Split(text);
        if (!segs) return Fail({e.file(), out.line, std::string(what) + ": bad object path " + Q(text)});
        out.path = std::move(*segs);
        return true;
    }
    const FieldParsers::Parser* p = FieldParsers::Find(type);
    if (!p)
        return Fail({e.file(), out.line, std::string(what) + " has a type the content loader cannot read (" +
                                             TypeName(type) + "): register a parser for it"});
    std::string why;
    out.kind = ContentFile::Value::Kind::Plain;
    out.parser = p;
    // The parser returns null for bad text and puts the reason in `why`. The value is type-erased,
    // so the parser that made it is stored beside it.
    out.plain = p->parse(text, why);
    if (!out.plain) return Fail({e.file(), out.line, std::string(what) + ": " + why + ", got " + Q(text)});
    // Parsing alone doesn't show that the template exists, so a TemplateRef is also looked up by
    // name. An empty one is allowed and skips the lookup.
    if (type == typeid(TemplateRef) && !text.empty() && !exists_(ContentFile::TemplateName(text)))
        return Fail({e.file(), out.line, std::string(what) + ": unknown template " + Q(text)});
    return true;
}

// If the element type is a registered record, each attribute of an <Item> sets one record field,
// and fields not written are simply absent from the element. Otherwise an <Item> carries exactly
// one `value`.
bool ContentCompiler::ReadList(const XmlElement& e, const FieldInfo& field, ContentFile::FieldSet& out) {
    out.isList = true;
    const RecordInfo* record = TypeRegistry::FindRecord(field.elementType);
    for (const XmlElement& item : e.Children()) {
        if (item.name() != "Item") return Fail(item.Error("expected <Item> in the list " + Tag(field.name)));
        ContentFile::Element el;
        el.line = item.line();
        el.isRecord = record != nullptr;
        if (record) {
            for (const XmlAttribute& a : item.Attributes()) {
                const RecordInfo::Field* rf = record->FindField(a.name);
                if (!rf) return Fail({e.file(), a.line, "unknown field " + Q(a.name) + " of record " + record->name});
                ContentFile::Value v;
                if (!ReadValue(item, a.name, a.value, rf->type, "field " + Q(a.name) + " of record " + record->name, v))
                    return false;
                // One reference defers the whole list: with three records of which only the second
                // sets a reference field, the flag goes false, true, true, and all three are
                // applied late.
                out.deferred |= v.Deferred();
                el.record.emplace_back(rf, std::move(v));
            }
        } else {
            for (const XmlAttribute& a : item.Attributes())
                if (a.name != "value")
                    return Fail({e.file(), a.line, "unknown attribute " + Q(a.name) + " on <Item> (a plain list item has only \"value\")"});
            // The attribute must be present but may be empty: value="" goes on to ReadValue, which
            // decides whether empty text suits the type.
            auto text = item.Attribute("value");
            if (!text) return Fail(item.Error("<Item> needs a value"));
            if (!ReadValue(item, "value", *text, field.elementType, "item of " + Q(field.name), el.value)) return false;
            out.deferred |= el.value.Deferred();
        }
        out.elements.push_back(std::move(el));
    }
    return true;
}

// The field is marked deferred before any <Call> is read, so an empty click list is deferred too,
// in step with what Deferred() says for Handlers.
bool ContentCompiler::ReadCalls(const XmlElement& e, ContentFile::FieldSet& out) {
    out.deferred = true;
    out.value.kind = ContentFile::Value::Kind::Handlers;
    out.value.line = e.line();
    for (const XmlElement& c : e.Children()) {
        if (c.name() != "Call") return Fail(c.Error("expected <Call> in the click list " + Tag(e.name())));
        ContentFile::Call call;
        call.line = c.line();
        for (const XmlAttribute& a : c.Attributes())
            if (a.name != "target" && a.name != "type" && a.name != "method" && a.name != "argument")
                return Fail({c.file(), a.line, "unknown attribute " + Q(a.name) + " on <Call>"});
        auto target = c.Attribute("target");
        auto type = c.Attribute("type");
        auto method = c.Attribute("method");
        if (!target || !type || !method) return Fail(c.Error("<Call> needs target, type and method"));
        auto segs = ObjectPath::Split(*target);
        if (!segs) return Fail(c.AttributeError("target", "bad object path " + Q(*target)));
        call.target = std::move(*segs);
        call.targetText = std::string(*target);
        call.type = TypeRegistry::Find(*type);
        if (!call.type) return Fail(c.AttributeError("type", "unknown behaviour type " + Q(*type)));
        // The type and method are checked now, although the target object can only be found later.
        // The call keeps the method's name rather than this pointer.
        const MethodInfo* m = call.type->FindMethod(*method);
        if (!m) return Fail(c.AttributeError("method", std::string(*type) + " has no method " + Q(*method)));
        call.method = std::string(*method);
        if (auto arg = c.Attribute("argument")) {
            // An argument is refused if the method takes none. The reverse passes: a method that
            // takes an object may be called without one, and hasArgument then stays false.
            if (!m->takesObject)
                return Fail(c.AttributeError("argument", "method " + Q(*method) + " of " + std::string(*type) +
                                                             " takes no object argument"));
            auto argSegs = ObjectPath::Split(*arg);
            if (!argSegs) return Fail(c.AttributeError("argument", "bad object path " + Q(*arg)));
            call.hasArgument = true;
            call.argument = std::move(*argSegs);
            call.argumentText = std::string(*arg);
        }
        out.value.calls.push_back(std::move(call));
    }
    return true;
}

}  // namespace kv
