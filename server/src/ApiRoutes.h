#pragma once

#include <cstddef>

namespace kestrova::server {

class AccountService;
class AssignmentService;
class Authenticator;
class CrashReportInbox;
class MediaLibrary;
class PracticeService;
class Router;

struct Services {
    Authenticator &auth;
    AccountService &accounts;
    AssignmentService &assignments;
    PracticeService &practice;
    MediaLibrary &media;
    CrashReportInbox &crashReports;
};

// Maps every method and path of the REST contract onto the services, and gives every
// refusal a JSON detail.
class ApiRoutes {
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024; // crash envelopes; JSON bodies are capped lower

    static void install(Router &router, Services services);
};

} // namespace kestrova::server
