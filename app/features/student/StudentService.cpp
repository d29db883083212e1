/*
 * Makes the student requests for assignments, mock tests, progress, concept strength and results.
 * Most GETs go through getOrServiceError and are decoded with decodeBody or decodeRecordList under
 * the key named in each call. getMockTests and submitAssignment deal with failures their own way,
 * and the two notices (start, warn) never fail.
 */
#include "features/student/StudentService.h"

#include "core/config/ApiConfig.h"
#include "core/network/ApiClient.h"
#include "features/student/ServiceFailure.h"
#include "core/json/JsonObjectReader.h"

namespace {
// "/assignments/<id><tail>", the id as one path segment.
QString assignmentPath(const QString &id, const char *tail)
{
    return QStringLiteral("/assignments/") + ApiConfig::pathSegment(id) + QLatin1String(tail);
}

// Each answer becomes {"question_id", "selected_answer"} in answer order; answers {7:"B", 3:"A"}
// give responses [{7,"B"},{3,"A"}] alongside the assignment and student ids.
nlohmann::ordered_json submitBody(const AssignmentAnswers &answers, const QString &assignmentId,
                                  const QString &studentId)
{
    auto responses = nlohmann::ordered_json::array();
    for (const auto &[questionId, option] : answers) {
        nlohmann::ordered_json response = nlohmann::ordered_json::object();
        response["question_id"] = questionId;
        response["selected_answer"] = option.toStdString();
        responses.push_back(std::move(response));
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["assignment_id"] = assignmentId.toStdString();
    body["student_id"] = studentId.toStdString();
    body["responses"] = std::move(responses);
    return body;
}
} // namespace

QCoro::Task<QList<Assignment>> StudentService::getAssignments()
{
    const HttpReply reply = co_await getOrServiceError(QStringLiteral("/assignments/student"),
                                           QStringLiteral("Failed to load assignments"));
    co_return co_await decodeRecordList<Assignment>(reply, "assignments");
}

QCoro::Task<QList<nlohmann::ordered_json>> StudentService::getMockTests()
{
    // This uses get (parsed body) rather than getOrServiceError, so HTTP failures are not mapped
    // to ServiceError.
    const HttpReply reply = co_await ApiClient::client().get(QStringLiteral("/assignments/student/mock-tests"));
    // requiredArray throws when "mock_tests" is missing, giving the DecodeError the header
    // describes.
    const auto &tests = JsonObjectReader(reply.body).requiredArray("mock_tests");
    // Each element is copied into the list as sent, with no decoding into a model.
    co_return QList<nlohmann::ordered_json>(tests.begin(), tests.end());
}

QCoro::Task<AssignmentAttempt> StudentService::startAssignment(QString assignmentId)
{
    const QString path = ApiConfig::getAssignment(assignmentId);
    HttpReply reply = co_await getOrServiceError(path, QStringLiteral("Failed to start assignment"));
    co_return co_await decodeBody(reply, &AssignmentAttempt::fromJson);
}

QCoro::Task<> StudentService::notifyAttemptStarted(QString assignmentId)
{
    try {
        // The path is built inside the try, so any std::exception, from the path or the post, is
        // swallowed.
        const QString path = assignmentPath(assignmentId, "/start");
        co_await ApiClient::client().post(path);
    } catch (const std::exception &) {
        // Only a notice to the server: the attempt goes on either way.
    }
}

QCoro::Task<AssignmentResult> StudentService::submitAssignment(AssignmentAnswers answers, QString assignmentId,
                                                               QString studentId)
{
    try {
        // Building the body, posting and decoding all sit in the try, so a DecodeError also turns
        // into the fixed "Failed to submit assignment".
        nlohmann::ordered_json body = submitBody(answers, assignmentId, studentId);
        HttpReply reply = co_await ApiClient::client().post(QStringLiteral("/assignments/submit"), std::move(body));
        co_return co_await decodeParsed(std::move(reply), &AssignmentResult::fromJson);
    } catch (const std::exception &) {
        // The attempt screen keeps the answers and offers to submit again; the server's own
        // text is not shown here.
        throw ServiceError(QStringLiteral("Failed to submit assignment"));
    }
}

QCoro::Task<int> StudentService::reportWarning(QString assignmentId)
{
    try {
        const QString path = assignmentPath(assignmentId, "/warn");
        const HttpReply reply = co_await ApiClient::client().post(path);
        // A reply without "warning_count" counts as 0.
        co_return JsonObjectReader(reply.body).integer("warning_count", 0);
    } catch (const std::exception &) {
        // A failure also gives 0, which the caller cannot tell apart from a count of zero sent by
        // the server.
        co_return 0;
    }
}

QCoro::Task<QList<AssignmentProgressEntry>> StudentService::getProgress()
{
    const HttpReply reply = co_await getOrServiceError(QStringLiteral("/assignments/student/progress"),
                                           QStringLiteral("Failed to load progress"));
    // The rows are read under "progress"; when it is missing or null the list is empty.
    co_return co_await decodeRecordList<AssignmentProgressEntry>(reply, "progress");
}

QCoro::Task<QList<ConceptAnalytic>> StudentService::getConceptStrength()
{
    const HttpReply reply = co_await getOrServiceError(QStringLiteral("/assignments/student/concept-strength"),
                                           QStringLiteral("Failed to load concept strength"));
    // The key here is "concepts", not the name of the call.
    co_return co_await decodeRecordList<ConceptAnalytic>(reply, "concepts");
}

QCoro::Task<StudentOwnResult> StudentService::getOwnResult(QString assignmentId)
{
    const QString path = ApiConfig::studentOwnResult(assignmentId);
    // The result id is placed in the path by ApiConfig::studentOwnResult, and the body is decoded
    // in a single step.
    HttpReply reply = co_await getOrServiceError(path, QStringLiteral("Failed to load result"));
    co_return co_await decodeBody(reply, &StudentOwnResult::fromJson);
}
