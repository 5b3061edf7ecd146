/*
 * Turns a parsed clip document into an AnimationClip, stopping at the first fault. Read checks the
 * root's name and attributes, then walks the children in document order: frames are appended to
 * one list, while position, scale and alpha keys go through ReadKey onto their own tracks. A
 * failure fills error and drops the half-built clip, so the caller gets a whole clip or nothing.
 */
#include "engine/content/clip_reader.hpp"

#include "engine/resources/resources.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_values.hpp"

namespace kv {
namespace {
std::string Q(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Makes a misspelled attribute a fault instead of letting it go unnoticed. Stops at the first
// unknown one and reports that attribute's own line.
bool OnlyAttributes(const XmlElement& e, std::initializer_list<std::string_view> allowed, SourceError& error) {
    for (const XmlAttribute& a : e.Attributes()) {
        bool ok = false;
        for (auto n : allowed) ok |= a.name == n;
        if (!ok) {
            error = {e.file(), a.line, "unknown attribute " + Q(a.name) + " on <" + std::string(e.name()) + ">"};
            return false;
        }
    }
    return true;
}

// Key is the track's key struct and V its value type, which picks the parser. missingZ matters for
// vectors alone: scale passes 1, so "2,3" reads as 2,3,1 and leaves depth unscaled, while position
// passes 0 and gets 2,3,0.
template <class Key, class V>
bool ReadKey(const XmlElement& e, std::vector<Key>& track, float missingZ, SourceError& error) {
    if (!OnlyAttributes(e, {"time", "value"}, error)) return false;
    Key k;
    if (!e.Read("time", k.time, &error, true)) return false;
    if constexpr (std::is_same_v<V, Vec3>) {
        auto text = e.Attribute("value");
        if (!text) {
            error = e.Error("<" + std::string(e.name()) + "> needs a value");
            return false;
        }
        auto v = XmlValues::Vector3(*text, missingZ);
        if (!v) {
            error = e.AttributeError("value", "attribute \"value\": expected a vector \"x,y[,z]\", got " + Q(*text));
            return false;
        }
        k.value = *v;
    } else {
        if (!e.Read("value", k.value, &error, true)) return false;
    }
    // Equal times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.2 fails on the third key.
    // Comparing with the last key is enough because the track is in order up to there.
    if (k.time < 0 || (!track.empty() && k.time < track.back().time)) {
        error = e.AttributeError("time", "key times must start at 0 or later and never decrease");
        return false;
    }
    track.push_back(k);
    return true;
}
}  // namespace

std::optional<AnimationClip> ClipReader::Read(const XmlDocument& doc, std::string name, const Resources* resources,
                                              SourceError& error) {
    XmlElement root = doc.Root();
    if (root.name() != "Clip") {
        error = root.Error("the root element must be <Clip>, not <" + std::string(root.name()) + ">");
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = std::move(name);
    clip.source = root.Where();
    if (!OnlyAttributes(root, {"format", "frameTime", "loop", "target"}, error)) return std::nullopt;
    // A clip without a format attribute is accepted and read as format 1.
    if (auto f = root.Attribute("format"); f && *f != "1") {
        error = root.AttributeError("format", "unsupported format " + Q(*f) + " (this build reads format 1)");
        return std::nullopt;
    }
    if (!root.Read("frameTime", clip.frameTime, &error) || !root.Read("loop", clip.loop, &error) ||
        !root.Read("target", clip.target, &error))
        return std::nullopt;
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(clip.frameTime > 0)) {
        error = root.AttributeError("frameTime", "frameTime must be above 0");
        return std::nullopt;
    }
    // Single frames and frame folders may be mixed; their order in the file is the playing order
    // of the list.
    for (const XmlElement& e : root.Children()) {
        std::string_view n = e.name();
        if (n == "Frame") {
            std::string sprite;
            if (!OnlyAttributes(e, {"sprite"}, error) || !e.Read("sprite", sprite, &error, true)) return std::nullopt;
            clip.frames.push_back(std::move(sprite));
        } else if (n == "Frames") {
            std::string folder;
            if (!OnlyAttributes(e, {"folder"}, error) || !e.Read("folder", folder, &error, true)) return std::nullopt;
            while (!folder.empty() && folder.back() == '/') folder.pop_back();
            // Trailing slashes are gone by now, so walk/ and walk mean the same folder and the
            // names joined below get a single slash.
            if (!resources || !resources->FolderExists(folder)) {
                error = e.AttributeError("folder", "frame folder " + Q(folder) + " not found");
                return std::nullopt;
            }
            // A folder that exists but lists nothing adds no frames and is not a fault.
            std::vector<std::string> names = resources->ListFolder(folder);
            Resources::SortNumerically(names);
            for (auto& f : names) clip.frames.push_back(folder + "/" + f);
        } else if (n == "Position") {
            if (!ReadKey<AnimationClip::Vec3Key, Vec3>(e, clip.position, 0, error)) return std::nullopt;
        } else if (n == "Scale") {
            if (!ReadKey<AnimationClip::Vec3Key, Vec3>(e, clip.scale, 1, error)) return std::nullopt;
        } else if (n == "Alpha") {
            if (!ReadKey<AnimationClip::FloatKey, float>(e, clip.alpha, 0, error)) return std::nullopt;
        } else {
            error = e.Error("unexpected <" + std::string(n) + "> in <Clip>");
            return std::nullopt;
        }
    }
    return clip;
}

}  // namespace kv
