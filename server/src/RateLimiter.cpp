/*
 * Implements the per-key token bucket. Each take refills the key's bucket from the time elapsed
 * since its last update, then either spends one token or reports how long until one is available.
 * One mutex guards the map, so calls from different threads are serialized.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace kestrova::server {

RateLimiter::RateLimiter(int burst, Clock::duration interval, size_t maxKeys)
    : burst_(burst), interval_(interval), maxKeys_(maxKeys)
{
}

double RateLimiter::refilled(const Bucket &bucket, Clock::time_point now) const
{
    const double gained = std::chrono::duration<double>(now - bucket.updated) / std::chrono::duration<double>(interval_);
    return std::min<double>(burst_, bucket.tokens + gained);
}

int64_t RateLimiter::take(const std::string &key)
{
    std::lock_guard guard(mutex_);
    const auto now = Clock::now();
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        // When the table is full, full buckets go first. Forgetting them changes nothing, because
        // a new bucket starts full.
        if (buckets_.size() >= maxKeys_)
            std::erase_if(buckets_, [&](const auto &entry) { return refilled(entry.second, now) >= burst_; });
        // If nothing had refilled, the bucket with the oldest update is evicted instead.
        if (buckets_.size() >= maxKeys_)
            buckets_.erase(std::min_element(buckets_.begin(), buckets_.end(), [](const auto &a, const auto &b) {
                return a.second.updated < b.second.updated;
            }));
        // A new key starts with the whole burst available.
        it = buckets_.emplace(key, Bucket{static_cast<double>(burst_), now}).first;
    }
    Bucket &bucket = it->second;
    bucket.tokens = refilled(bucket, now);
    bucket.updated = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    // The wait is the missing fraction of a token times the interval, rounded up with a minimum of
    // 1. For example, 0.25 tokens with a 2 s interval gives 1.5, which becomes 2.
    const double wait = (1.0 - bucket.tokens) * std::chrono::duration<double>(interval_).count();
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(wait)));
}

} // namespace kestrova::server
