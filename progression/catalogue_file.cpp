/*
 * Registers catalogue checks and turns values into text for XML. AddStartCheck reads nothing
 * itself: it stores a closure, and the files are read when the content check runs it. The two text
 * helpers stand apart from that and keep no state.
 */
#include "progression/catalogue_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "engine/xml/source_error.hpp"
#include "engine/xml/xml_document.hpp"

bool CatalogueFile::AddStartCheck(const char* folder, const char* name, const char* resourcePath,
                                  const char* missing, Reader read) {
    // Capturing by value copies the pointers, not the characters, so the strings passed in must
    // outlive the check, as literals do.
    kv::ContentCheck::AddCheck([=](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        bool found = false;
        for (const auto& entry : resources.ListAllRecursive(folder, ".xml")) {
            if (entry.name != name) continue;
            found = true;
            kv::SourceError error;
            auto doc = kv::XmlDocument::Load(entry.fullPath, &error);
            // A fault is recorded and the loop goes on, so one run reports each bad copy.
            if (!doc || !read(*doc, &error)) faults.push_back(error);
        }
        if (!found) faults.push_back(kv::SourceError{resourcePath, 0, missing});
    });
    return true;
}

std::string CatalogueFile::FloatText(float v) {
    char buf[32];
    // Nine significant digits are enough to restore any finite float, so the loop needs no
    // fallback. 0.1f already matches at precision 1 and stays "0.1".
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string CatalogueFile::Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Characters come from the source text, not from the output, so the ampersand of an
        // inserted entity is not escaped again.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}
