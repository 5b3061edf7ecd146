#pragma once
// Draws one sprite at its object's world transform. This is the headless model (what to draw);
// the drawing backend reads it. The sprite is a resource path without extension
// ("Textures/Characters/Enemies/Enemy_07/Walk/3"); empty draws nothing.
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/fadable.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class SpriteRenderer : public Component, public Fadable {
    KV_COMPONENT(SpriteRenderer)
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }

    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }

    // Fields settable from templates.
    std::string sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

}  // namespace kv
