#include "ApiRoutes.h"

#include "AccountService.h"
#include "ApiError.h"
#include "AssignmentService.h"
#include "Authenticator.h"
#include "CrashReportInbox.h"
#include "JsonRequest.h"
#include "MediaLibrary.h"
#include "PracticeService.h"
#include "RequestLog.h"

#include <httplib.h>

#include <cstdio>

namespace kestrova::server {

namespace {

void sendJson(httplib::Response &res, int status, const ordered_json &body)
{
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    // Replace rather than throw on bytes that are not UTF-8.
    res.set_content(body.dump(-1, ' ', false, ordered_json::error_handler_t::replace), "application/json");
}

using JsonHandler = std::function<ordered_json(const httplib::Request &)>;

httplib::Server::Handler json(JsonHandler handler)
{
    return [handler = std::move(handler)](const httplib::Request &req, httplib::Response &res) {
        try {
            sendJson(res, 200, handler(req));
        } catch (const ApiError &e) {
            sendJson(res, e.status(), ordered_json{{"detail", e.detail()}});
        } catch (const std::exception &e) {
            std::fprintf(stderr, "internal error: %s\n", e.what());
            sendJson(res, 500, ordered_json{{"detail", "Internal server error"}});
        }
    };
}

std::optional<std::string> param(const httplib::Request &req, const char *name)
{
    if (!req.has_param(name))
        return std::nullopt;
    return req.get_param_value(name);
}

std::string authorization(const httplib::Request &req) { return req.get_header_value("Authorization"); }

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
    default: return status >= 500 ? "Internal server error" : "Request failed";
    }
}

} // namespace

void ApiRoutes::install(httplib::Server &server, Services s)
{
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        RequestLog::markStart();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        RequestLog::write(req.method, req.path, res.status);
    });
    // Errors that never reached a handler (no route, body too large) still answer with a detail.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
        if (res.body.empty())
            sendJson(res, res.status, ordered_json{{"detail", reasonFor(res.status)}});
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        sendJson(res, 500, ordered_json{{"detail", "Internal server error"}});
    });

    // Auth
    server.Post("/auth/login", json([&a = s.accounts](const httplib::Request &req) {
        return a.login(JsonRequest::parseObject(req.body, 4096));
    }));
    server.Patch("/auth/change-password", json([s](const httplib::Request &req) {
        const Principal who = s.auth.authenticate(authorization(req));
        return s.accounts.changePassword(who, JsonRequest::parseObject(req.body, 4096));
    }));

    // Assignments: the fixed paths first so that "student" is never taken for an id.
    server.Get("/assignments/student", json([s](const httplib::Request &req) {
        return s.assignments.list(s.auth.requireStudent(authorization(req)));
    }));
    server.Get("/assignments/student/mock-tests", json([s](const httplib::Request &req) {
        return s.assignments.mockTests(s.auth.requireStudent(authorization(req)));
    }));
    server.Get("/assignments/student/progress", json([s](const httplib::Request &req) {
        return s.assignments.progress(s.auth.requireStudent(authorization(req)));
    }));
    server.Get("/assignments/student/concept-strength", json([s](const httplib::Request &req) {
        return s.assignments.conceptStrength(s.auth.requireStudent(authorization(req)));
    }));
    server.Post("/assignments/submit", json([s](const httplib::Request &req) {
        const Principal who = s.auth.requireStudent(authorization(req));
        return s.assignments.submit(who, JsonRequest::parseObject(req.body));
    }));
    server.Get(R"(/assignments/([^/]+)/student)", json([s](const httplib::Request &req) {
        return s.assignments.attempt(s.auth.requireStudent(authorization(req)), req.matches[1]);
    }));
    server.Post(R"(/assignments/([^/]+)/start)", json([s](const httplib::Request &req) {
        return s.assignments.markStarted(s.auth.requireStudent(authorization(req)), req.matches[1]);
    }));
    server.Post(R"(/assignments/([^/]+)/warn)", json([s](const httplib::Request &req) {
        return s.assignments.warn(s.auth.requireStudent(authorization(req)), req.matches[1]);
    }));
    server.Get(R"(/assignments/([^/]+)/my-result)", json([s](const httplib::Request &req) {
        return s.assignments.ownResult(s.auth.requireStudent(authorization(req)), req.matches[1]);
    }));

    // Practice
    server.Get("/practice/exams", json([s](const httplib::Request &req) {
        s.auth.requireStudent(authorization(req));
        return s.practice.exams();
    }));
    server.Get("/practice/start", json([s](const httplib::Request &req) {
        const Principal who = s.auth.requireStudent(authorization(req));
        return s.practice.start(who, param(req, "exam_type"), param(req, "class_num"), param(req, "count"));
    }));
    server.Post("/practice/submit", json([s](const httplib::Request &req) {
        const Principal who = s.auth.requireStudent(authorization(req));
        return s.practice.submit(who, JsonRequest::parseObject(req.body));
    }));
    server.Get("/practice/history", json([s](const httplib::Request &req) {
        return s.practice.history(s.auth.requireStudent(authorization(req)));
    }));
    server.Get(R"(/practice/result/([^/]+))", json([s](const httplib::Request &req) {
        return s.practice.result(s.auth.requireStudent(authorization(req)), req.matches[1]);
    }));
    server.Post(R"(/practice/([^/]+)/warn)", json([s](const httplib::Request &req) {
        return s.practice.warn(s.auth.requireStudent(authorization(req)), req.matches[1]);
    }));

    // Pictures of questions; public like any static asset, names are checked before lookup.
    server.Get(R"(/media/([^/]+))", [&media = s.media](const httplib::Request &req, httplib::Response &res) {
        const auto png = media.load(req.matches[1]);
        if (!png) {
            sendJson(res, 404, ordered_json{{"detail", "Not found"}});
            return;
        }
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_content(*png, "image/png");
    });

    // Crash reports of development builds land here instead of a hosted service.
    server.Post(R"(/api/([0-9]{1,20})/envelope/?)", json([&inbox = s.crashReports](const httplib::Request &req) {
        return ordered_json{{"id", inbox.store(req.matches[1], req.body)}};
    }));
}

} // namespace kestrova::server
