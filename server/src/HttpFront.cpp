/*
 * Serves HTTPS over libmicrohttpd from a socket this class binds itself. Call listen() before
 * start(); start() hands the socket to the daemon. The Glue callbacks report each connection's
 * stages to deadlines_. They build one HttpRequest across repeated access calls, pass it to the
 * Router and reply through sendReply, which also logs. The destructor calls stop().
 */
#include "HttpFront.h"

#include "RequestLog.h"
#include "Router.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kestrova::server {

namespace {

constexpr size_t kMaxPathBytes = 8192;
// With maxBodyBytes at 1 MiB, an announced body up to 4 MiB is drained before the 413; a larger
// one is refused at once.
constexpr unsigned long long kDrainFactor = 4;

// State of one request between the library's calls of the access handler.
struct PendingRequest {
    HttpRequest request;
    // Set from Content-Length on the first call, or later once the received bytes would pass the
    // limit.
    bool bodyTooLarge = false;
};

// Returns an empty string for a null address or a family other than IPv4 and IPv6.
std::string numericAddress(const sockaddr *addr)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr == nullptr)
        return {};
    if (addr->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(addr)->sin_addr, text, sizeof text);
    else if (addr->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(addr)->sin6_addr, text, sizeof text);
    return text;
}

// Null keys or values become empty strings; MHD_YES lets the library go on to the next value.
MHD_Result collect(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *into = static_cast<std::vector<std::pair<std::string, std::string>> *>(cls);
    into->emplace_back(key ? key : "", value ? value : "");
    return MHD_YES;
}

// MUST_COPY makes the library copy the body, so res may go out of scope after this call.
// Destroying the response after queuing drops only this function's reference. The log line is
// written whether or not queuing succeeded.
MHD_Result sendReply(MHD_Connection *connection, const HttpRequest &request, const HttpResponse &res)
{
    MHD_Response *reply = MHD_create_response_from_buffer(res.body.size(), const_cast<char *>(res.body.data()),
                                                          MHD_RESPMEM_MUST_COPY);
    if (reply == nullptr)
        return MHD_NO;
    if (!res.contentType.empty())
        MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, res.contentType.c_str());
    for (const auto &[name, value] : res.headers)
        MHD_add_response_header(reply, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(res.status), reply);
    MHD_destroy_response(reply);
    RequestLog::write(request.method, request.path, res.status);
    return queued;
}

} // namespace

// The library's C callbacks, with the front as their closure.
struct HttpFront::Glue {
    // Only a started connection whose descriptor can be read is registered; every other
    // notification is treated as a close.
    static void connectionEvent(void *cls, MHD_Connection *connection, void **, MHD_ConnectionNotificationCode code)
    {
        auto *front = static_cast<HttpFront *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            if (info != nullptr)
                front->deadlines_.opened(connection, info->connect_fd);
        } else {
            front->deadlines_.closed(connection);
        }
    }

    // Runs for every termination code. Clearing *state makes the next request on a kept-alive
    // connection start as a first call, and awaitingNext re-arms its deadline.
    static void requestCompleted(void *cls, MHD_Connection *connection, void **state, MHD_RequestTerminationCode)
    {
        auto *front = static_cast<HttpFront *>(cls);
        delete static_cast<PendingRequest *>(*state);
        *state = nullptr;
        front->deadlines_.awaitingNext(connection);
    }

    // Called repeatedly per request: first with null state once the headers are in, then once for
    // each chunk of upload data, then once more with *uploadSize zero.
    static MHD_Result access(void *cls, MHD_Connection *connection, const char *url, const char *method,
                             const char *, const char *uploadData, size_t *uploadSize, void **state)
    {
        auto *front = static_cast<HttpFront *>(cls);
        const HttpLimits &limits = front->limits_;
        auto *pending = static_cast<PendingRequest *>(*state);

        if (pending == nullptr) {
            // First call: the request line and every header are in.
            RequestLog::markStart();
            front->deadlines_.headersReceived(connection);
            pending = new PendingRequest;
            *state = pending;
            HttpRequest &req = pending->request;
            req.method = method;
            req.path = url;
            std::vector<std::pair<std::string, std::string>> values;
            MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &values);
            // Counted before merging, because the case-insensitive map folds repeated names; with
            // two X-A headers the count is 2, and the map keeps the last value.
            const size_t headerCount = values.size();
            for (auto &[k, v] : values)
                req.headers[k] = std::move(v);
            values.clear();
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect, &values);
            // emplace keeps the first value of a repeated query name, whereas the header map above
            // keeps the last.
            for (auto &[k, v] : values)
                req.query.emplace(std::move(k), std::move(v));
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            req.clientAddress = info ? numericAddress(info->client_addr) : std::string();

            // Route patterns are matched by a backtracking engine: keep paths short.
            if (req.path.size() > kMaxPathBytes)
                return sendReply(connection, req, front->router_.error(414));
            if (headerCount > limits.maxHeaderCount)
                return sendReply(connection, req, front->router_.error(431));
            // A body a little over the limit is read and dropped so that the client, still
            // writing, gets to see the 413; a far larger one is refused at once.
            const std::string length = req.header("Content-Length");
            // An absent or non-numeric header gives 0. More than 12 characters counts as
            // unbounded, so a huge number cannot wrap or saturate in strtoull.
            const unsigned long long announced = length.size() > 12 ? ~0ull : std::strtoull(length.c_str(), nullptr, 10);
            if (announced > kDrainFactor * limits.maxBodyBytes)
                return sendReply(connection, req, front->router_.error(413));
            // A body between the limit and the drain bound is marked but still read.
            pending->bodyTooLarge = announced > limits.maxBodyBytes;
            return MHD_YES;
        }

        if (*uploadSize != 0) {
            // Bytes are kept only while the whole body fits. Setting *uploadSize to zero tells the
            // library the chunk was consumed.
            if (!pending->bodyTooLarge && pending->request.body.size() + *uploadSize <= limits.maxBodyBytes)
                pending->request.body.append(uploadData, *uploadSize);
            else
                pending->bodyTooLarge = true; // read on and drop, within the body deadline
            *uploadSize = 0;
            return MHD_YES;
        }

        // The last call, with no data: the body is complete.
        front->deadlines_.requestReceived(connection);
        if (pending->bodyTooLarge) {
            pending->request.body.clear();
            return sendReply(connection, pending->request, front->router_.error(413));
        }
        HttpResponse res = front->router_.dispatch(pending->request);
        // HEAD is dispatched like any request, and only the body is dropped from the reply.
        if (pending->request.method == "HEAD")
            res.body.clear();
        return sendReply(connection, pending->request, res);
    }

    static void log(void *, const char *format, va_list args)
    {
        // Longer messages are cut at 512 bytes. A newline is added only when the text lacks one;
        // an empty message also gets one.
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        std::fprintf(stderr, "kestrova-server: http: %s%s", text, (text[0] && text[std::strlen(text) - 1] == '\n') ? "" : "\n");
    }
};

