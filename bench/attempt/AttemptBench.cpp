// bench-attempt: the timed attempt with 500 long questions, offscreen, in one run:
//  - from the attempt's reply to the first question drawn, next to decoding the same reply;
//  - switching question (Next, and a strip tap 400 circles away), next to one redraw of the
//    same page with nothing changed;
//  - the autosave write of 500 answers in the real secure store, next to a write of one.
#include "core/network/ApiClient.h"
#include "core/navigation/Navigator.h"
#include "core/storage/StorageService.h"
#include "features/Screens.h"
#include "features/student/attempt/AttemptAssignmentController.h"
#include "shared/models/AssignmentAttempt.h"
#include "shell/AppWiring.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "ui/support/QuickHarness.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

using namespace TestSupport;

namespace {
constexpr int questionCount = 500;

QByteArray attemptReply()
{
    nlohmann::ordered_json json;
    json["assignment_id"] = "B1";
    json["duration_minutes"] = 90;
    json["questions"] = nlohmann::ordered_json::array();
    const std::string filler = " A train leaves the station at a steady speed while a second one follows on the"
                               " parallel track; work out when and where the second overtakes the first.";
    for (int i = 0; i < questionCount; ++i) {
        std::string text = "Question " + std::to_string(i + 1) + ":";
        for (int k = 0; k < 4; ++k)
            text += filler;
        nlohmann::ordered_json options = nlohmann::ordered_json::array();
        for (int o = 0; o < 4; ++o)
            options.push_back("Option " + std::to_string(o + 1) + " of question " + std::to_string(i + 1)
                              + ": the second train overtakes after a long and carefully worked distance");
        json["questions"].push_back({{"question_id", i + 1}, {"question", text}, {"options", options}});
    }
    return QByteArray::fromStdString(json.dump());
}

struct Stats
{
    std::vector<double> ms;
    double median() const
    {
        auto sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// Runs the event loop as the app's own does until `done` holds. Not QTest::qWaitFor: it sleeps
// 10 ms between its passes, and a secure-store read needs several passes (one per step of its
// D-Bus exchange), so every read would be timed with those sleeps added.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // ends a blocked wait at the deadline
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Time from `action` to the next frame the window has drawn.
double untilFrame(QQuickWindow *window, const std::function<void()> &action)
{
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { drawn = true; });
    QElapsedTimer clock;
    clock.start();
    action();
    runUntil([&] { return drawn; }, 5000);
    const double ms = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    return ms;
}

AttemptAssignmentController *controllerOf(QuickHarness &ui)
{
    QQuickItem *page = ui.find(QStringLiteral("AttemptAssignmentScreen"));
    return page ? page->findChild<AttemptAssignmentController *>() : nullptr;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 7;
    AppWiring::install();
    const QByteArray body = attemptReply();
    // The reply comes after the screen's push transition, as from a real server, so the first
    // question is not drawn in the middle of it.
    ScriptedReply startReply = ScriptedReply::json(200, body);
    startReply.delay = std::chrono::milliseconds(600);
    FakeHttpsServer server({
        {"GET", "/assignments/B1/student", startReply},
        {"POST", "/assignments/B1/start", ScriptedReply::json(200, "{}")},
    });
    ApiClientOptions options;
    options.baseUrl = server.baseUrl();
    options.extraCaCertificates = QSslCertificate::fromData(server.caPem(), QSsl::Pem);
    ApiClient::configure(options);

    // Decoding the same bytes, as the client does on arrival.
    Stats parse;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const auto attempt = AssignmentAttempt::fromJson(nlohmann::ordered_json::parse(body.constData()));
        parse.ms.push_back(clock.nsecsElapsed() / 1e6);
        if (attempt.questions().size() != questionCount)
            return 1;
    }

