#pragma once
// "Is there internet?" without waiting. With no address configured (the default) no request is
// ever made and the answer is true. With an address, each question starts a request when none is
// running and answers from the last one that finished: true until a request has failed, true
// again after a later one succeeds.
//
//     InternetProbe::Install(world, address);   // address may be empty
//
// The request is a TCP connection to the address's host and port (80 for http, 443 for https,
// 3 s timeout) on a background thread. Tests replace it with SetRequest and never touch the
// network.
#include <functional>
#include <memory>
#include <string>

namespace kv {

class World;

class InternetProbe {
public:
    // True when `address` was reached.
    using Request = std::function<bool(const std::string& address)>;

    static InternetProbe& Install(World& world, std::string address = "");

    explicit InternetProbe(std::string address = "");

    void SetAddress(std::string address);
    const std::string& address() const { return address_; }
    // background false: the request runs inside IsConnected (tests).
    void SetRequest(Request request, bool background = true);

    bool IsConnected();
    int RequestsStarted() const;

    static bool ConnectRequest(const std::string& address);

private:
    struct State;
    std::string address_;
    Request request_;
    bool background_ = true;
    std::shared_ptr<State> state_;
};

}  // namespace kv
