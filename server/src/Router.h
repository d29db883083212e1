#pragma once

#include "HttpMessage.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace kestrova::server {

// Method and path pattern to handler. Patterns match the whole decoded path; the first
// route that matches wins. A path that matches only under other methods answers 405.
class Router {
public:
    using Handler = std::function<void(const HttpRequest &, HttpResponse &)>;
    // Fills the reply for a status that no handler produced (404, 405, 413, 431, 500).
    using ErrorFiller = std::function<void(HttpResponse &)>;

    void add(std::string method, const std::string &pattern, Handler handler);
    void setErrorFiller(ErrorFiller filler) { errorFiller_ = std::move(filler); }

    HttpResponse dispatch(HttpRequest &request) const;
    // A reply for a refusal the front makes before any route runs.
    HttpResponse error(int status) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    std::vector<Route> routes_;
    ErrorFiller errorFiller_;
};

} // namespace kestrova::server
