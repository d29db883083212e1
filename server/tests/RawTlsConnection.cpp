/*
 * Drives one TCP connection from a test, with TLS when a CA file is given. open connects and
 * handshakes, write pushes a whole buffer, sendUntilAnswered mixes writes with checks for an early
 * answer, read gathers a reply until the server goes quiet, and closedByPeer tells whether the
 * server hung up.
 */
#include "RawTlsConnection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

// The SSL object is freed before the context it was made from, then the socket.
RawTlsConnection::~RawTlsConnection()
{
    if (ssl_)
        SSL_free(ssl_);
    if (ctx_)
        SSL_CTX_free(ctx_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool RawTlsConnection::open(int port, const std::string &caFile, const std::string &sourceAddress)
{
    std::signal(SIGPIPE, SIG_IGN); // a write after the server closed fails instead
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return false;
    if (!sourceAddress.empty()) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, sourceAddress.c_str(), &from.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0)
            return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0)
        return false;
    // Without a CA file the connection stays plain TCP: ssl_ is null, so write returns false and
    // read returns an empty string.
    if (caFile.empty())
        return true;
    // A five-second receive limit keeps the handshake from waiting forever on a silent server.
    timeval limit{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_ || SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr) != 1)
        return false;
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    ssl_ = SSL_new(ctx_);
    SSL_set_fd(ssl_, fd_);
    SSL_set_tlsext_host_name(ssl_, "127.0.0.1");
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), "127.0.0.1");
    return SSL_connect(ssl_) == 1;
}

bool RawTlsConnection::write(const std::string &bytes)
{
    if (!ssl_)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string RawTlsConnection::sendUntilAnswered(const std::string &bytes, int timeoutMs)
{
    // Each pass first polls without waiting; any readable data or hangup stops the sending.
    // Example: 5000 bytes go as up to five pieces of 1024, 1024, 1024, 1024 and 904.
    for (size_t at = 0; at < bytes.size(); at += 1024) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 || !write(bytes.substr(at, 1024)))
            break;
    }
    return read(timeoutMs);
}

std::string RawTlsConnection::read(int timeoutMs)
{
    std::string out;
    char buffer[4096];
    while (ssl_) {
        // Decrypted bytes already held by OpenSSL do not make the socket readable, so poll is used
        // only when none are pending; each wait may last the full timeout.
        if (SSL_pending(ssl_) == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                break;
        }
        const int n = SSL_read(ssl_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

bool RawTlsConnection::closedByPeer(int timeoutMs)
{
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    char byte;
    // A read of zero or less means the stream ended; a successful read consumes that byte.
    if (ssl_)
        return SSL_read(ssl_, &byte, 1) <= 0;
    return ::recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0;
}

int statusOf(const std::string &reply)
{
    // "HTTP/1.1 431 ..." passes both checks, and characters 9 to 11 give 431.
    if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12)
        return 0;
    return std::atoi(reply.substr(9, 3).c_str());
}
