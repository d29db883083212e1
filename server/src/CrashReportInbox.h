#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace kestrova::server {

// Keeps crash-report envelopes that the app sends in development, one file each,
// at most kMaxFiles (the oldest go first).
class CrashReportInbox {
public:
    static constexpr size_t kMaxFiles = 500;

    explicit CrashReportInbox(std::filesystem::path folder);

    // Returns the id under which the envelope was kept.
    std::string store(const std::string &projectId, const std::string &body);

private:
    void prune();

    std::filesystem::path folder_;
    std::mutex mutex_;
};

} // namespace kestrova::server
