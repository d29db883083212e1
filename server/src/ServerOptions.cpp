/*
 * Turns the command line into ServerOptions. Each flag either sets a switch or consumes the next
 * argument through a lambda that throws when none is left, and numeric values go through a strict
 * parser with a range per option. Any unknown flag or bad value throws std::invalid_argument with
 * a message for the user. The data folder falls back to its default only after every argument has
 * been read.
 */
#include "ServerOptions.h"

#include "DataDirectory.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace kestrova::server {

// Accepts only text that from_chars consumes completely and that lies in [min, max]: "12x", "",
// "+5" and, for min 0, "-1" all throw, and the message names the option and its range.
static int64_t parseNumber(std::string_view name, std::string_view text, int64_t min, int64_t max)
{
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max)
        throw std::invalid_argument(std::string(name) + " needs a whole number from " + std::to_string(min) + " to "
                                    + std::to_string(max));
    return value;
}

std::string ServerOptions::usage()
{
    return "usage: kestrova-server [options]\n"
           "  --host ADDRESS            address to listen on (default 127.0.0.1)\n"
           "  --port N                  port (default 8443; 0 picks a free one)\n"
           "  --data-dir DIR            database, certificates and keys (default $XDG_DATA_HOME/kestrova-server)\n"
           "  --reset                   drop the database and seed the demo content again\n"
           "  --token-ttl SECONDS       lifetime of issued tokens (default 43200)\n"
           "  --daily-practice-limit N  practice sessions a student may start per day (default 10)\n"
           "  --header-timeout SECONDS  time a client has for the handshake and headers of a request (default 10)\n"
           "  --print-demo-accounts     print the demo sign-ins and exit\n"
           "  --init                    create the data folder (CA, keys, demo database) and exit\n"
           "  --help                    this text\n";
}

ServerOptions ServerOptions::parse(int argc, char **argv)
{
    ServerOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances i past the value it returns, so a flag's value is never read as another flag;
        // "--port" as the last argument throws.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc)
                throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--host") {
            o.host = value();
            if (o.host.empty())
                throw std::invalid_argument("--host needs an address");
        } else if (arg == "--port") {
            o.port = static_cast<int>(parseNumber(arg, value(), 0, 65535));
        } else if (arg == "--data-dir") {
            o.dataDir = std::string(value());
        } else if (arg == "--reset") {
            o.reset = true;
        } else if (arg == "--token-ttl") {
            // The upper bound is 30 days in seconds: 30 * 24 * 3600 = 2592000.
            o.tokenTtlSeconds = parseNumber(arg, value(), 1, 30LL * 24 * 3600);
        } else if (arg == "--daily-practice-limit") {
            o.dailyPracticeLimit = static_cast<int>(parseNumber(arg, value(), 1, 1000));
        } else if (arg == "--header-timeout") {
            o.headerTimeoutSeconds = static_cast<int>(parseNumber(arg, value(), 1, 300));
        } else if (arg == "--init") {
            o.initOnly = true;
        } else if (arg == "--print-demo-accounts") {
            o.printDemoAccounts = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            throw std::invalid_argument("unknown option " + std::string(arg));
        }
    }
    // Checked after the loop, so an explicit --data-dir always wins; an empty value given to
    // --data-dir also ends up with the default.
    if (o.dataDir.empty())
        o.dataDir = DataDirectory::defaultPath();
    return o;
}

} // namespace kestrova::server
