// Bounded load check of a running kestrova-server on loopback: N clients sign in at once,
// then each fetches its assignments. Prints p50/p99 latencies; exits 1 on any error.
//   kestrova-server-load --port 8443 --ca-file DIR/ca.pem [--clients 200]
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One per client, at the client's index; ok stays false when any step fails, so only clients that
// got through both steps supply timings.
struct Sample {
    double loginMs = 0;
    double fetchMs = 0;
    bool ok = false;
};

// Takes a sorted copy and rounds p × (n − 1) to an index: for 200 values and p = 0.99, 0.99 × 199
// + 0.5 = 197.51 gives index 197. min keeps the index in range, and an empty list gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char **argv)
{
    int port = 8443, clients = 200;
    std::string ca;
    // Options come as name and value pairs; unknown names are skipped, a name with no value after
    // it is ignored, and --clients is clamped to 1 to 1000.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--port")
            port = std::atoi(argv[i + 1]);
        else if (a == "--ca-file")
            ca = argv[i + 1];
        else if (a == "--clients")
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
    }
    // Exit code 2 marks a usage error, apart from 1 for failed requests.
    if (ca.empty()) {
        std::fprintf(stderr, "usage: kestrova-server-load --port N --ca-file PATH [--clients N]\n");
        return 2;
    }
    // Demo accounts, alternating.
    const std::pair<const char *, const char *> accounts[] = {{"ananya.rao@example.com", "demo-Ananya-2468"},
                                                              {"kabir.shah@example.com", "demo-Kabir-1357"}};

    std::vector<Sample> samples(static_cast<size_t>(clients));
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // Each thread sets up its client first and then waits for go, so all sign-ins start
        // together rather than as threads are made.
        threads.emplace_back([&, i] {
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(ca.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true); // as the app's network manager does
            client.set_connection_timeout(60, 0);
            client.set_read_timeout(120, 0);
            {
                std::unique_lock lock(m);
                cv.wait(lock, [&] { return go; });
            }
            // Each thread writes only its own element, so samples needs no lock; the joins below
            // make the writes visible to main.
            Sample &s = samples[static_cast<size_t>(i)];
            // Even-numbered clients use the first account, odd-numbered ones the second.
            const auto &[email, password] = accounts[i % 2];
            const nlohmann::json body = {{"email", email}, {"password", password}};
            auto t0 = Clock::now();
            auto r = client.Post("/auth/login", body.dump(), "application/json");
            s.loginMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (!r || r->status != 200)
                return;
            const auto token = nlohmann::json::parse(r->body, nullptr, false).value("access_token", std::string());
            t0 = Clock::now();
            // The same client is used, so with keep-alive the fetch can reuse the sign-in
            // connection.
            r = client.Get("/assignments/student", httplib::Headers{{"Authorization", "Bearer " + token}});
            s.fetchMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            // Success needs a 200 whose body contains the assignments key.
            s.ok = r && r->status == 200 && r->body.find("\"assignments\"") != std::string::npos;
        });
    }
    // The wall time starts just before the release, so it spans every client's whole run.
    const auto start = Clock::now();
    {
        std::lock_guard lock(m);
        go = true;
    }
    cv.notify_all();
    for (auto &t : threads)
        t.join();
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::vector<double> logins, fetches;
    int failed = 0;
    // Failed clients only add to the count and are left out of the percentiles.
    for (const auto &s : samples) {
        if (!s.ok) {
            ++failed;
            continue;
        }
        logins.push_back(s.loginMs);
        fetches.push_back(s.fetchMs);
    }
    std::printf("clients: %d, failed: %d, wall time: %.0f ms\n", clients, failed, wallMs);
    std::printf("sign-in:          p50 %.1f ms  p99 %.1f ms\n", percentile(logins, 0.5), percentile(logins, 0.99));
    std::printf("assignment fetch: p50 %.1f ms  p99 %.1f ms\n", percentile(fetches, 0.5), percentile(fetches, 0.99));
    return failed == 0 ? 0 : 1;
}