    QuickHarness ui;
    if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, {1100, 800}))
        return 1;
    QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == Screens::login; }, 10000);
    QQuickWindow *window = ui.window();

    // Arrival to first question: from the decoded attempt (the reply has arrived and been
    // decoded) to the first frame that shows question 1; the decode is added from `parse`.
    Stats afterArrival, restored;
    for (int i = 0; i < runs; ++i) {
        awaitTask(StorageService::remove(QStringLiteral("autosave_B1")));
        Navigator::key()->clearAndShow(Screens::studentDashboard);
        QTest::qWait(400);
        Navigator::key()->open(Screens::attemptAssignment, {{"assignmentId", "B1"}, {"studentId", "s"}});
        QTest::qWaitFor([&] { return controllerOf(ui) != nullptr; }, 5000);
        AttemptAssignmentController *controller = controllerOf(ui);
        QElapsedTimer clock;
        bool received = false;
        QObject::connect(controller, &AttemptAssignmentController::attemptReceived, controller, [&] {
            received = true;
            clock.start();
        });
        double drawnAt = -1;
        double answeringAt = -1;
        QObject::connect(controller, &AttemptAssignmentController::phaseChanged, controller, [&] {
            if (received && answeringAt < 0 && controller->phase() == AttemptAssignmentController::Answering)
                answeringAt = clock.nsecsElapsed() / 1e6;
        });
        QObject::connect(window, &QQuickWindow::frameSwapped, controller, [&] {
            QQuickItem *tile = ui.find(QStringLiteral("optionTile0"));
            if (received && drawnAt < 0 && tile && tile->isVisible()
                && controller->phase() == AttemptAssignmentController::Answering)
                drawnAt = clock.nsecsElapsed() / 1e6;
        });
        if (!runUntil([&] { return drawnAt >= 0; }, 20000))
            return 1;
        afterArrival.ms.push_back(drawnAt);
        restored.ms.push_back(answeringAt);
    }
    QTest::qWait(500); // the push transition is over
    AttemptAssignmentController *controller = controllerOf(ui);

    Stats redraw, next, far;
    for (int i = 0; i < 40; ++i) {
        redraw.ms.push_back(untilFrame(window, [&] { window->update(); }));
        next.ms.push_back(untilFrame(window, [&] { controller->goToQuestion(controller->currentIndex() + 1); }));
        QTest::qWait(250); // the strip's scroll
        const int target = controller->currentIndex() < 250 ? controller->currentIndex() + 400 : controller->currentIndex() - 400;
        far.ms.push_back(untilFrame(window, [&] { controller->goToQuestion(target); }));
        QTest::qWait(250);
        if (controller->currentIndex() > 90)
            controller->goToQuestion(controller->currentIndex() % 50);
        QTest::qWait(250);
    }

    // The autosave entry of 500 answers, as written after an answer, against a write of one.
    AssignmentAnswers answers;
    for (int i = 1; i <= questionCount; ++i)
        answers[i] = QStringLiteral("Option 3 of question %1: the second train overtakes after a long and carefully worked distance").arg(i);
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    for (const auto &[id, option] : answers)
        entry[std::to_string(id)] = option.toStdString();
    const QString full = QString::fromStdString(entry.dump());
    Stats write500, write1, readMissing, readPresent;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        awaitTask(StorageService::write(QStringLiteral("autosave_bench"), full));
        write500.ms.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        awaitTask(StorageService::write(QStringLiteral("autosave_bench1"), QStringLiteral("{\"1\":\"A\"}")));
        write1.ms.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        awaitTask(StorageService::read(QStringLiteral("autosave_missing")));
        readMissing.ms.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        awaitTask(StorageService::read(QStringLiteral("autosave_bench")));
        readPresent.ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    awaitTask(StorageService::remove(QStringLiteral("autosave_bench")));
    awaitTask(StorageService::remove(QStringLiteral("autosave_bench1")));

    const double first = parse.median() + afterArrival.median();
    std::printf("attempt of %d questions, reply %.2f MB, %d runs\n", questionCount, body.size() / 1e6, runs);
    std::printf("decode of the reply (median)                 %8.2f ms\n", parse.median());
    std::printf("decoded -> first question drawn (median)      %8.2f ms\n", afterArrival.median());
    std::printf("  of which: autosave restore (median)         %8.2f ms\n", restored.median());
    std::printf("  of which: page shown and drawn (median)     %8.2f ms\n", afterArrival.median() - restored.median());
    std::printf("arrival -> first question (decode + drawn)    %8.2f ms   ratio to decode %.2f (budget 2.00)\n",
                first, first / parse.median());
    std::printf("static redraw            median %7.2f ms  worst %7.2f ms\n", redraw.median(), redraw.worst());
    std::printf("Next                     median %7.2f ms  worst %7.2f ms  (budget worst 33 ms)\n", next.median(), next.worst());
    std::printf("strip tap 400 away       median %7.2f ms  worst %7.2f ms  (budget worst 33 ms)\n", far.median(), far.worst());
    std::printf("autosave write, 500 answers (%.1f KB) median %7.2f ms  worst %7.2f ms\n", full.toUtf8().size() / 1024.0,
                write500.median(), write500.worst());
    std::printf("autosave write, 1 answer                median %7.2f ms  worst %7.2f ms\n", write1.median(), write1.worst());
    std::printf("autosave read, no entry                 median %7.2f ms  worst %7.2f ms\n", readMissing.median(), readMissing.worst());
    std::printf("autosave read, 500 answers              median %7.2f ms  worst %7.2f ms\n", readPresent.median(), readPresent.worst());
    return 0;
}
