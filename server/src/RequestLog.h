#pragma once

#include <string>

namespace kestrova::server {

// One line per request: method, path (never the query string, headers or body), status, time.
class RequestLog {
public:
    static void markStart();
    static std::string line(const std::string &method, const std::string &path, int status);
    static void write(const std::string &method, const std::string &path, int status);
};

} // namespace kestrova::server
