/*
 * Dispatches a request by trying route patterns against the whole path in registration order. The
 * first match under the right method runs its handler, with the capture groups copied into the
 * request first. Matches under other methods are collected for a 405 Allow header, and every error
 * reply passes through the optional filler.
 */
#include "Router.h"

#include <cstdio>

namespace kestrova::server {

void Router::add(std::string method, const std::string &pattern, Handler handler)
{
    // The pattern is compiled once, here, so an invalid pattern throws std::regex_error at
    // registration.
    routes_.push_back(Route{std::move(method), std::regex(pattern, std::regex::ECMAScript), std::move(handler)});
}

HttpResponse Router::error(int status) const
{
    HttpResponse res;
    res.status = status;
    // Without a filler, the reply carries only the status.
    if (errorFiller_)
        errorFiller_(res);
    return res;
}

HttpResponse Router::dispatch(HttpRequest &request) const
{
    // HEAD is answered like GET; the front sends no body for it.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    std::string allowed;
    for (const Route &route : routes_) {
        std::smatch m;
        if (!std::regex_match(request.path, m, route.pattern))
            continue;
        if (route.method != method) {
            // The find keeps a method from being listed twice when several routes match the path
            // under it.
            if (allowed.find(route.method) == std::string::npos)
                allowed += (allowed.empty() ? "" : ", ") + route.method;
            continue;
        }
        // Element 0 is the whole path; the capture groups follow in order.
        request.matches.assign(m.begin(), m.end());
        HttpResponse res;
        try {
            route.handler(request, res);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "internal error: %s\n", e.what());
            return error(500);
        }
        return res;
    }
    // No route matched the path under any method.
    if (allowed.empty())
        return error(404);
    HttpResponse res = error(405);
    res.setHeader("Allow", allowed);
    return res;
}

} // namespace kestrova::server
