/*
 * Plays a recorded frame back as SDL calls in their recorded order. Calls hold their own
 * rectangles and colours, while geometry refers to ranges of the shared vertex and index arrays,
 * so the three vectors have to be cleared and kept together.
 */
#include "engine/render/draw_recording.hpp"

namespace kv {

void DrawRecording::Clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
}

void DrawRecording::Replay(SDL_Renderer* r) const {
    for (const Call& c : calls) {
        switch (c.kind) {
            case Call::Begin:
                // SDL takes viewport and clip rectangles in the current scale, so it goes back to
                // 1 before they are set in target pixels.
                SDL_RenderSetScale(r, 1, 1);
                SDL_RenderSetViewport(r, nullptr);
                SDL_RenderSetClipRect(r, nullptr);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                SDL_RenderClear(r);
                // A frame for an empty window has `on` false and ends with the black clear.
                if (!c.on) break;
                SDL_RenderSetViewport(r, &c.rect);
                SDL_RenderSetScale(r, c.scale, c.scale);
                break;
            case Call::Clip:
                SDL_RenderSetScale(r, 1, 1);
                SDL_RenderSetClipRect(r, c.on ? &c.rect : nullptr);
                // Later calls carry virtual coordinates and rely on this scale being restored.
                SDL_RenderSetScale(r, c.scale, c.scale);
                break;
            case Call::Fill:
                SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(c.blend));
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(r, &c.dst);
                break;
            case Call::Copy:
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyExF(r, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.angle,
                                  c.hasCentre ? &c.centre : nullptr, static_cast<SDL_RendererFlip>(c.flip));
                break;
            case Call::Geometry:
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                // Offsets become pointers only here, as the vectors may have moved while growing.
                // Indices count from the call's own first vertex.
                SDL_RenderGeometry(r, c.texture, vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                                   indices.data() + c.firstIndex, static_cast<int>(c.indexCount));
                break;
        }
    }
}

}  // namespace kv
