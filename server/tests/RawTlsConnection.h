#pragma once

#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// A TLS connection driven by hand, for what a normal client never does: sending a request a
// line at a time, or headers without end. Blocking socket; reads wait at most the given time.
class RawTlsConnection
{
public:
    RawTlsConnection() = default;
    ~RawTlsConnection();
    RawTlsConnection(const RawTlsConnection &) = delete;
    RawTlsConnection &operator=(const RawTlsConnection &) = delete;

    // TCP connect from sourceAddress (empty: any) to 127.0.0.1:port; with a CA file, the TLS
    // handshake too (certificate checked). False when either fails.
    bool open(int port, const std::string &caFile, const std::string &sourceAddress = {});
    bool write(const std::string &bytes);
    // Writes in pieces until the server answers (or stops reading), then reads its reply.
    std::string sendUntilAnswered(const std::string &bytes, int timeoutMs);
    std::string read(int timeoutMs);
    // True when the server has ended the connection (end of stream or reset).
    bool closedByPeer(int timeoutMs);

private:
    int fd_ = -1;
    SSL_CTX *ctx_ = nullptr;
    SSL *ssl_ = nullptr;
};

// "HTTP/1.1 431 ..." -> 431; 0 when there is no status line.
int statusOf(const std::string &reply);