// Keeps a reference to the router, so the router must outlive the front.
HttpFront::HttpFront(const Router &router, HttpLimits limits)
    : router_(router), limits_(limits), deadlines_(limits.headerDeadline, limits.bodyDeadline)
{
}

HttpFront::~HttpFront() { stop(); }

// Binds the first address getaddrinfo returns. A port of 0 lets the kernel choose, and getsockname
// reads back the actual port.
int HttpFront::listen(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string where = host + ":" + std::to_string(port);
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr)
        throw std::runtime_error("cannot resolve the address " + host);
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    const bool bound = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 1024) == 0;
    // Recorded so that start() can add MHD_USE_IPv6 for an IPv6 socket.
    ipv6_ = found->ai_family == AF_INET6;
    freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot listen on " + where + " (in use?)");
    }
    listenFd_ = fd;
    sockaddr_storage bound_to{};
    socklen_t len = sizeof bound_to;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&bound_to), &len);
    return ntohs(bound_to.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound_to)->sin6_port
                                                : reinterpret_cast<sockaddr_in *>(&bound_to)->sin_port);
}

void HttpFront::start(const std::string &certificatePem, const std::string &keyPem)
{
    if (listenFd_ < 0)
        throw std::runtime_error("listen() first");
    // The members keep the PEM text alive for the daemon's whole lifetime, so the c_str pointers
    // below outlive this call.
    certificatePem_ = certificatePem;
    keyPem_ = keyPem;
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_TLS
        | MHD_USE_ERROR_LOG;
    if (ipv6_)
        flags |= MHD_USE_IPv6;
    daemon_ = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Glue::access, this,
        MHD_OPTION_EXTERNAL_LOGGER, &Glue::log, this, // first, so that every message goes through it
        MHD_OPTION_LISTEN_SOCKET, listenFd_,
        MHD_OPTION_HTTPS_MEM_CERT, certificatePem_.c_str(),
        MHD_OPTION_HTTPS_MEM_KEY, keyPem_.c_str(),
        MHD_OPTION_HTTPS_PRIORITIES, "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2",
        MHD_OPTION_CONNECTION_LIMIT, limits_.maxConnections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.maxConnectionsPerAddress,
        MHD_OPTION_CONNECTION_TIMEOUT, limits_.idleTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.connectionMemoryBytes,
        MHD_OPTION_NOTIFY_CONNECTION, &Glue::connectionEvent, this,
        MHD_OPTION_NOTIFY_COMPLETED, &Glue::requestCompleted, this,
        MHD_OPTION_END);
    if (daemon_ == nullptr)
        throw std::runtime_error("cannot start the HTTPS front (certificate or key unusable?)");
    // Once the daemon owns the socket, stop() must not close it a second time.
    listenFd_ = -1; // the daemon closes it when it stops
}

// Can be called more than once. It closes the socket itself only when start() never handed it to a
// daemon.
void HttpFront::stop()
{
    if (daemon_ != nullptr) {
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

} // namespace kestrova::server
