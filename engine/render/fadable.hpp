#pragma once
// Anything with an alpha that tweens and animation tracks can fade: sprite renderers, widgets
// and panels implement it.
namespace kv {

class Fadable {
public:
    virtual ~Fadable() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float a) = 0;
};

}  // namespace kv
