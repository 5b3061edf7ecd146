#pragma once
// The picture a character shows for the frame its shared clip names: folder + "/" + action + "/"
// + the last segment of the animator's frame. The clips only name frames, so every type keeps
// its own pictures; the path is rebuilt only when one part changes, and written back over what
// the animator put on the renderer in the same frame.
#include <string>
#include <string_view>

namespace kv {
class SpriteRenderer;
}  // namespace kv

class FrameSprite {
  public:
    // The last segment of a frame's resource path.
    static std::string_view FrameName(std::string_view animatorFrame);

    void Show(kv::SpriteRenderer& renderer, std::string_view folder, std::string_view action,
              std::string_view animatorFrame);
    const std::string& path() const { return path_; }

  private:
    bool built_ = false;
    std::string folder_, action_, frame_, path_;
};
