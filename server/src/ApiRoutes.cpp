/*
 * Wires each HTTP method and path of the API to a service call. Most routes are wrapped by json(),
 * which runs the handler and sends its result as a 200 JSON reply. It turns an ApiError into that
 * status with a {"detail"} body and any other std::exception into a logged 500. Student routes
 * pass the Authorization header to requireStudent and hand the returned principal to the service.
 * The media route writes PNG bytes itself, and the error filler gives refusals made outside any
 * handler the same JSON shape.
 */
#include "ApiRoutes.h"

#include "AccountService.h"
#include "ApiError.h"
#include "AssignmentService.h"
#include "Authenticator.h"
#include "CrashReportInbox.h"
#include "JsonRequest.h"
#include "MediaLibrary.h"
#include "PracticeService.h"
#include "Router.h"

#include <cstdio>

namespace kestrova::server {

namespace {

// Every JSON reply, success or refusal, gets no-store caching and nosniff. The -1 indent gives
// compact output on one line.
void sendJson(HttpResponse &res, int status, const ordered_json &body)
{
    res.status = status;
    res.setHeader("Cache-Control", "no-store");
    res.setHeader("X-Content-Type-Options", "nosniff");
    // Replace rather than throw on bytes that are not UTF-8.
    res.body = body.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    res.contentType = "application/json";
}

using JsonHandler = std::function<ordered_json(const HttpRequest &)>;

// ApiError is caught before std::exception on purpose. ApiError derives from std::runtime_error,
// so with the two catches swapped every refusal would turn into a 500.
Router::Handler json(JsonHandler handler)
{
    return [handler = std::move(handler)](const HttpRequest &req, HttpResponse &res) {
        try {
            sendJson(res, 200, handler(req));
        } catch (const ApiError &e) {
            sendJson(res, e.status(), ordered_json{{"detail", e.detail()}});
            // Only tooManyRequests sets a delay, and it raises it to at least 1. The other
            // factories leave 0, so in practice only 429 replies get the header.
            if (e.retryAfterSeconds() > 0)
                res.setHeader("Retry-After", std::to_string(e.retryAfterSeconds()));
        } catch (const std::exception &e) {
            // The exception text goes only to stderr. The client gets a fixed message.
            std::fprintf(stderr, "internal error: %s\n", e.what());
            sendJson(res, 500, ordered_json{{"detail", "Internal server error"}});
        }
    };
}

std::optional<std::string> param(const HttpRequest &req, const char *name) { return req.param(name); }

std::string authorization(const HttpRequest &req) { return req.header("Authorization"); }

// Turns the status already set on a refused response into the text of its detail. A status not
// listed and below 500, such as 418, gets "Request failed", and every status of 500 or more gets
// the internal error text.
const char *reasonFor(int status)
{
    switch (status) {
    case 400: return "Bad request";
    case 401: return "Not authenticated";
    case 403: return "Forbidden";
    case 404: return "Not found";
    case 405: return "Method not allowed";
    case 413: return "Request body is too large";
    case 414: return "Request address is too long";
    case 416: return "Range not satisfiable";
    case 429: return "Too many requests";
    case 431: return "Request headers are too large";
    default: return status >= 500 ? "Internal server error" : "Request failed";
    }
}

} // namespace

// Handlers copy s, or one of its references, into their captures. Services holds only references,
// so the service objects must outlive the router.
void ApiRoutes::install(Router &router, Services s)
{
    // Refusals that never reached a handler (no route, body too large) still carry a detail.
    router.setErrorFiller([](HttpResponse &res) { sendJson(res, res.status, ordered_json{{"detail", reasonFor(res.status)}}); });

    // Auth
    router.add("POST", "/auth/login", json([&a = s.accounts](const HttpRequest &req) {
        // The second argument caps the login body at 4096 bytes. The client address is passed
        // through with the parsed body.
        return a.login(JsonRequest::parseObject(req.body, 4096), req.clientAddress);
    }));
    // Uses authenticate rather than requireStudent, so this route is not limited to students. The
    // caller is resolved before the body is parsed.
    router.add("PATCH", "/auth/change-password", json([s](const HttpRequest &req) {
        const Principal who = s.auth.authenticate(authorization(req));
        return s.accounts.changePassword(who, JsonRequest::parseObject(req.body, 4096));
    }));

    // Assignments: the fixed paths first so that "student" is never taken for an id.
    router.add("GET", "/assignments/student", json([s](const HttpRequest &req) {
        return s.assignments.list(s.auth.requireStudent(authorization(req)));
    }));
    router.add("GET", "/assignments/student/mock-tests", json([s](const HttpRequest &req) {
        return s.assignments.mockTests(s.auth.requireStudent(authorization(req)));
    }));
    router.add("GET", "/assignments/student/progress", json([s](const HttpRequest &req) {
        return s.assignments.progress(s.auth.requireStudent(authorization(req)));
    }));
    router.add("GET", "/assignments/student/concept-strength", json([s](const HttpRequest &req) {
        return s.assignments.conceptStrength(s.auth.requireStudent(authorization(req)));
    }));
    router.add("POST", "/assignments/submit", json([s](const HttpRequest &req) {
        const Principal who = s.auth.requireStudent(authorization(req));
        // No size is given here, so parseObject applies its own default cap, which is not the 4096
        // used by the auth routes.
        return s.assignments.submit(who, JsonRequest::parseObject(req.body));
    }));
    // The group ([^/]+) captures exactly one path segment. It arrives as matches.at(1) and is
    // format-checked inside the service by requireAssigned.
    router.add("GET", R"(/assignments/([^/]+)/student)", json([s](const HttpRequest &req) {
        return s.assignments.attempt(s.auth.requireStudent(authorization(req)), req.matches.at(1));
    }));
    router.add("POST", R"(/assignments/([^/]+)/start)", json([s](const HttpRequest &req) {
        return s.assignments.markStarted(s.auth.requireStudent(authorization(req)), req.matches.at(1));
    }));
    router.add("POST", R"(/assignments/([^/]+)/warn)", json([s](const HttpRequest &req) {
        return s.assignments.warn(s.auth.requireStudent(authorization(req)), req.matches.at(1));
    }));
    router.add("GET", R"(/assignments/([^/]+)/my-result)", json([s](const HttpRequest &req) {
        return s.assignments.ownResult(s.auth.requireStudent(authorization(req)), req.matches.at(1));
    }));

    // Practice
    router.add("GET", "/practice/exams", json([s](const HttpRequest &req) {
        // The principal is discarded. The call only refuses callers who are not students, and the
        // exam list is the same for every student.
        s.auth.requireStudent(authorization(req));
        return s.practice.exams();
    }));
    router.add("GET", "/practice/start", json([s](const HttpRequest &req) {
        const Principal who = s.auth.requireStudent(authorization(req));
        // Query parameters pass as optionals, so the practice service decides what a missing
        // exam_type, class_num or count means.
        return s.practice.start(who, param(req, "exam_type"), param(req, "class_num"), param(req, "count"));
    }));
    router.add("POST", "/practice/submit", json([s](const HttpRequest &req) {
        const Principal who = s.auth.requireStudent(authorization(req));
        return s.practice.submit(who, JsonRequest::parseObject(req.body));
    }));
    router.add("GET", "/practice/history", json([s](const HttpRequest &req) {
        return s.practice.history(s.auth.requireStudent(authorization(req)));
    }));
    router.add("GET", R"(/practice/result/([^/]+))", json([s](const HttpRequest &req) {
        return s.practice.result(s.auth.requireStudent(authorization(req)), req.matches.at(1));
    }));
    router.add("POST", R"(/practice/([^/]+)/warn)", json([s](const HttpRequest &req) {
        return s.practice.warn(s.auth.requireStudent(authorization(req)), req.matches.at(1));
    }));

    // Pictures of questions; public like any static asset, names are checked before lookup.
    router.add("GET", R"(/media/([^/]+))", [&media = s.media](const HttpRequest &req, HttpResponse &res) {
        // An empty result answers 404 with the same JSON detail shape as any other refusal.
        const auto png = media.load(req.matches.at(1));
        if (!png) {
            sendJson(res, 404, ordered_json{{"detail", "Not found"}});
            return;
        }
        // Unlike JSON replies, pictures may be kept by any cache for a day (86400 seconds).
        res.setHeader("Cache-Control", "public, max-age=86400");
        res.setHeader("X-Content-Type-Options", "nosniff");
        res.body = *png;
        res.contentType = "image/png";
    });

    // Crash reports of development builds land here instead of a hosted service.
    router.add("POST", R"(/api/([0-9]{1,20})/envelope/?)", json([&inbox = s.crashReports](const HttpRequest &req) {
        // The path's numeric segment of 1 to 20 digits, the raw body and the client address go to
        // the inbox. The reply carries only the id that store returns.
        return ordered_json{{"id", inbox.store(req.matches.at(1), req.body, req.clientAddress)}};
    }));
}

} // namespace kestrova::server
