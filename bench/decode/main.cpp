// Strict decoding of large replies against a plain ordered_json parse of the same bytes and a
// simdjson DOM parse, measured side by side (rounds interleave the three), plus what the
// off-thread threshold costs and saves. Prints MB/s, ratios and the budgets.
#include "ReplyGenerator.h"

#include "shared/models/AssignmentAttempt.h"
#include "core/json/AsyncDecode.h"
#include "core/json/DepthLimitedBuilder.h"
#include "core/json/JsonObjectReader.h"
#include "shared/models/PracticeHistoryItem.h"
#include "core/json/ReplyParser.h"
#include "core/json/StreamedList.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <simdjson.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

constexpr double kDecodeBudget = 1.3;
constexpr double kSimdjsonBudget = 30.0;

volatile std::size_t g_sink; // keeps results alive so nothing is optimised away

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QList<PracticeHistoryItem> decodeHistory(const Json &reply)
{
    return JsonObjectReader(reply).records<PracticeHistoryItem>("history");
}

double fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

// Medians, and the fastest run of each case: on a shared machine the fastest runs are the ones
// least disturbed by other work.
struct Figures
{
    double plain, decode, simd;
    double plainBest, decodeBest, simdBest;
};

// What each case produces (the parsed document, the records) is freed after the clock stops, as a
// caller keeps it; `decode` takes the body and returns its records type-erased for that.
using Decode = std::function<std::shared_ptr<void>(const std::string &)>;

Figures compare(const std::string &body, const Decode &decode, int rounds)
{
    simdjson::dom::parser simd;
    std::shared_ptr<void> kept;
    const simdjson::padded_string padded(body);
    const std::function<void()> runs[] = {
        [&] { kept = std::make_shared<Json>(Json::parse(body)); },
        [&] { kept = decode(body); },
        [&] {
            simdjson::dom::element root;
            if (simd.parse(padded).get(root))
                std::abort();
            g_sink = std::size_t(root.type());
        },
    };
    std::vector<double> times[3];
    for (auto &run : runs) // warm-up
        run();
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 3; ++k) {
            const int which = (r + k) % 3; // rotate the order so no case always runs first
            const auto start = Clock::now();
            runs[which]();
            times[which].push_back(seconds(start));
            kept.reset();
        }
    }
    return {median(times[0]), median(times[1]), median(times[2]),
            fastest(times[0]), fastest(times[1]), fastest(times[2])};
}

// Rows without a budget are there for comparison and print no verdict.
bool report(const char *name, const std::string &body, const Figures &f, bool budgeted = true)
{
    const double mb = double(body.size()) / 1e6;
    const double ratio = f.decode / f.plain;
    const double simdRatio = f.decode / f.simd;
    const bool ok = ratio <= kDecodeBudget && simdRatio <= kSimdjsonBudget;
    std::printf("%-26s %8.2f MB  plain %7.1f MB/s  decode %7.1f MB/s  simdjson %8.1f MB/s  "
                "decode/plain %.3f  decode/simdjson %.1f%s\n",
                name, mb, mb / f.plain, mb / f.decode, mb / f.simd, ratio, simdRatio,
                !budgeted ? "  (comparison)" : ok ? "  (budgets 1.3 and 30: ok)" : "  (budgets 1.3 and 30: MISSED)");
    std::printf("%-26s fastest runs: decode/plain %.3f  decode/simdjson %.1f\n", "", f.decodeBest / f.plainBest,
                f.decodeBest / f.simdBest);
    return ok;
}

// Runs decodeReply to completion in a local event loop; returns how long the calling thread was
// busy before the task first suspended, and the whole time until the result was back.
// The body is handed over by move, as the services do.
std::pair<double, double> roundTrip(std::string body)
{
    QEventLoop loop;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        const auto rows = co_await decodeListReply<PracticeHistoryItem>(std::move(body), "history");
        g_sink = std::size_t(rows.size());
        done = true;
        loop.quit();
    };
    const auto start = Clock::now();
    auto task = runner();
    const double busy = seconds(start);
    if (!done)
        loop.exec();
    return {busy, seconds(start)};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const std::string history = practiceHistoryReply(20 * 1000 * 1000);
    const std::string attempt = assignmentAttemptReply(2000);

    std::printf("decode benchmark: medians of interleaved rounds\n");
    // decodeListReply's path for list replies: element by element.
    bool ok = report("practice history (20 MB)", history, compare(history, [](const std::string &body) {
        return std::make_shared<QList<PracticeHistoryItem>>(decodeListBody<PracticeHistoryItem>(body, "history"));
    }, 7));
    // decodeReply's path: the whole document, then fromJson.
    ok &= report("attempt, 2000 questions", attempt, compare(attempt, [](const std::string &body) {
        return std::make_shared<AssignmentAttempt>(AssignmentAttempt::fromJson(parseReply(body)));
    }, 151));
    // For comparison, not budgeted: the attempt with nlohmann's own lexer feeding the same builder.
    report("attempt, nlohmann lexer", attempt, compare(attempt, [](const std::string &body) {
        Json json;
        DepthLimitedBuilder builder(json);
        if (!Json::sax_parse(body, &builder))
            std::abort();
        return std::make_shared<AssignmentAttempt>(AssignmentAttempt::fromJson(json));
    }, 151), false);
    // For comparison, not budgeted: the history through the whole-document path.
    report("history, whole document", history, compare(history, [](const std::string &body) {
        return std::make_shared<QList<PracticeHistoryItem>>(decodeHistory(parseReply(body)));
    }, 5), false);

    // The threshold: below it the decode runs in place; above it the UI thread only hands the body over.
    const std::string small = practiceHistoryReply(kOffThreadDecodeBytes - 2000);
    std::vector<double> inlineTimes;
    for (int i = 0; i < 101; ++i) {
        const auto start = Clock::now();
        g_sink = std::size_t(decodeListBody<PracticeHistoryItem>(small, "history").size());
        inlineTimes.push_back(seconds(start));
    }
    const std::string justOver = practiceHistoryReply(kOffThreadDecodeBytes + 1000);
    std::vector<double> hopBusy, hopTotal;
    for (int i = 0; i < 101; ++i) {
        const auto [busy, total] = roundTrip(justOver);
        hopBusy.push_back(busy);
        hopTotal.push_back(total);
    }
    const auto [bigBusy, bigTotal] = roundTrip(history);
    std::printf("threshold %zu bytes: a %.0f KB reply decodes in place in %.2f ms; a %.0f KB reply goes off "
                "thread: caller busy %.3f ms, result back after %.2f ms\n",
                kOffThreadDecodeBytes, small.size() / 1e3, median(inlineTimes) * 1e3, justOver.size() / 1e3,
                median(hopBusy) * 1e3, median(hopTotal) * 1e3);
    std::printf("20 MB history through decodeListReply: caller busy %.3f ms, result back after %.0f ms\n", bigBusy * 1e3,
                bigTotal * 1e3);
    std::printf("budgets %s\n", ok ? "met" : "MISSED");
    return 0;
}
