#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kestrova::server {

// Thrown by handlers for every refusal the client may see; the router turns it into
// {"detail": ...} with the status.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string detail, int64_t retryAfterSeconds = 0);

    int status() const { return status_; }
    int64_t retryAfterSeconds() const { return retryAfter_; } // 0: no Retry-After header
    const std::string &detail() const { return detail_; }

    static ApiError badRequest(std::string detail);
    static ApiError unauthorized(std::string detail);
    static ApiError forbidden(std::string detail);
    static ApiError notFound(std::string detail);
    static ApiError conflict(std::string detail);
    static ApiError tooManyRequests(std::string detail, int64_t retryAfterSeconds);

private:
    int status_;
    std::string detail_;
    int64_t retryAfter_;
};

} // namespace kestrova::server
