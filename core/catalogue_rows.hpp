#pragma once
// Where each row of a catalogue is written, so the asset checks can name the file and line of
// the row whose identifier builds a missing path.
#include <map>
#include <string>
#include <string_view>

namespace kv {
class Resources;
}

class CatalogueRows {
public:
    // The catalogue's file on disk (the path itself when no root has it) and the line of each
    // row's element by the text of its `idField` child (a row without one is left out), or by its
    // position from 1 ("1", "2"...) when `idField` is empty.
    CatalogueRows(const kv::Resources& resources, std::string_view path, std::string_view wrapper,
                  std::string_view item, std::string_view idField);

    const std::string& file() const { return file_; }
    int LineOf(const std::string& id) const;

private:
    std::string file_;
    std::map<std::string, int, std::less<>> lines_;
};
