#pragma once

#include "RateLimiter.h"

#include <chrono>
#include <cstdint>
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
    struct Limits {
        size_t maxEnvelopeBytes = 256 * 1024;
        size_t maxFiles = 500;
        uintmax_t maxBytes = 64ull * 1024 * 1024;
        size_t maxFilesPerAddress = 50;
        int burst = 10;
        std::chrono::seconds interval{6}; // then ten a minute
    };

    explicit CrashReportInbox(std::filesystem::path folder);
    CrashReportInbox(std::filesystem::path folder, Limits limits);

    // Returns the id under which the envelope was kept; throws ApiError 400, 413, 429 or 507.
    std::string store(const std::string &projectId, const std::string &body, const std::string &clientAddress);

private:
    std::filesystem::path folder_;
    const Limits limits_;
    RateLimiter rate_;
    std::mutex mutex_;
};

} // namespace kestrova::server
