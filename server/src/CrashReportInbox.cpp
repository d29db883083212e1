#include "CrashReportInbox.h"

#include "ApiError.h"
#include "DataDirectory.h"
#include "SecureRandom.h"
#include "UtcClock.h"

#include <algorithm>
#include <vector>

namespace kestrova::server {

namespace fs = std::filesystem;

CrashReportInbox::CrashReportInbox(fs::path folder) : folder_(std::move(folder))
{
    fs::create_directories(folder_);
}

std::string CrashReportInbox::store(const std::string &projectId, const std::string &body)
{
    if (body.empty())
        throw ApiError::badRequest("Empty envelope");
    // An envelope starts with a JSON header line.
    if (body.front() != '{')
        throw ApiError::badRequest("Malformed envelope");
    const std::string id = SecureRandom::hex(16);
    std::string stamp = UtcClock::nowIso();
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    std::lock_guard guard(mutex_);
    DataDirectory::writeFile(folder_ / (stamp + "-p" + projectId + "-" + id + ".envelope"), body, 0600);
    prune();
    return id;
}

void CrashReportInbox::prune()
{
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(folder_))
        if (entry.is_regular_file() && entry.path().extension() == ".envelope")
            files.push_back(entry.path());
    if (files.size() <= kMaxFiles)
        return;
    std::sort(files.begin(), files.end()); // names start with the time
    for (size_t i = 0; i + kMaxFiles < files.size(); ++i)
        fs::remove(files[i]);
}

} // namespace kestrova::server
