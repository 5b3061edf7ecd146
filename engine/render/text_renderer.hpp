#pragma once
// Label text through SDL2_ttf. A string is rasterised once, in white, into a texture kept while
// it is drawn (keyed by text, pixel size, wrap width, alignment and outline); colours come from
// colour modulation, so a label redrawn every frame, or recoloured by a fade, costs no new
// rasterisation. Entries not drawn for a while are freed.
//
// The font file is a setting: by default "Fonts/DejaVuSans" from the resource search path, else
// the system DejaVu Sans. A font that cannot be opened warns once; labels then draw as a block
// in their colour, so the fault shows.
#include <cstdint>
#include <map>
#include <string>
#include <compare>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kv {

class Resources;

class TextRenderer {
public:
    static constexpr const char* kResourceFont = "Fonts/DejaVuSans";
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // `fontPath` empty: DefaultFontPath of no resources (the system font).
    TextRenderer(SDL_Renderer* renderer, std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The resource font when a root has it, else the system one.
    static std::string DefaultFontPath(const Resources* resources);

    struct Request {
        std::string text;
        int pixelSize = 24;
        int wrapWidth = 0;  // pixels; 0: one line
        int alignment = 1;  // Label::Alignment, for the lines of wrapped text
        int outline = 0;    // pixels of outline around the glyphs; 0: the plain text
        auto operator<=>(const Request&) const = default;
    };
    struct Image {
        SDL_Texture* texture = nullptr;  // white text; null for empty text or no font
        int width = 0, height = 0;       // pixels
    };

    // The rasterised string (cached). Call NextFrame once per drawn frame.
    Image Get(const Request& request);
    void NextFrame();
    // Whether the font opened (it is tried at the first Get).
    bool fontAvailable();

    // Strings rasterised so far.
    uint64_t rasterised() const { return rasterised_; }
    size_t cached() const { return entries_.size(); }

private:
    struct Entry {
        Image image;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, int outline);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool ttfStarted_ = false;
    bool fontFailed_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<Request, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t rasterised_ = 0;
};

}  // namespace kv
