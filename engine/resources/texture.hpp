#pragma once
// A picture in memory: RGBA8 pixels with straight (not premultiplied) alpha, rows top to bottom
// as in the file. The drawing backend turns it into a GPU texture keyed by id() and uploads again
// when generation() changes (a reload replaces the pixels of the same object, so holders keep
// their handle). Ids are unique for the life of the process.
//
// A placeholder stands in for a picture whose file exists but cannot be decoded: a 64x64
// magenta/black checker, flagged so the content check and the backend can tell.
//
// Once the backend holds its own copy, a picture decoded from a file lets go of its pixels
// (ReleasePixels) and reads them from the file again only if they are asked for, so a picture
// on screen is in memory once, not twice.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class Texture {
public:
    static constexpr int kPlaceholderSize = 64;
    static constexpr int kPlaceholderCell = 8;

    // `rgba` holds width*height*4 bytes; a shorter buffer is padded with transparent black and a
    // longer one cut, so the size invariant always holds. Negative sizes count as 0.
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string path = {});
    static Texture MakePlaceholder(std::string path = {});

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    uint64_t id() const { return id_; }
    // Starts at 0; +1 whenever the pixels are replaced.
    uint64_t generation() const { return generation_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const {
        if (released_) Restore();
        return pixels_;
    }
    // The file it came from (empty for made-up pictures).
    const std::string& path() const { return path_; }
    bool isPlaceholder() const { return placeholder_; }

    // (r, g, b, a) at column x, row y (row 0 is the top); transparent black outside.
    std::array<uint8_t, 4> Pixel(int x, int y) const;

    // Takes everything of `from` but its id (a reload: holders see the new pixels).
    void ReplacePixels(Texture&& from);

    // Frees the pixels when they can be read again from path(): a decoded file, not a
    // placeholder or a made-up picture. pixels() and Pixel() decode the file again on demand.
    void ReleasePixels() const;
    // LoadPng marks what it decodes: only those pictures can be read again.
    void MarkDecodedFromFile();
    bool pixelsReleased() const { return released_; }

private:
    uint64_t id_ = 0;
    uint64_t generation_ = 0;
    int width_ = 0;
    int height_ = 0;
    void Restore() const;

    mutable std::vector<uint8_t> pixels_;
    std::string path_;
    bool placeholder_ = false;
    bool fromFile_ = false;
    mutable bool released_ = false;
};

}  // namespace kv
