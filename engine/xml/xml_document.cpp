/*
 * Parses XML text in place and maps positions in it back to line numbers. Load reads a file and
 * hands its text to Parse, which indexes the newlines and then lets pugixml work on the same
 * buffer. The buffer must stay unmoved while the document lives, since LineOf compares addresses
 * with it.
 */
#include "engine/xml/xml_document.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace kv {

struct XmlDocument::Impl {
    std::string file;
    std::string text;  // parsed in place: element and attribute names point into it
    std::vector<size_t> newlines;
    // Declared after text, so it is destroyed before the buffer it points into.
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
XmlDocument::~XmlDocument() = default;

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string text, std::string file, SourceError* error) {
    std::unique_ptr<XmlDocument> d(new XmlDocument());
    Impl& m = *d->impl_;
    m.file = std::move(file);
    m.text = std::move(text);
    const char* begin = m.text.data();
    const char* end = begin + m.text.size();
    // Must come before the parse, which overwrites and shifts characters in the buffer. For
    // "a\nb\nc" the index holds 1 and 3.
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))));
         ++p)
        m.newlines.push_back(static_cast<size_t>(p - begin));
    pugi::xml_parse_result r = m.doc.load_buffer_inplace(m.text.data(), m.text.size(),
                                                         pugi::parse_default, pugi::encoding_utf8);
    if (r.status == pugi::status_no_document_element) {
        if (error) *error = {m.file, 0, "no root element"};
        return nullptr;
    }
    if (!r) {
        // Clamped at 0 because a negative offset would turn into a huge unsigned one and give the
        // last line.
        if (error) *error = {m.file, d->LineAt(static_cast<size_t>(std::max<ptrdiff_t>(0, r.offset))),
                             std::string("malformed XML: ") + r.description()};
        return nullptr;
    }
    if (!m.doc.document_element()) {
        if (error) *error = {m.file, 0, "no root element"};
        return nullptr;
    }
    return d;
}

std::unique_ptr<XmlDocument> XmlDocument::Load(const std::string& path, SourceError* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = {path, 0, "cannot be read"};
        return nullptr;
    }
    // One read of the whole file: catalogues and scenes are read at every start.
    const std::streamoff size = in.tellg();
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read; an empty text then fails in Parse for want of a root element.
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return Parse(std::move(text), path, error);
}

XmlElement XmlDocument::Root() const {
    return XmlElement(this, impl_->doc.document_element().internal_object());
}

const std::string& XmlDocument::file() const { return impl_->file; }

int XmlDocument::LineAt(size_t offset) const {
    auto& nl = impl_->newlines;
    return static_cast<int>(std::lower_bound(nl.begin(), nl.end(), offset) - nl.begin()) + 1;
}

int XmlDocument::LineOf(const char* p) const {
    const char* begin = impl_->text.data();
    if (!p || p < begin || p >= begin + impl_->text.size()) return 0;
    return LineAt(static_cast<size_t>(p - begin));
}

}  // namespace kv
