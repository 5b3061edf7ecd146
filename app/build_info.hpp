#pragma once
namespace korvane {
// The version shown by --help and the title screen.
const char* VersionText();
}  // namespace korvane
