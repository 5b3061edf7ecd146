#pragma once
// A widget drawing one sprite (a resource path without extension, as sprite renderers take).
#include <string>

#include "engine/ui/image_widget.hpp"

namespace kv {

class SpriteWidget : public ImageWidget {
    KV_COMPONENT(SpriteWidget)
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string s) { sprite_ = std::move(s); }
    const std::string& image() const override { return sprite_; }

    // Fields settable from templates.
    std::string sprite_;
};

}  // namespace kv
