#pragma once
// A sound by resource name ("Audios/Sounds/snd_click"): the file it plays from and its length.
#include <string>

namespace kv {

class AudioClip {
public:
    // `file` empty: a clip with only a length (generated or test content); length 0: unknown.
    AudioClip(std::string resource, std::string file, double lengthSeconds);

    // The last segment of the resource name ("snd_click"); music players report this.
    const std::string& name() const { return name_; }
    const std::string& resource() const { return resource_; }
    const std::string& file() const { return file_; }
    double length() const { return length_; }

private:
    std::string resource_;
    std::string name_;
    std::string file_;
    double length_;
};

}  // namespace kv
