/*
 * Checks a web address and passes it to a replaceable opener function, SDL's by default. Open runs
 * IsAllowed first, so a refused address does not reach the opener.
 */
#include "engine/platform/url_opener.hpp"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace kv {

UrlOpener& UrlOpener::Install(World& world) { return *world.EmplaceService<UrlOpener>(); }

UrlOpener::UrlOpener() : opener_(&UrlOpener::SdlOpen) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, schemeEnd)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    // Read as unsigned, so bytes above 0x7f, such as UTF-8 letters, are not mistaken for control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("refused to open \"" + std::string(url) + "\": only http and https addresses open");
        return false;
    }
    // An unset opener counts as a failed open; calling an empty std::function would throw.
    if (!opener_ || !opener_(std::string(url))) {
        Log::Warning("could not open " + std::string(url));
        return false;
    }
    return true;
}

bool UrlOpener::SdlOpen(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace kv
