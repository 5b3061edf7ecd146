/*
 * Reports whether an address can be reached, from the outcome of earlier requests. IsConnected
 * claims the running flag, hands the request to a detached thread and returns at once; the thread
 * later stores its result in the shared State. Because the thread holds its own shared_ptr to that
 * state, it can finish after the probe is destroyed or given a new address. ConnectRequest is the
 * default request.
 */
#include "engine/platform/internet_probe.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "engine/scene/world.hpp"

namespace kv {

struct InternetProbe::State {
    std::mutex mutex;
    bool running = false;
    bool failed = false;
    int started = 0;
};

InternetProbe& InternetProbe::Install(World& world, std::string address) {
    return *world.EmplaceService<InternetProbe>(std::move(address));
}

InternetProbe::InternetProbe(std::string address)
    : address_(std::move(address)), request_(&InternetProbe::ConnectRequest), state_(std::make_shared<State>()) {}

void InternetProbe::SetAddress(std::string address) {
    address_ = std::move(address);
    // A new address owes nothing to the old one's failures; a request still running for the old
    // address reports into the old state.
    state_ = std::make_shared<State>();
}

void InternetProbe::SetRequest(Request request, bool background) {
    request_ = std::move(request);
    background_ = background;
}

bool InternetProbe::IsConnected() {
    if (address_.empty() || !request_) return true;
    std::shared_ptr<State> state = state_;
    {
        // Checking and setting running under one lock keeps two callers from both starting a
        // request. The lock must end with this block: run takes the same mutex, and in foreground
        // mode it does so on this thread.
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->running) return !state->failed;
        state->running = true;
        ++state->started;
    }
    // Everything is captured by value, so the thread doesn't touch the probe itself.
    auto run = [state, request = request_, address = address_] {
        const bool ok = request(address);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->failed = !ok;
        state->running = false;
    };
    if (background_)
        std::thread(run).detach();
    else
        run();
    std::lock_guard<std::mutex> lock(state->mutex);
    return !state->failed;
}

int InternetProbe::RequestsStarted() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->started;
}

bool InternetProbe::ConnectRequest(const std::string& address) {
    // scheme://host[:port][/...]
    std::string rest = address;
    std::string port = "80";
    if (auto p = rest.find("://"); p != std::string::npos) {
        if (rest.compare(0, p, "https") == 0) port = "443";
        rest = rest.substr(p + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    std::string host = rest;
    if (auto colon = rest.rfind(':'); colon != std::string::npos && rest.find(']') == std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return false;

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        // Non-blocking, so that connect returns at once and poll can limit the wait for this
        // address to 3000 ms.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        int r = connect(fd, a->ai_addr, a->ai_addrlen);
        if (r == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 3000) == 1) {
                // A socket also becomes ready when the connection fails, so SO_ERROR decides.
                int err = 0;
                socklen_t len = sizeof err;
                ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(found);
    return ok;
}

}  // namespace kv
