/*
 * Makes the practice-screen requests. Each GET is fetched unparsed through getOrServiceError and
 * decoded with decodeBody or decodeRecordList. The submit POST comes back already parsed, so
 * decodeParsed builds its result. HTTP failures become ServiceError with the server's detail or
 * the call's own text. A 429 on start becomes PracticeLimitError, and a failed warning is
 * swallowed.
 */
#include "features/student/PracticeService.h"

#include "core/config/ApiConfig.h"
#include "core/network/ApiClient.h"
#include "features/student/PracticeLimitError.h"
#include "features/student/ServiceFailure.h"
#include "core/json/JsonObjectReader.h"

namespace {
// Builds {"attempt_id": id, "answers": {mcqId: option}} with the keys in answer order: answering
// m2 then m1 gives "answers":{"m2":…,"m1":…}.
nlohmann::ordered_json submitBody(const PracticeAnswers &answers, const QString &attemptId)
{
    nlohmann::ordered_json chosen = nlohmann::ordered_json::object();
    for (const auto &[mcqId, option] : answers)
        chosen[mcqId.toStdString()] = option.toStdString();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["attempt_id"] = attemptId.toStdString();
    body["answers"] = std::move(chosen);
    return body;
}
} // namespace

QCoro::Task<QList<PracticeExam>> PracticeService::getExams()
{
    const HttpReply reply = co_await getOrServiceError(QStringLiteral("/practice/exams"), QStringLiteral("Failed to load exams"));
    co_return co_await decodeRecordList<PracticeExam>(reply, "exams");
}

QCoro::Task<PracticeStartResponse> PracticeService::startPractice(QString examType, int classNum, int count)
{
    const QString path = ApiConfig::practiceStart(examType, classNum, count);
    HttpReply reply;
    try {
        // getRaw is called directly, not through getOrServiceError, because a 429 must be singled
        // out before the generic mapping.
        reply = co_await ApiClient::client().getRaw(path);
    } catch (const HttpFailure &failure) {
        // A 429 means the daily limit: the server's detail, or the fixed text when it has none,
        // becomes PracticeLimitError.
        if (failure.status() == 429)
            throw PracticeLimitError(
                ErrorText::serverDetail(failure).value_or(QStringLiteral("Daily practice limit reached. Come back tomorrow!")));
        // Every other status gets the usual ServiceError.
        throw serviceErrorFor(failure, QStringLiteral("Failed to start practice"));
    }
    co_return co_await decodeBody(reply, &PracticeStartResponse::fromJson);
}

QCoro::Task<PracticeSubmitResponse> PracticeService::submitPractice(PracticeAnswers answers, QString attemptId)
{
    HttpReply reply;
    nlohmann::ordered_json body = submitBody(answers, attemptId);
    try {
        reply = co_await ApiClient::client().post(QStringLiteral("/practice/submit"), std::move(body));
    } catch (const HttpFailure &failure) {
        throw serviceErrorFor(failure, QStringLiteral("Failed to submit practice"));
    }
    // The client parses a POST reply itself, so the records are built from reply.body instead of
    // the raw text.
    co_return co_await decodeParsed(std::move(reply), &PracticeSubmitResponse::fromJson);
}

QCoro::Task<QList<PracticeHistoryItem>> PracticeService::getHistory()
{
    HttpReply reply = co_await getOrServiceError(QStringLiteral("/practice/history"), QStringLiteral("Failed to load history"));
    co_return co_await decodeRecordList<PracticeHistoryItem>(reply, "history");
}

QCoro::Task<PracticeResultDetail> PracticeService::getResult(QString attemptId)
{
    // The id is encoded as a single path segment, so a "/" inside it cannot add a level to the
    // path.
    const QString path = QStringLiteral("/practice/result/") + ApiConfig::pathSegment(attemptId);
    HttpReply reply = co_await getOrServiceError(path, QStringLiteral("Failed to load result"));
    co_return co_await decodeBody(reply, &PracticeResultDetail::fromJson);
}

QCoro::Task<> PracticeService::warnPractice(QString attemptId)
{
    try {
        // The path is built inside the try, so any std::exception, from building or posting, is
        // swallowed; exceptions of other types still propagate.
        const QString path = QStringLiteral("/practice/") + ApiConfig::pathSegment(attemptId) + QStringLiteral("/warn");
        co_await ApiClient::client().post(path);
    } catch (const std::exception &) {
        // Only a notice to the server: the session goes on either way.
    }
}
