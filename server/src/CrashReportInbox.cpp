/*
 * Stores each accepted crash envelope as its own file in one folder, after checks run in this
 * order: emptiness, size, structure, then the per-address rate. Under the mutex it scans the
 * folder to total the files and bytes and to collect the sender's own files. It then deletes the
 * sender's oldest files beyond its share, and refuses the envelope if the whole-inbox quota would
 * be exceeded. Each file name carries the time, the project, a digest tag of the address and a
 * random id, so sorting names sorts by time.
 */
#include "CrashReportInbox.h"

#include "ApiError.h"
#include "DataDirectory.h"
#include "EnvelopeCheck.h"
#include "SecureRandom.h"
#include "UtcClock.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

namespace kestrova::server {

namespace fs = std::filesystem;

namespace {
// File names carry a short digest of the sender's address (not the address itself) so the
// per-address share survives restarts: <time>-p<project>-a<digest>-<id>.envelope
std::string addressTag(const std::string &address)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // SHA-256 of the address. Only the first 8 bytes are kept, as 16 hex characters.
    EVP_Digest(address.data(), address.size(), digest, &len, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string tag;
    for (unsigned i = 0; i < 8 && i < len; ++i) {
        tag += hex[digest[i] >> 4];
        tag += hex[digest[i] & 15];
    }
    return tag;
}

struct Kept {
    fs::path path;
    uintmax_t bytes;
};
} // namespace

CrashReportInbox::CrashReportInbox(fs::path folder) : CrashReportInbox(std::move(folder), Limits()) {}

CrashReportInbox::CrashReportInbox(fs::path folder, Limits limits)
    : folder_(std::move(folder)), limits_(limits), rate_(limits.burst, limits.interval)
{
    fs::create_directories(folder_);
}

std::string CrashReportInbox::store(const std::string &projectId, const std::string &body, const std::string &clientAddress)
{
    if (body.empty())
        throw ApiError::badRequest("Empty envelope");
    if (body.size() > limits_.maxEnvelopeBytes)
        throw ApiError(413, "Envelope is larger than " + std::to_string(limits_.maxEnvelopeBytes / 1024) + " KiB");
    if (const auto problem = EnvelopeCheck::problem(body))
        throw ApiError::badRequest(*problem);
    if (const int64_t wait = rate_.take(clientAddress); wait > 0)
        throw ApiError::tooManyRequests("Too many crash reports from this address", wait);

    // The surrounding dashes make the search below match the tag only as a whole field of a file
    // name.
    const std::string tag = "-a" + addressTag(clientAddress) + "-";
    // The scan, the deletions and the write share one lock, so two stores cannot both pass the
    // quota check on the same count.
    std::lock_guard guard(mutex_);
    std::vector<Kept> own;
    size_t files = 0;
    uintmax_t bytes = 0;
    for (const auto &entry : fs::directory_iterator(folder_)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".envelope")
            continue;
        // Only regular .envelope files are counted. A leftover ".envelope.tmp" from writeFile has
        // the extension ".tmp" and is skipped.
        const uintmax_t size = entry.file_size();
        ++files;
        bytes += size;
        if (entry.path().filename().string().find(tag) != std::string::npos)
            own.push_back({entry.path(), size});
    }
    // Over its share, an address makes room among its own reports, oldest first.
    std::sort(own.begin(), own.end(), [](const Kept &a, const Kept &b) { return a.path < b.path; }); // names start with the time
    // With a share of 50 and 52 own files, this loop removes entries 0, 1 and 2, leaving 49 so
    // that the new file brings the total to 50. A removal that fails is not subtracted.
    for (size_t i = 0; i < own.size() && own.size() - i >= limits_.maxFilesPerAddress; ++i) {
        std::error_code ec;
        if (fs::remove(own[i].path, ec)) {
            --files;
            bytes -= own[i].bytes;
        }
    }
    // The totals include other addresses' files, which are never deleted here, so a full inbox
    // refuses every sender.
    if (files + 1 > limits_.maxFiles || bytes + body.size() > limits_.maxBytes)
        throw ApiError(507, "Crash inbox is full");

    const std::string id = SecureRandom::hex(16);
    std::string stamp = UtcClock::nowIso();
    // Colons from the ISO time become dashes. Every stamp has the same format, so the lexical
    // order by time is kept.
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    // The file is written under a temporary name and then renamed, so the scan above never sees a
    // half-written envelope.
    DataDirectory::writeFile(folder_ / (stamp + "-p" + projectId + tag + id + ".envelope"), body, 0600);
    // Only the random part of the name is returned.
    return id;
}

} // namespace kestrova::server
