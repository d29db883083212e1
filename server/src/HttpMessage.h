#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::server {

// Header names compare without regard to letter case.
struct CaseInsensitiveLess {
    bool operator()(const std::string &a, const std::string &b) const;
};

// One complete request as the front received it: path and query already percent-decoded.
struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::map<std::string, std::string, CaseInsensitiveLess> headers;
    std::string body;
    std::string clientAddress; // numeric, without port
    std::vector<std::string> matches; // the route pattern's groups, [0] is the whole path

    std::string header(const std::string &name) const;
    std::optional<std::string> param(const std::string &name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    void setHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
};

} // namespace kestrova::server
