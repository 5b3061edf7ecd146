/*
 * Lets callers handle a sprite renderer and an image widget alike: Of finds the component, and the
 * two setters sort out its type again by cast.
 */
#include "core/image_target.hpp"

#include "core/master.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/widget.hpp"

kv::Component* ImageTarget::Of(kv::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* r = obj->GetComponent<kv::SpriteRenderer>()) return r;
    return obj->GetComponent<kv::ImageWidget>();
}

void ImageTarget::SetPicture(kv::Component* image, const std::string& path) { Master::ShowFrame(image, path); }

// A null image fails both casts and is ignored, so the result of Of can be passed on unchecked.
void ImageTarget::SetTint(kv::Component* image, kv::Color color) {
    if (auto* r = dynamic_cast<kv::SpriteRenderer*>(image))
        r->SetColor(color);
    else if (auto* w = dynamic_cast<kv::Widget*>(image))
        w->SetColor(color);
}
