#include "HttpsProbe.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>

HttpsProbe::HttpsProbe(int port, const std::string &caFile, const std::string &sourceAddress)
    : client_(std::make_unique<httplib::SSLClient>("127.0.0.1", port))
{
    // A server that answers early and closes must show as a failed write, as it does for
    // the app, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    if (!sourceAddress.empty()) {
        // The callback runs on each socket the client opens, binding it to the source address
        // before it connects, so the server sees requests from that address.
        client_->set_socket_options([sourceAddress](int sock) {
            sockaddr_in from{};
            from.sin_family = AF_INET;
            inet_pton(AF_INET, sourceAddress.c_str(), &from.sin_addr);
            ::bind(sock, reinterpret_cast<sockaddr *>(&from), sizeof from);
        });
    }
    client_->set_ca_cert_path(caFile.c_str());
    client_->enable_server_certificate_verification(true);
    client_->set_url_encode(false); // paths are sent exactly as the tests write them
    client_->set_connection_timeout(5, 0);
    client_->set_read_timeout(15, 0);
}

HttpsProbe::~HttpsProbe() = default;

Reply HttpsProbe::send(const std::string &method, const std::string &path, const std::string &body)
{
    httplib::Headers headers;
    if (!token_.empty())
        headers.emplace("Authorization", "Bearer " + token_);
    // Any method other than GET, POST or PATCH is sent as DELETE with the body.
    httplib::Result r = method == "GET" ? client_->Get(path, headers)
        : method == "POST"              ? client_->Post(path, headers, body, "application/json")
        : method == "PATCH"             ? client_->Patch(path, headers, body, "application/json")
                                        : client_->Delete(path, headers, body, "application/json");
    // A failed connection or handshake yields a default Reply with status 0.
    if (!r)
        return {};
    return {r->status, r->body, r->get_header_value("Content-Type"), r->get_header_value("Retry-After")};
}

Reply HttpsProbe::get(const std::string &path) { return send("GET", path, {}); }

Reply HttpsProbe::post(const std::string &path, const std::string &body) { return send("POST", path, body); }

Reply HttpsProbe::patch(const std::string &path, const ordered_json &body) { return send("PATCH", path, body.dump()); }

ordered_json HttpsProbe::login(const std::string &email, const std::string &password)
{
    // Cleared first, so the login request carries no old token and a refused login leaves the
    // probe signed out.
    token_.clear();
    const Reply r = post("/auth/login", ordered_json{{"email", email}, {"password", password}});
    ordered_json j = r.json();
    if (r.status == 200 && j.is_object() && j.contains("access_token") && j["access_token"].is_string())
        token_ = j["access_token"].get<std::string>();
    return j;
}
