#include "support/FakeHttpsServer.h"
#include "support/TestCertificates.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSslCertificate>
#include <QThread>

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace TestSupport {

// handle turns this Content-Type header into the content type it passes to set_content.
ScriptedReply ScriptedReply::json(int status, QByteArray body)
{
    ScriptedReply r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = std::move(body);
    return r;
}

ScriptedReply ScriptedReply::text(int status, QByteArray body)
{
    ScriptedReply r;
    r.status = status;
    r.headers = {{"Content-Type", "text/plain"}};
    r.body = std::move(body);
    return r;
}

// Status, headers and body stay at their defaults, because handle returns before using any of
// them.
ScriptedReply ScriptedReply::dropped()
{
    ScriptedReply r;
    r.dropConnection = true;
    return r;
}

ScriptedReply ScriptedReply::stalled(QByteArray body)
{
    ScriptedReply r = json(200, std::move(body));
    r.stallBody = true;
    return r;
}

// "/a?b=1" gives "/a"; a path with no '?' is returned whole.
QByteArray RecordedRequest::pathWithoutQuery() const
{
    const qsizetype q = path.indexOf('?');
    return q < 0 ? path : path.left(q);
}

// "/a?b=1" gives "b=1"; both "/a" and "/a?" give an empty query.
QByteArray RecordedRequest::query() const
{
    const qsizetype q = path.indexOf('?');
    return q < 0 ? QByteArray() : path.mid(q + 1);
}

// The first header matching by name wins. An absent header and an empty value both give an empty
// result, which is what hasHeader tells apart.
QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// A route "/items" matches "/items?page=2", but a route "/items?page=2" matches only that exact
// target.
bool routeMatches(const QByteArray &routeMethod, const QByteArray &routePath,
                  const RecordedRequest &req)
{
    if (routeMethod != "*" && routeMethod != req.method)
        return false;
    return routePath.contains('?') ? routePath == req.path : routePath == req.pathWithoutQuery();
}

QByteArray toBytes(const std::string &s)
{
    // The explicit size keeps any NUL bytes inside the string.
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

struct FakeHttpsServer::Impl {
    TestCertificates certs;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    QList<Route> routes;
    std::deque<Route> queued;
    ScriptedReply fallback = ScriptedReply::json(404, R"({"error":"not_found"})");
    QList<RecordedRequest> recorded;
    bool stopping = false;
    // Bumped by releaseStalled. A stalled body waits until this value differs from the one taken
    // when its request was recorded.
    quint64 releaseGeneration = 0;

    // Called with the mutex held. The first matching queued reply is removed, so it answers only
    // once. Routes are searched in table order, and the first match wins.
    ScriptedReply pick(const RecordedRequest &req)
    {
        for (auto it = queued.begin(); it != queued.end(); ++it) {
            if (routeMatches(it->method, it->path, req)) {
                ScriptedReply reply = it->reply;
                queued.erase(it);
                return reply;
            }
        }
        for (const Route &r : routes) {
            if (routeMatches(r.method, r.path, req))
                return r.reply;
        }
        return fallback;
    }

    // Runs on httplib's worker threads, possibly several at once, so it touches shared state only
    // under the mutex.
    void handle(const httplib::Request &in, httplib::Response &out)
    {
        RecordedRequest req;
        req.method = toBytes(in.method);
        req.path = toBytes(in.target);
        for (const auto &[key, value] : in.headers) {
            // httplib files the peer's addresses among the headers; they were never sent.
            if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR"
                || key == "LOCAL_PORT")
                continue;
            req.headers.append({toBytes(key), toBytes(value)});
        }
        req.body = toBytes(in.body);

        ScriptedReply reply;
        quint64 generation;
        {
            // A request is recorded and notified before any delay starts, so waitForRequests
            // returns without waiting out the delay.
            std::unique_lock lock(mutex);
            reply = pick(req);
            // Taken with the record, so a releaseStalled() after waitForRequests() always
            // releases this reply.
            generation = releaseGeneration;
            recorded.append(std::move(req));
            changed.notify_all();
            // wait_for releases the mutex while it waits, so other requests and the test thread
            // are not blocked. The stopping predicate ends the wait early at destruction.
            if (reply.delay.count() > 0)
                changed.wait_for(lock, reply.delay, [this] { return stopping; });
        }

        if (reply.dropConnection) {
            // Cut the TCP connection under the TLS session: the client sees the peer close
            // without any reply; httplib's own write then fails and it closes the socket.
            if (in.ssl)
                ::shutdown(SSL_get_fd(in.ssl), SHUT_RDWR);
            // out is left untouched, so nothing of a reply is written on purpose.
            return;
        }

        out.status = reply.status;
        // This type is used unless the reply names its own. Content-Length is skipped because the
        // length comes from the body set below.
        std::string contentType = "application/octet-stream";
        for (const auto &[key, value] : reply.headers) {
            if (key.compare("Content-Type", Qt::CaseInsensitive) == 0)
                contentType = value.toStdString();
            else if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
                out.set_header(key.toStdString(), value.toStdString());
        }

        if (!reply.stallBody) {
            out.set_content(reply.body.toStdString(), contentType);
            return;
        }

        const std::string body = reply.body.toStdString();
        // A 10-byte body sends 5 bytes before stalling; a 1-byte body gives 0, so nothing is sent
        // before the stall.
        const size_t firstPart = body.size() / 2;
        out.set_content_provider(
            body.size(), contentType,
            [this, body, firstPart, generation](size_t offset, size_t, httplib::DataSink &sink) {
                // The first call, at offset 0, sends the first half. The next call blocks until a
                // release or stop. With firstPart 0, the first call blocks straight away.
                if (offset == 0 && firstPart > 0)
                    return sink.write(body.data(), firstPart);
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopping || releaseGeneration != generation; });
                return false; // closes the connection with the body still short
            });
    }
};

