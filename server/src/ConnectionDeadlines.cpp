#include "ConnectionDeadlines.h"

#include <sys/socket.h>

namespace kestrova::server {

ConnectionDeadlines::ConnectionDeadlines(Clock::duration headerDeadline, Clock::duration bodyDeadline)
    : headerDeadline_(headerDeadline), bodyDeadline_(bodyDeadline), watcher_([this] { watch(); })
{
}

ConnectionDeadlines::~ConnectionDeadlines()
{
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

void ConnectionDeadlines::opened(const void *key, int fd)
{
    std::lock_guard guard(mutex_);
    entries_[key] = Entry{fd, Phase::Headers, Clock::now(), false};
}

void ConnectionDeadlines::set(const void *key, Phase phase)
{
    std::lock_guard guard(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    it->second.phase = phase;
    it->second.since = Clock::now();
}

void ConnectionDeadlines::headersReceived(const void *key) { set(key, Phase::Body); }
void ConnectionDeadlines::requestReceived(const void *key) { set(key, Phase::Handling); }
void ConnectionDeadlines::awaitingNext(const void *key) { set(key, Phase::Headers); }

void ConnectionDeadlines::closed(const void *key)
{
    // Taking the lock here means the watcher never shuts down a descriptor that the
    // library has closed (and the system may have handed out again).
    std::lock_guard guard(mutex_);
    entries_.erase(key);
}

size_t ConnectionDeadlines::cutCount() const
{
    std::lock_guard guard(mutex_);
    return cuts_;
}

void ConnectionDeadlines::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        const auto now = Clock::now();
        for (auto &[key, entry] : entries_) {
            if (entry.cut || entry.phase == Phase::Handling)
                continue;
            const auto limit = entry.phase == Phase::Headers ? headerDeadline_ : bodyDeadline_;
            if (now - entry.since > limit) {
                // Wakes the connection's thread with end of stream; the library then closes it.
                ::shutdown(entry.fd, SHUT_RDWR);
                entry.cut = true;
                ++cuts_;
            }
        }
    }
}

} // namespace kestrova::server
