/*
 * Helpers for one attempt of assignment A1 against the fake server. scriptServer installs default
 * replies for the four endpoints and clears the request log. The counting helpers read that log.
 * open rebuilds the navigator with the dashboard under the attempt route, and builds a controller
 * bound to that route. The controller is then started the way its page would start it.
 * waitForPhase lets tests wait until the controller reaches a phase.
 */
#pragma once
#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "features/Screens.h"
#include "features/student/attempt/AttemptAssignmentController.h"
#include "shared/models/AssignmentResult.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"

#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

// An attempt of assignment "A1" for student "s-7" against the fake server.
namespace AttemptFixture {

inline const QString assignmentId = QStringLiteral("A1");
inline const QString studentId = QStringLiteral("s-7");
// Tests read and write this key directly through StorageService to seed or inspect the saved
// answers.
inline const QString autosaveKey = QStringLiteral("autosave_A1");

// An attempt reply with questions of ids firstId, firstId+1, ... and options "A".."D".
inline QByteArray attemptJson(int questions, int durationMinutes, int firstId = 1)
{
    // ordered_json keeps insertion order, so attemptJson(2, 5) lists question ids 1 and 2 and a
    // 5-minute limit, which the controller shows as 300 seconds.
    nlohmann::ordered_json json;
    json["assignment_id"] = "A1";
    json["duration_minutes"] = durationMinutes;
    json["questions"] = nlohmann::ordered_json::array();
    for (int i = 0; i < questions; ++i) {
        json["questions"].push_back({{"question_id", firstId + i},
                                     {"question", "Question text " + std::to_string(firstId + i)},
                                     {"options", {"A", "B", "C", "D"}}});
    }
    return QByteArray::fromStdString(json.dump());
}

inline QByteArray resultJson()
{
    // The 7 correct answers here are what the result route's AssignmentResult is checked against.
    return R"({"total_questions":10,"correct":7,"score_percentage":70.0,"concept_wise_performance":{}})";
}

inline void scriptServer(TestSupport::FakeHttpsServer &server, int questions = 10, int minutes = 30)
{
    using TestSupport::ScriptedReply;
    server.setRoutes({
        {"GET", "/assignments/A1/student", ScriptedReply::json(200, attemptJson(questions, minutes))},
        {"POST", "/assignments/A1/start", ScriptedReply::json(200, "{}")},
        {"POST", "/assignments/A1/warn", ScriptedReply::json(200, R"({"warning_count":1})")},
        {"POST", "/assignments/submit", ScriptedReply::json(200, resultJson())},
    });
    // Cleared after the routes are set, so counts and submissions see only what the test does
    // next.
    server.clearRequests();
}

inline int countRequests(const TestSupport::FakeHttpsServer &server, QByteArrayView method, QByteArrayView path)
{
    int count = 0;
    for (const auto &request : server.requests())
        count += request.method == method && request.pathWithoutQuery() == path;
    return count;
}

inline QList<TestSupport::RecordedRequest> submissions(const TestSupport::FakeHttpsServer &server)
{
    QList<TestSupport::RecordedRequest> found;
    for (const auto &request : server.requests())
        if (request.pathWithoutQuery() == "/assignments/submit")
            found << request;
    return found;
}

inline std::optional<QString> storedEntry()
{
    // Blocks until the read finishes; nullopt means no entry is stored.
    return TestSupport::awaitTask(StorageService::read(autosaveKey));
}

// The navigator holds the dashboard and, on top, the attempt; the controller serves that route
// and starts as its page would.
struct Screen
{
    std::unique_ptr<AttemptAssignmentController> controller;
    int routeId = 0;
};

inline Screen open(Navigator &navigator, QVariantMap extra = {})
{
    // Leaves the dashboard as the only route, so one back step from the attempt returns there.
    navigator.clearAndShow(Screens::studentDashboard);
    QVariantMap arguments{{QStringLiteral("assignmentId"), assignmentId}, {QStringLiteral("studentId"), studentId}};
    // insert replaces, so keys in extra override the default assignmentId and studentId.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        arguments.insert(it.key(), it.value());
    navigator.open(Screens::attemptAssignment, arguments);
    Screen screen;
    screen.routeId = navigator.currentRouteId();
    screen.controller = std::make_unique<AttemptAssignmentController>();
    screen.controller->setRouteId(screen.routeId);
    // The window has the focus when the attempt opens.
    screen.controller->applicationStateChanged(Qt::ApplicationActive);
    // Starts loading; the phase is Loading straight after this call.
    screen.controller->componentComplete();
    return screen;
}

inline bool waitForPhase(AttemptAssignmentController &controller, AttemptAssignmentController::Phase phase,
                         int timeoutMs = 8000)
{
    // Keeps processing events while polling; false once timeoutMs passes without reaching the
    // phase.
    return QTest::qWaitFor([&] { return controller.phase() == phase; }, timeoutMs);
}

} // namespace AttemptFixture
