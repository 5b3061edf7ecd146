/*
 * Derives a clip's short name, the text after the last slash, and stores non-positive or NaN
 * lengths as 0.
 */
#include "engine/audio/audio_clip.hpp"

namespace kv {

AudioClip::AudioClip(std::string resource, std::string file, double lengthSeconds)
    : resource_(std::move(resource)), file_(std::move(file)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {
    const size_t slash = resource_.find_last_of('/');
    name_ = slash == std::string::npos ? resource_ : resource_.substr(slash + 1);
}

}  // namespace kv
