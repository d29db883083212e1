#pragma once

#include "ConnectionDeadlines.h"

#include <chrono>
#include <memory>
#include <string>

struct MHD_Daemon;

namespace kestrova::server {

class Router;

struct HttpLimits {
    unsigned maxConnections = 1000;
    unsigned maxConnectionsPerAddress = 256;
    unsigned idleTimeoutSeconds = 10;                          // silence on an open connection
    std::chrono::milliseconds headerDeadline{10'000};          // handshake, request line and headers
    std::chrono::milliseconds bodyDeadline{30'000};            // the body, once the headers are in
    size_t maxHeaderCount = 100;
    size_t connectionMemoryBytes = 32 * 1024;                  // caps request line plus headers
    size_t maxBodyBytes = 1024 * 1024;
};

// The HTTPS front of the service, on GNU libmicrohttpd: one thread per connection (so a
// handler may block on a password hash without holding up anyone else), connection caps in
// total and per client address, a silence time-out, and whole-request deadlines on top.
class HttpFront {
public:
    HttpFront(const Router &router, HttpLimits limits);
    ~HttpFront();
    HttpFront(const HttpFront &) = delete;
    HttpFront &operator=(const HttpFront &) = delete;

    // Binds host:port (0 picks a free port) and returns the port; connections wait in the
    // backlog until start(). Throws std::runtime_error when it cannot listen.
    int listen(const std::string &host, int port);
    // Serves HTTPS with the PEM certificate chain and key. Throws std::runtime_error.
    void start(const std::string &certificatePem, const std::string &keyPem);
    void stop();

    const HttpLimits &limits() const { return limits_; }

private:
    struct Glue;

    const Router &router_;
    HttpLimits limits_;
    ConnectionDeadlines deadlines_;
    std::string certificatePem_;
    std::string keyPem_;
    int listenFd_ = -1;
    bool ipv6_ = false;
    MHD_Daemon *daemon_ = nullptr;
};

} // namespace kestrova::server
