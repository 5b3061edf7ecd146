#pragma once
// A widget drawing one whole texture (a resource path without extension); frame animations of
// dialogs swap its texture.
#include <string>

#include "engine/ui/image_widget.hpp"

namespace kv {

class TextureWidget : public ImageWidget {
    KV_COMPONENT(TextureWidget)
public:
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string t) { texture_ = std::move(t); }
    const std::string& image() const override { return texture_; }

    // Fields settable from templates.
    std::string texture_;
};

}  // namespace kv
