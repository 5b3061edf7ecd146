#pragma once
// Opens an external web address in the user's browser (store links, the rating prompt). Only
// http and https addresses are opened, through SDL's URL opener, never a shell.
//
//     UrlOpener::Install(world);
//     world.Service<UrlOpener>()->Open("https://example.org/korvane");
//
// Tests replace the opener with SetOpener, so no browser starts.
#include <functional>
#include <string>
#include <string_view>

namespace kv {

class World;

class UrlOpener {
public:
    // True when the address was handed over.
    using Opener = std::function<bool(const std::string& url)>;

    static UrlOpener& Install(World& world);

    UrlOpener();
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    // False, with a warning, for a refused address or when opening failed.
    bool Open(std::string_view url);
    // "http://" or "https://" (any case), a host, and no spaces or control characters.
    static bool IsAllowed(std::string_view url);
    static bool SdlOpen(const std::string& url);

private:
    Opener opener_;
};

}  // namespace kv
