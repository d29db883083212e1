#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace kestrova::server {

// Failed sign-ins counted per account and client address together: a storm of wrong
// passwords from one address slows that address for that account (and, past a larger
// count, for every account), while the owner signing in from elsewhere is not affected.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kMaxFailuresPerAccount = 10;
    static constexpr int kMaxFailuresPerAddress = 100;
    static constexpr Clock::duration kWindow = std::chrono::minutes(15);
    // Every failure costs a password hash, which bounds how fast the table can grow: on a
    // two-core machine far fewer than this many failures fit in one window.
    static constexpr size_t kDefaultMaxEntries = 50'000;

    explicit SignInThrottle(size_t maxEntries = kDefaultMaxEntries) : maxEntries_(maxEntries) {}

    // Seconds until the address may try this account again; 0 when it may now.
    int64_t retryAfter(const std::string &account, const std::string &address);
    void recordFailure(const std::string &account, const std::string &address);
    void recordSuccess(const std::string &account, const std::string &address);

    size_t size() const;

private:
    using Key = std::pair<std::string, std::string>; // account ("" for the address as a whole), address
    struct Failures {
        int count = 0;
        Clock::time_point windowStart;
        Clock::time_point last;
    };

    int64_t blockedFor(const Key &key, int limit, Clock::time_point now);
    void count(const Key &key, Clock::time_point now);
    void makeRoom(Clock::time_point now);

    const size_t maxEntries_;
    mutable std::mutex mutex_;
    std::map<Key, Failures> failures_;
};

} // namespace kestrova::server
