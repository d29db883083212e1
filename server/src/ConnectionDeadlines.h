#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace kestrova::server {

// Whole-request deadlines for open connections. The library's own time-out only measures
// silence, which a client sending one header line every few seconds never breaks; here each
// request must arrive whole (TLS handshake, request line and headers; then the body) within
// a fixed time from its start, or its socket is shut down and the library closes it.
class ConnectionDeadlines {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionDeadlines(Clock::duration headerDeadline, Clock::duration bodyDeadline);
    ~ConnectionDeadlines();
    ConnectionDeadlines(const ConnectionDeadlines &) = delete;
    ConnectionDeadlines &operator=(const ConnectionDeadlines &) = delete;

    // The key is any pointer that identifies the connection while it is open.
    void opened(const void *key, int fd);      // waiting for the first request's headers
    void headersReceived(const void *key);     // now the body has its own deadline
    void requestReceived(const void *key);     // the handler runs: no deadline
    void awaitingNext(const void *key);        // keep-alive: the next request starts now
    void closed(const void *key);              // before the library closes the socket

    size_t cutCount() const;

private:
    enum class Phase { Headers, Body, Handling };
    struct Entry {
        int fd = -1;
        Phase phase = Phase::Headers;
        Clock::time_point since;
        bool cut = false;
    };

    void set(const void *key, Phase phase);
    void watch();

    const Clock::duration headerDeadline_;
    const Clock::duration bodyDeadline_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<const void *, Entry> entries_;
    size_t cuts_ = 0;
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace kestrova::server