FakeHttpsServer::FakeHttpsServer(QList<Route> routes)
    : d(std::make_unique<Impl>())
{
    d->routes = std::move(routes);
    d->certs = TestCertificates::generate();
    d->server = std::make_unique<httplib::SSLServer>(d->certs.serverCert.get(),
                                                     d->certs.serverKey.get());
    if (!d->server->is_valid())
        throw std::runtime_error("FakeHttpsServer: TLS context not valid");

    // The handler holds a raw Impl pointer. This is fine because the server that stores the
    // handler is owned by Impl and is stopped and joined in the destructor.
    auto handler = [impl = d.get()](const httplib::Request &req, httplib::Response &res) {
        impl->handle(req, res);
    };
    d->server->Get(".*", handler);
    d->server->Post(".*", handler);
    d->server->Put(".*", handler);
    d->server->Patch(".*", handler);
    d->server->Delete(".*", handler);
    d->server->Options(".*", handler);
    // Short keep-alive so that the destructor does not wait long for idle connections.
    d->server->set_keep_alive_timeout(1);

    // bind_to_any_port picks a free port and returns it, or a non-positive value on failure.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("FakeHttpsServer: cannot bind 127.0.0.1");
    d->thread = std::thread([server = d->server.get()] { server->listen_after_bind(); });
    // stop() does nothing before listening has begun, so wait for that.
    const QDeadlineTimer deadline(5000);
    // Polls for up to five seconds; if the deadline passes, construction goes on anyway.
    while (!d->server->is_running() && !deadline.hasExpired())
        QThread::msleep(1);
}

FakeHttpsServer::~FakeHttpsServer()
{
    {
        // stopping is set under the lock and only then notified, so a waiter cannot check the
        // predicate between the two and miss the wake-up.
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->changed.notify_all();
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
}

QUrl FakeHttpsServer::baseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(d->port));
}

QUrl FakeHttpsServer::url(const QString &pathAndQuery) const
{
    return QUrl(baseUrl().toString() + pathAndQuery);
}

quint16 FakeHttpsServer::port() const
{
    return quint16(d->port);
}

QByteArray FakeHttpsServer::caPem() const
{
    return d->certs.caPem();
}

QSslConfiguration FakeHttpsServer::trustingConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(QSslCertificate::fromData(caPem(), QSsl::Pem));
    return config;
}

void FakeHttpsServer::setRoutes(QList<Route> routes)
{
    std::lock_guard lock(d->mutex);
    d->routes = std::move(routes);
}

void FakeHttpsServer::route(QByteArray method, QByteArray path, ScriptedReply reply)
{
    // Only an exact method and path match counts as the same route; a different method or path is
    // appended as a new route.
    std::lock_guard lock(d->mutex);
    // A later route for the same method and path replaces the earlier one.
    for (Route &r : d->routes) {
        if (r.method == method && r.path == path) {
            r.reply = std::move(reply);
            return;
        }
    }
    d->routes.append({std::move(method), std::move(path), std::move(reply)});
}

void FakeHttpsServer::enqueue(QByteArray method, QByteArray path, ScriptedReply reply)
{
    std::lock_guard lock(d->mutex);
    // Appended at the back while pick scans from the front, so replies for the same route are used
    // in the order they were queued.
    d->queued.push_back({std::move(method), std::move(path), std::move(reply)});
}

void FakeHttpsServer::setFallback(ScriptedReply reply)
{
    std::lock_guard lock(d->mutex);
    d->fallback = std::move(reply);
}

QList<RecordedRequest> FakeHttpsServer::requests() const
{
    std::lock_guard lock(d->mutex);
    // Returns a copy taken under the lock, so the caller can read it while handlers keep
    // recording.
    return d->recorded;
}

int FakeHttpsServer::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->recorded.size());
}

void FakeHttpsServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->recorded.clear();
}

// count is the total recorded since the last clearRequests. Without a QCoreApplication, this
// blocks on the condition variable until the deadline. With one, it polls instead: it checks under
// the lock, turns the event loop for up to 10 ms, then sleeps 1 ms.
bool FakeHttpsServer::waitForRequests(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        {
            std::unique_lock lock(d->mutex);
            if (d->recorded.size() >= count)
                return true;
            if (QCoreApplication::instance() == nullptr) {
                if (!d->changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                           [&] { return d->recorded.size() >= count; }))
                    return false;
                return true;
            }
        }
        if (deadline.hasExpired())
            return false;
        // The client under test usually lives on this thread: keep its event loop turning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

void FakeHttpsServer::releaseStalled()
{
    {
        std::lock_guard lock(d->mutex);
        // Only requests recorded before this increment took the old value, so only their stalled
        // bodies are released; later stalls wait for the next call.
        ++d->releaseGeneration;
    }
    d->changed.notify_all();
}

} // namespace TestSupport
