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
#include "MediaLibrary.h"
#include "PracticeService.h"
#include "Schema.h"
#include "ServerOptions.h"
#include "TokenSigner.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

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

int run(const ServerOptions &options)
{
    // Signals are taken by one thread that stops the server; workers inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds password hashes and the folder holds private keys: owner only.
    ::umask(0077);

    DataDirectory dir(options.dataDir);
    const CertificatePaths certs = DevCertificates::ensure(dir);
    const TokenSigner signer(dir.secretFile("token-signing.key", 64), options.tokenTtlSeconds);

    Database db(dir.file("kestrova.db"));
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
            MediaLibrary media(db, {});
            AssignmentService assignments(db, media);
            PracticeService practice(db, media, options.dailyPracticeLimit);
            DemoSeeder(db, media, assignments, practice).seed();
        }
        std::cout << certs.caCertificate.string() << std::endl;
        return 0;
    }

    httplib::SSLServer server(certs.serverCertificate.c_str(), certs.serverKey.c_str());
    if (!server.is_valid()) {
        std::cerr << "kestrova-server: cannot load the TLS certificate from " << dir.root() << "\n";
        return 1;
    }
    server.new_task_queue = [] { return new httplib::ThreadPool(24); };
    server.set_keep_alive_max_count(100);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.host);
        if (port <= 0) {
            std::cerr << "kestrova-server: cannot listen on " << options.host << "\n";
            return 1;
        }
    } else if (!server.bind_to_port(options.host, port)) {
        std::cerr << "kestrova-server: cannot listen on " << options.host << ":" << port << " (in use?)\n";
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
    ApiRoutes::install(server, Services{auth, accounts, assignments, practice, media, crashReports});

    std::thread stopper([&server, signals] {
        int sig = 0;
        sigwait(&signals, &sig);
        server.stop();
    });
    stopper.detach();

    std::cerr << "kestrova-server: CA certificate for clients: " << certs.caCertificate << "\n";
    std::cout << "kestrova-server listening on " << baseUrl << std::endl;
    server.listen_after_bind();
    std::cerr << "kestrova-server: stopped\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    ServerOptions options;
    try {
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
