// Every record decoder on arbitrary bytes: each must either build its record or throw DecodeError
// with our wording. Any other exception, crash or undefined behaviour is a finding.
#include "shared/models/Assignment.h"
#include "shared/models/AssignmentAttempt.h"
#include "shared/models/AssignmentProgressEntry.h"
#include "shared/models/AssignmentResult.h"
#include "shared/models/ConceptAnalytic.h"
#include "core/json/DepthLimitedBuilder.h"
#include "core/json/JsonObjectReader.h"
#include "shared/models/LoginResponse.h"
#include "shared/models/PracticeClassInfo.h"
#include "shared/models/PracticeExam.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shared/models/PracticeQuestion.h"
#include "shared/models/PracticeQuestionResult.h"
#include "shared/models/PracticeResultDetail.h"
#include "shared/models/PracticeStartResponse.h"
#include "shared/models/PracticeSubmitResponse.h"
#include "shared/models/Question.h"
#include "core/json/ReplyParser.h"
#include "core/json/SaxBridge.h"
#include "shared/models/StudentOwnQuestionResult.h"
#include "core/json/StreamedList.h"
#include "shared/models/StudentOwnResult.h"
#include "support/SameJson.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {
using Json = nlohmann::ordered_json;

template<class Fn>
void expectRecordOrDecodeError(Fn decode)
{
    try {
        decode();
    } catch (const DecodeError &error) {
        if (!std::string_view(error.what()).starts_with("Unexpected reply from the server: "))
            std::abort();
    }
}

// Decoding is a pure function of the JSON: twice gives equal records.
template<class T>
void decodeRecord(const Json &json)
{
    expectRecordOrDecodeError([&] {
        const T first = T::fromJson(json);
        if (!(first == T::fromJson(json)))
            std::abort();
    });
}

template<class T>
void decodeList(const Json &json, std::string_view key)
{
    expectRecordOrDecodeError([&] { JsonObjectReader(json).records<T>(key); });
}

// The streamed list path must agree with the document path: same records or the same error text.
template<class T>
void streamedMatchesDocument(std::string_view body, std::string_view key)
{
    std::optional<QList<T>> document, streamed;
    std::string documentError, streamError;
    try {
        const Json reply = parseReply(body);
        document = JsonObjectReader(reply).records<T>(key);
    } catch (const DecodeError &error) {
        documentError = error.what();
    }
    try {
        streamed = decodeListBody<T>(body, key);
    } catch (const DecodeError &error) {
        streamError = error.what();
    }
    if (documentError != streamError || document != streamed)
        std::abort();
}

// Texts nlohmann accepts that we refuse on purpose: a NUL byte (nlohmann stops reading there), a
// zero written with an exponent past a double's range, an integer part of 309 digits or more.
// Looked for anywhere in the text, strings included.
bool refusedOnPurpose(std::string_view body)
{
    static const std::regex extremeNumber(R"(0(\.0*)?[eE]\+?[0-9]{3}|[0-9]{309})");
    return body.find('\0') != std::string_view::npos
        || std::regex_search(body.begin(), body.end(), extremeNumber);
}

// Reply bodies are tokenised by RapidJSON: it must agree with nlohmann's own strict parser on
// what is JSON and on the document, number kinds and key order included.
void tokeniserMatchesNlohmann(std::string_view body)
{
    Json reference, ours;
    DepthLimitedBuilder referenceBuilder(reference), ourBuilder(ours);
    const bool referenceAccepts = Json::sax_parse(body, &referenceBuilder);
    const bool accepts = saxParse(body, ourBuilder);
    if (accepts) {
        // Never more lenient, and the same document.
        if (!referenceAccepts || !sameJson(ours, reference))
            std::abort();
    } else if ((referenceAccepts || ourBuilder.tooDeep() != referenceBuilder.tooDeep()) && !refusedOnPurpose(body)) {
        std::abort();
    }
}

// What views read: the conversions behind the QML properties.
void readForViews(const Json &json)
{
    expectRecordOrDecodeError([&] {
        const auto result = PracticeSubmitResponse::fromJson(json);
        for (int i = 0; i < result.conceptWisePerformance().count(); ++i)
            (void)result.conceptWisePerformance().valueAt(i);
        for (const auto &question : result.questions()) {
            (void)question.isCorrectVariant();
            (void)question.optionUrlsOrEmpty().urlFor(question.correctAnswer());
        }
    });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    tokeniserMatchesNlohmann(body);
    streamedMatchesDocument<PracticeHistoryItem>(body, "history");
    streamedMatchesDocument<PracticeExam>(body, "exams");
    streamedMatchesDocument<Assignment>(body, "assignments");

    Json json;
    try {
        json = parseReply(body);
    } catch (const DecodeError &) {
        return 0;
    }

    decodeRecord<Assignment>(json);
    decodeRecord<AssignmentAttempt>(json);
    decodeRecord<Question>(json);
    decodeRecord<AssignmentResult>(json);
    decodeRecord<PracticeExam>(json);
    decodeRecord<PracticeClassInfo>(json);
    decodeRecord<PracticeQuestion>(json);
    decodeRecord<PracticeStartResponse>(json);
    decodeRecord<PracticeSubmitResponse>(json);
    decodeRecord<PracticeQuestionResult>(json);
    decodeRecord<PracticeResultDetail>(json);
    decodeRecord<PracticeHistoryItem>(json);
    decodeRecord<AssignmentProgressEntry>(json);
    decodeRecord<ConceptAnalytic>(json);
    decodeRecord<StudentOwnResult>(json);
    decodeRecord<StudentOwnQuestionResult>(json);
    expectRecordOrDecodeError([&] { LoginResponse::fromJson(json); });

    // The lists the services unwrap from their replies.
    decodeList<Assignment>(json, "assignments");
    decodeList<AssignmentProgressEntry>(json, "progress");
    decodeList<ConceptAnalytic>(json, "concepts");
    decodeList<PracticeExam>(json, "exams");
    decodeList<PracticeHistoryItem>(json, "history");
    expectRecordOrDecodeError([&] { JsonObjectReader(json).requiredArray("mock_tests"); });

    readForViews(json);
    return 0;
}
