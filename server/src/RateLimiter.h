#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kestrova::server {

// A token bucket per key (a client address): `burst` requests at once, then one every
// `interval`. The table is bounded: when it is full, keys whose bucket has refilled go
// first, then the key that was seen longest ago.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(int burst, Clock::duration interval, size_t maxKeys = 100'000);

    // 0 when the request may go ahead (and counts it), else seconds until it may.
    int64_t take(const std::string &key);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    double refilled(const Bucket &bucket, Clock::time_point now) const;

    const int burst_;
    const Clock::duration interval_;
    const size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace kestrova::server
