// kestrova-server: the reference REST service for the Kestrova client.
#include "AccountService.h"
#include "ApiRoutes.h"
#include "AssignmentService.h"
#include "Authenticator.h"
#include "CrashReportInbox.h"
#include "DataDirectory.h"
#include "Database.h"
#include "DemoAccounts.h"
#include "DemoSeeder.h"
#include "DevCertificates.h"
#include "HttpFront.h"
#include "MediaLibrary.h"
#include "PracticeService.h"
#include "Router.h"
#include "Schema.h"
#include "ServerOptions.h"
#include "TokenSigner.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kestrova::server;

namespace {

std::string urlHost(const std::string &host)
{
    if (host == "0.0.0.0" || host == "::")
        return "127.0.0.1";
    if (host.find(':') != std::string::npos)
        return "[" + host + "]";
    return host;
}

// Each connection holds a descriptor: take the hard limit, and keep the connection cap
// well inside it.
unsigned raiseDescriptorLimit(unsigned wanted)
{
    rlimit limit{};
    // If the limit cannot be read, the cap falls back to at most 900.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::min(wanted, 900u);
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Reading the limit back makes the cap follow whatever is really in force, whether or not
        // raising it took effect.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Keeps 100 descriptors out of the connection cap: with a limit of 1024 the cap is at most
    // 924, and at 128 or below it is 28.
    const rlim_t usable = limit.rlim_cur > 128 ? limit.rlim_cur - 100 : 28;
    return static_cast<unsigned>(std::min<rlim_t>(wanted, usable));
}

int run(const ServerOptions &options)
{
    // Signals are taken by one thread that stops the server; workers inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must happen before any thread is created, since a thread made earlier would keep an
    // unblocked mask and could receive SIGINT itself.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Ignoring SIGPIPE turns a write to a closed connection into an error return instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds password hashes and the folder holds private keys: owner only.
    ::umask(0077);

    DataDirectory dir(options.dataDir);
    const CertificatePaths certs = DevCertificates::ensure(dir);
    const TokenSigner signer(dir.secretFile("token-signing.key", 64), options.tokenTtlSeconds);

    Database db(dir.file("kestrova.db"));
    // Dropping comes before create, so --reset leaves an empty database that create reports as
    // fresh, and the demo content is seeded again.
    if (options.reset) {
        auto lock = db.lock();
        Schema::dropAll(db);
    }
    bool fresh = false;
    {
        auto lock = db.lock();
        fresh = Schema::create(db);
    }

    if (options.initOnly) {
        if (fresh) {
            // Under --init nothing is listening, so media gets an empty base URL; seeding happens
            // only for a fresh database, and the CA path is printed either way.
            MediaLibrary media(db, {});
            AssignmentService assignments(db, media);
            PracticeService practice(db, media, options.dailyPracticeLimit);
            DemoSeeder(db, media, assignments, practice).seed();
        }
        std::cout << certs.caCertificate.string() << std::endl;
        return 0;
    }

    HttpLimits limits;
    limits.maxConnections = raiseDescriptorLimit(limits.maxConnections);
    // Keeps the per-address cap at most half the connection cap.
    limits.maxConnectionsPerAddress = std::min(limits.maxConnectionsPerAddress, limits.maxConnections / 2);
    limits.headerDeadline = std::chrono::seconds(options.headerTimeoutSeconds);
    limits.maxBodyBytes = ApiRoutes::kMaxBodyBytes;
    Router router;
    HttpFront front(router, limits);
    int port = 0;
    try {
        // Listening comes before the services are built because the base URL needs the real port,
        // which matters when --port 0 lets the system choose.
        port = front.listen(options.host, options.port);
    } catch (const std::runtime_error &e) {
        std::cerr << "kestrova-server: " << e.what() << "\n";
        return 1;
    }
    const std::string baseUrl = "https://" + urlHost(options.host) + ":" + std::to_string(port);

    MediaLibrary media(db, baseUrl);
    AssignmentService assignments(db, media);
    PracticeService practice(db, media, options.dailyPracticeLimit);
    if (fresh) {
        DemoSeeder(db, media, assignments, practice).seed();
        std::cerr << "kestrova-server: seeded demo content in " << dir.file("kestrova.db") << "\n";
    }
    Authenticator auth(db, signer);
    AccountService accounts(db, signer);
    CrashReportInbox crashReports(dir.file("crash-reports"));
    ApiRoutes::install(router, Services{auth, accounts, assignments, practice, media, crashReports});
    try {
        front.start(DataDirectory::readFile(certs.serverCertificate), DataDirectory::readFile(certs.serverKey));
    } catch (const std::runtime_error &e) {
        std::cerr << "kestrova-server: " << e.what() << " in " << dir.root() << "\n";
        return 1;
    }

    std::cerr << "kestrova-server: CA certificate for clients: " << certs.caCertificate << "\n";
    std::cout << "kestrova-server listening on " << baseUrl << std::endl;
    int sig = 0;
    // Blocks until SIGINT or SIGTERM arrives; which of the two it was is not used.
    sigwait(&signals, &sig);
    front.stop();
    std::cerr << "kestrova-server: stopped\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    ServerOptions options;
    try {
        // A bad command line exits with 2 and the usage text; errors inside run exit with 1.
        options = ServerOptions::parse(argc, argv);
    } catch (const std::invalid_argument &e) {
        std::cerr << "kestrova-server: " << e.what() << "\n" << ServerOptions::usage();
        return 2;
    }
    if (options.help) {
        std::cout << ServerOptions::usage();
        return 0;
    }
    if (options.printDemoAccounts) {
        std::cout << DemoAccounts::describe();
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception &e) {
        std::cerr << "kestrova-server: " << e.what() << "\n";
        return 1;
    }
}
