#pragma once
// PNG files to and from kv::Texture. Loading accepts whatever the image library decodes
// (palette, grey, 16-bit, with or without alpha) and always yields RGBA8 with straight alpha.
// Neither function logs: callers know whether a failure is a content fault or a user's path.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/texture.hpp"

namespace kv {

// The decoded picture (its path() is `fullPath`), or nothing with the reason in `error`.
std::optional<Texture> LoadPng(const std::string& fullPath, std::string* error = nullptr);

// Writes `rgba` (width*height*4 bytes, rows top to bottom) as an RGBA PNG. False with the
// reason in `error` for an empty picture, a short buffer or a write failure.
bool SavePng(const std::string& fullPath, int width, int height, std::span<const uint8_t> rgba,
             std::string* error = nullptr);
bool SavePng(const std::string& fullPath, const Texture& texture, std::string* error = nullptr);

}  // namespace kv
