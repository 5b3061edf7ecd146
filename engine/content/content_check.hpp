#pragma once
// The start-up content check (also `--check-content`): loads every scene, template and clip of
// every resource root, shadowed files included, and lists each fault with file, line and
// reason. Other modules add checks of their own (picture and sound paths) with AddCheck.
#include <functional>
#include <vector>

#include "engine/xml/source_error.hpp"

namespace kv {

class Resources;

class ContentCheck {
public:
    using Check = std::function<void(const Resources& resources, std::vector<SourceError>& faults)>;

    // Faults in root order, then kind (scenes, templates, clips), then path order. Empty: the
    // content is whole. Builds into a private world; no hook of the content runs.
    static std::vector<SourceError> Run(const Resources& resources);
    static void AddCheck(Check check);
};

}  // namespace kv
