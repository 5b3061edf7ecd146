/*
 * Supplies the program's name and version as one fixed string.
 */
#include "app/build_info.hpp"
namespace korvane {
const char* VersionText() { return "Korvane 0.1"; }
}  // namespace korvane
