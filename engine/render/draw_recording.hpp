#pragma once
// Every SDL call a SceneRenderer frame made, in order, with the textures, rectangles, colours
// and clip rectangles it used, so the same frame can be drawn again by plain SDL calls without
// the engine (Replay). Benchmarks measure the engine's drawing against that; tests check that
// the replay gives the same pixels.
//
// Texture pointers are the renderer's own copies: a recording stays valid while the
// SceneRenderer that made it lives and keeps drawing the pictures it names.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kv {

class DrawRecording {
public:
    struct Call {
        enum Kind : uint8_t {
            Begin,     // clear the target black, then (when `on`) viewport `rect` at `scale`
            Clip,      // clip rectangle `rect` in target pixels (`on` false: none), at `scale`
            Fill,      // rectangle `dst` in `color` with blend mode `blend`
            Copy,      // texture, part `src` (whole when !hasSrc) onto `dst`, rotated, flipped, tinted
            Geometry,  // texture over triangles, tinted
        };
        Kind kind = Begin;
        bool on = false, hasSrc = false, hasCentre = false;
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{}, src{};
        SDL_FRect dst{};
        SDL_FPoint centre{};
        double angle = 0;
        int flip = 0;
        int blend = 0;
        float scale = 1;
        SDL_Color color{};
        // Geometry: a range of `vertices` and of `indices`.
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear();
    size_t size() const { return calls.size(); }
    // Issues the recorded calls to `renderer`, nothing else (no present, no flush).
    void Replay(SDL_Renderer* renderer) const;
};

}  // namespace kv
