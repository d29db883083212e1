#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace httplib {
class SSLClient;
}

using ordered_json = nlohmann::ordered_json;

struct Reply {
    int status = 0;          // 0: no reply (connection failed)
    std::string body;
    std::string contentType;
    std::string retryAfter;
    ordered_json json() const { return ordered_json::parse(body, nullptr, false); }
};

// A client that checks the server certificate against the server's own CA. A source
// address in 127/8 other than 127.0.0.1 lets one machine play a second client address.
class HttpsProbe
{
public:
    HttpsProbe(int port, const std::string &caFile, const std::string &sourceAddress = {});
    ~HttpsProbe();

    void setToken(std::string token) { token_ = std::move(token); }
    Reply get(const std::string &path);
    Reply post(const std::string &path, const std::string &body);
    Reply post(const std::string &path, const ordered_json &body) { return post(path, body.dump()); }
    Reply patch(const std::string &path, const ordered_json &body);
    Reply send(const std::string &method, const std::string &path, const std::string &body);
    // Signs in and keeps the token for later requests; returns the login reply body.
    ordered_json login(const std::string &email, const std::string &password);

private:
    std::unique_ptr<httplib::SSLClient> client_;
    std::string token_;
};
