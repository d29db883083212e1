#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrova::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8443; // 0 picks a free port; the listening line tells which
    std::filesystem::path dataDir;
    bool reset = false;
    int64_t tokenTtlSeconds = 12 * 3600;
    int dailyPracticeLimit = 10;
    int headerTimeoutSeconds = 10; // TLS handshake, request line and headers of each request
    bool printDemoAccounts = false;
    bool initOnly = false; // prepare the data folder, then exit
    bool help = false;

    // Throws std::invalid_argument with a message for the user on a bad command line.
    static ServerOptions parse(int argc, char **argv);
    static std::string usage();
};

} // namespace kestrova::server
