#pragma once

#include <cstddef>

namespace httplib {
class Server;
}

namespace kestrova::server {

class AccountService;
class AssignmentService;
class Authenticator;
class CrashReportInbox;
class MediaLibrary;
class PracticeService;

struct Services {
    Authenticator &auth;
    AccountService &accounts;
    AssignmentService &assignments;
    PracticeService &practice;
    MediaLibrary &media;
    CrashReportInbox &crashReports;
};

// Maps every method and path of the REST contract onto the services, and sets the
// server-wide behaviour: JSON errors, body limit, request log.
class ApiRoutes {
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024; // crash envelopes; JSON bodies are capped lower

    static void install(httplib::Server &server, Services services);
};

} // namespace kestrova::server
