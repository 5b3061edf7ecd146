#pragma once
// Reads an animation clip file (resources/Animations/<name>.xml) into an AnimationClip.
// Grammar: docs/content-format.md.
#include <optional>
#include <string>

#include "engine/animation/animation_clip.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {

class XmlDocument;
class Resources;

class ClipReader {
public:
    // `resources` lists frame folders (<Frames folder="...">); null: such a clip is a fault.
    static std::optional<AnimationClip> Read(const XmlDocument& doc, std::string name, const Resources* resources,
                                             SourceError& error);
};

}  // namespace kv
