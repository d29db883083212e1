#pragma once

#include "RateLimiter.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace kestrova::server {

// Keeps crash-report envelopes that the app sends in development, one file each. It takes
// data without a sign-in, so it is bounded on every side: the size and structure of each
// envelope, a rate per client address, a share of the inbox per address (an address over
// its share loses its own oldest reports), and a quota for the whole inbox that is never
// made room for by removing other addresses' reports: once full, new envelopes are refused.
class CrashReportInbox {
public:
    static constexpr size_t kMaxEnvelopeBytes = 256 * 1024;
    static constexpr size_t kMaxFiles = 500;
    static constexpr uintmax_t kMaxBytes = 64ull * 1024 * 1024;
    static constexpr size_t kMaxFilesPerAddress = 50;
    static constexpr int kBurst = 10;
    static constexpr auto kInterval = std::chrono::seconds(6); // then ten a minute

    explicit CrashReportInbox(std::filesystem::path folder);

    // Returns the id under which the envelope was kept; throws ApiError 400, 413, 429 or 507.
    std::string store(const std::string &projectId, const std::string &body, const std::string &clientAddress);

private:
    std::filesystem::path folder_;
    RateLimiter rate_;
    std::mutex mutex_;
};

} // namespace kestrova::server
