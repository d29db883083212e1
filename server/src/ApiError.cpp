/*
 * Builds ApiError values. The constructor keeps the status, the detail shown to the client and an
 * optional retry delay, and each static helper pairs one common refusal with its HTTP status code.
 */
#include "ApiError.h"

namespace kestrova::server {

ApiError::ApiError(int status, std::string detail, int64_t retryAfterSeconds)
    : std::runtime_error(detail), status_(status), detail_(std::move(detail)), retryAfter_(retryAfterSeconds)
{
}

ApiError ApiError::badRequest(std::string detail) { return {400, std::move(detail)}; }
ApiError ApiError::unauthorized(std::string detail) { return {401, std::move(detail)}; }
ApiError ApiError::forbidden(std::string detail) { return {403, std::move(detail)}; }
ApiError ApiError::notFound(std::string detail) { return {404, std::move(detail)}; }
ApiError ApiError::conflict(std::string detail) { return {409, std::move(detail)}; }
ApiError ApiError::tooManyRequests(std::string detail, int64_t retryAfterSeconds)
{
    // A delay below one second, such as 0 or -5, is raised to 1, so every 429 made here has a
    // positive Retry-After.
    return {429, std::move(detail), retryAfterSeconds < 1 ? 1 : retryAfterSeconds};
}

} // namespace kestrova::server
