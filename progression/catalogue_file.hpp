#pragma once
// What the progression catalogues (units, quests, skills) share around their own reading: the
// start-up content check over every copy on the search path, and the writing of values back.
#include <string>

namespace kv {
class XmlDocument;
struct SourceError;
}  // namespace kv

class CatalogueFile {
  public:
    // Reads a parsed copy; false with `error` on its first fault.
    using Reader = bool (*)(const kv::XmlDocument& doc, kv::SourceError* error);

    // Adds to the start-up content check (also --check-content): every file `name`.xml below
    // `folder` is read with `read`, so a bad copy stops the start with its file, line and reason;
    // none at all is the fault `missing` on `resourcePath`. Returns true, for a file-scope flag.
    static bool AddStartCheck(const char* folder, const char* name, const char* resourcePath,
                              const char* missing, Reader read);
    // Shortest text that reads back to the same float.
    static std::string FloatText(float v);
    // `text` with the three characters XML text cannot hold as themselves escaped.
    static std::string Escaped(const std::string& text);
};
