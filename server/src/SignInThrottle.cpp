/*
 * Keeps one failure counter per account-and-address key plus one per address alone, all under a
 * single mutex. Each counter lives for a fixed window from its first failure and is dropped lazily
 * when it is read or counted after that window ends. The table is capped by removing ended windows
 * first, then the entry with the smallest count.
 */
#include "SignInThrottle.h"

#include <algorithm>
#include <tuple>

namespace kestrova::server {

int64_t SignInThrottle::blockedFor(const Key &key, int limit, Clock::time_point now)
{
    const auto it = failures_.find(key);
    if (it == failures_.end())
        return 0;
    const auto end = it->second.windowStart + kWindow;
    if (now >= end) {
        failures_.erase(it);
        return 0;
    }
    if (it->second.count < limit)
        return 0;
    // Rounds up, so a block with 0.2 s left still reports 1 rather than 0.
    return std::chrono::ceil<std::chrono::seconds>(end - now).count();
}

int64_t SignInThrottle::retryAfter(const std::string &account, const std::string &address)
{
    std::lock_guard guard(mutex_);
    const auto now = Clock::now();
    // The larger wait wins: at 100 failures from an address, every account is blocked for it, even
    // one whose own count is low.
    return std::max(blockedFor({account, address}, kMaxFailuresPerAccount, now),
                    blockedFor({std::string(), address}, kMaxFailuresPerAddress, now));
}

void SignInThrottle::count(const Key &key, Clock::time_point now)
{
    auto it = failures_.find(key);
    if (it != failures_.end() && now - it->second.windowStart >= kWindow) {
        failures_.erase(it);
        it = failures_.end();
    }
    if (it == failures_.end()) {
        makeRoom(now);
        // makeRoom runs only when a new key is added, so bumping an existing counter never evicts
        // anything.
        it = failures_.emplace(key, Failures{0, now, now}).first;
    }
    ++it->second.count;
    it->second.last = now;
}

void SignInThrottle::recordFailure(const std::string &account, const std::string &address)
{
    std::lock_guard guard(mutex_);
    const auto now = Clock::now();
    count({account, address}, now);
    count({std::string(), address}, now);
}

void SignInThrottle::recordSuccess(const std::string &account, const std::string &address)
{
    std::lock_guard guard(mutex_);
    // Only the pair key is cleared; the address-wide count keeps its failures until its window
    // ends.
    failures_.erase({account, address});
}

size_t SignInThrottle::size() const
{
    std::lock_guard guard(mutex_);
    return failures_.size();
}

void SignInThrottle::makeRoom(Clock::time_point now)
{
    if (failures_.size() < maxEntries_)
        return;
    // Windows that have ended go first. Only if none has, the entry with the fewest failures
    // (the oldest of those): a spray of single guesses cannot push out a count near its limit.
    std::erase_if(failures_, [now](const auto &entry) { return now - entry.second.windowStart >= kWindow; });
    if (failures_.size() < maxEntries_)
        return;
    const auto weakest = std::min_element(failures_.begin(), failures_.end(), [](const auto &a, const auto &b) {
        return std::tie(a.second.count, a.second.last) < std::tie(b.second.count, b.second.last);
    });
    failures_.erase(weakest);
}

} // namespace kestrova::server
