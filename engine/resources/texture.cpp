/*
 * Keeps RGBA pixel buffers that can be dropped and decoded again. The constructor, Restore and
 * MakePlaceholder keep pixels_ at width * height * 4 bytes, which Pixel relies on for its
 * indexing. ReleasePixels empties the buffer and sets released_; the next pixels() call sees that
 * flag and runs Restore, which loads path_ again.
 */
#include "engine/resources/texture.hpp"

#include <algorithm>
#include <atomic>

#include "engine/resources/png_file.hpp"

namespace kv {

namespace {
// Starts at 1. Relaxed order is enough, since callers need distinct numbers and no ordering of
// other memory.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string path)
    : id_(NextTextureId()),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::move(rgba)),
      path_(std::move(path)) {
    // Widening before the multiplication keeps large sizes from overflowing int. A 2x2 picture
    // given 10 bytes gets 6 zero bytes to reach 16.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture Texture::MakePlaceholder(std::string path) {
    constexpr int n = kPlaceholderSize;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Even cell sums are magenta: x=8, y=0 gives 1+0, black; x=8, y=8 gives 1+1, magenta.
            const bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    Texture t(n, n, std::move(px), std::move(path));
    t.placeholder_ = true;
    return t;
}

std::array<uint8_t, 4> Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::ReplacePixels(Texture&& from) {
    width_ = from.width_;
    height_ = from.height_;
    pixels_ = std::move(from.pixels());
    placeholder_ = from.placeholder_;
    fromFile_ = from.fromFile_;
    path_ = std::move(from.path_);
    released_ = false;
    ++generation_;
}

void Texture::MarkDecodedFromFile() { fromFile_ = !path_.empty(); }

void Texture::ReleasePixels() const {
    if (!fromFile_ || placeholder_ || released_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture::Restore() const {
    // Cleared whatever the outcome, so a file that fails to load is not tried again on each
    // pixels() call.
    released_ = false;
    std::optional<Texture> again = LoadPng(path_);
    // A file whose size has changed is refused, because width_ and height_ stay as they are; the
    // picture then reads as transparent black.
    if (again && again->width_ == width_ && again->height_ == height_)
        pixels_ = std::move(again->pixels_);
    else
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

}  // namespace kv
