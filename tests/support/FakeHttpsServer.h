#pragma once
#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <memory>
#include <utility>

namespace TestSupport {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// What the server answers to one request.
struct ScriptedReply {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    // Waited before anything is sent (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    // Sends the status line, the headers and the first half of the body, then nothing more
    // until releaseStalled() or the server stops; the connection is then closed.
    bool stallBody = false;
    // Closes the TCP connection without sending a single byte of a reply. Note that Qt resends
    // an idempotent request (GET, HEAD, PUT, DELETE) whose connection dropped: a dropped GET
    // arrived four times in our tests.
    bool dropConnection = false;

    static ScriptedReply json(int status, QByteArray body);
    static ScriptedReply text(int status, QByteArray body);
    static ScriptedReply dropped();
    static ScriptedReply stalled(QByteArray body);
};

struct RecordedRequest {
    QByteArray method;
    QByteArray path; // as sent, with the query
    HeaderList headers;
    QByteArray body;

    QByteArray pathWithoutQuery() const;
    QByteArray query() const;
    // First value of a header, compared without case; empty if absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
};

// A route answers every matching request. Method "*" matches any method. A path holding "?"
// must match the request's path and query exactly; otherwise the query is ignored.
struct Route {
    QByteArray method;
    QByteArray path;
    ScriptedReply reply;
};

// An HTTPS server on 127.0.0.1 (random free port) running on its own thread, with a throw-away
// CA made at construction. Tests script the replies and read back what was asked.
// Every member is safe to call from the test thread while the server runs.
class FakeHttpsServer
{
public:
    explicit FakeHttpsServer(QList<Route> routes = {});
    ~FakeHttpsServer();
    FakeHttpsServer(const FakeHttpsServer &) = delete;
    FakeHttpsServer &operator=(const FakeHttpsServer &) = delete;

    QUrl baseUrl() const; // https://127.0.0.1:PORT
    QUrl url(const QString &pathAndQuery) const;
    quint16 port() const;
    QByteArray caPem() const;
    // The default client configuration plus this server's CA.
    QSslConfiguration trustingConfiguration() const;

    // Replaces the route table. Unmatched requests get the fallback (404 with a JSON body).
    void setRoutes(QList<Route> routes);
    void route(QByteArray method, QByteArray path, ScriptedReply reply);
    // Answers only the next matching request; queued replies go before routes, in order.
    void enqueue(QByteArray method, QByteArray path, ScriptedReply reply);
    void setFallback(ScriptedReply reply);

    QList<RecordedRequest> requests() const;
    int requestCount() const;
    void clearRequests();
    // Spins the calling thread's event loop until `count` requests have arrived in total.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Lets the stalled replies of every request recorded so far end (their connections are
    // then closed).
    void releaseStalled();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace TestSupport
