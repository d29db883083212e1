/*
 * Maps each failure type the app throws to the text ErrorText produces: ServiceError,
 * PracticeLimitError, DecodeError, StoreError, every HttpFailure kind, and a non-exception value.
 * Each case compares the raw textForm with the forScreen text. A second table builds HttpFailure
 * replies from a status and a body. It checks how serverDetail and failureMessage read the body's
 * "detail" and "message" fields.
 */
#include "core/json/DecodeError.h"
#include "core/network/ErrorText.h"
#include "core/network/HttpFailure.h"
#include "core/network/ServiceError.h"
#include "core/storage/StoreError.h"
#include "features/student/PracticeLimitError.h"

#include <QTest>

// Registers std::exception_ptr so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
// The body is parsed with exceptions off, so a non-JSON body such as "Bad gateway" yields a
// discarded value and leaves reply.json unset. The raw text is always kept, and "status N" becomes
// the failure's own message.
HttpFailure replied(int status, const char *body)
{
    HttpFailure::Reply reply;
    reply.status = status;
    reply.text = QString::fromUtf8(body);
    auto json = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!json.is_discarded())
        reply.json = std::move(json);
    return HttpFailure(HttpFailure::Kind::BadResponse, QStringLiteral("status %1").arg(status), reply);
}
} // namespace

// Every failure type's way to the text a screen shows, through the one module.
class ErrorTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenText_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("textForm");
        QTest::addColumn<QString>("shown");
        // The text form of a ServiceError carries an "Exception: " prefix, which the screen form
        // strips.
        QTest::newRow("service error")
            << std::make_exception_ptr(ServiceError(QStringLiteral("Failed to load assignments")))
            << "Exception: Failed to load assignments" << "Failed to load assignments";
        // The message already holds the prefix, so the text form has it twice and the screen form
        // must strip both.
        QTest::newRow("service error holding a nested marker")
            << std::make_exception_ptr(ServiceError(QStringLiteral("Exception: No questions found for this assignment")))
            << "Exception: Exception: No questions found for this assignment"
            << "No questions found for this assignment";
        // A practice-limit failure has no prefix and reads the same in both forms.
        QTest::newRow("daily practice limit")
            << std::make_exception_ptr(PracticeLimitError(QStringLiteral("Daily limit of 5 reached")))
            << "Daily limit of 5 reached" << "Daily limit of 5 reached";
        // DecodeError and StoreError are compared with their own message() and what(). This pins
        // that ErrorText passes them through unchanged, not their wording.
        const DecodeError decode("\"questions\"", "a list", "text");
        QTest::newRow("decode error") << std::make_exception_ptr(decode) << decode.message() << decode.message();
        const StoreError store(QStringLiteral("read"), QStringLiteral("auth_token"), QStringLiteral("locked"));
        QTest::newRow("store error") << std::make_exception_ptr(store) << QString::fromUtf8(store.what())
                                     << QString::fromUtf8(store.what());
        // For every HttpFailure kind, both forms are kindName plus ": " plus the failure's
        // message.
        for (auto kind : {HttpFailure::Kind::ConnectionTimeout, HttpFailure::Kind::ReceiveTimeout,
                          HttpFailure::Kind::BadResponse, HttpFailure::Kind::Cancel,
                          HttpFailure::Kind::ConnectionError, HttpFailure::Kind::Unknown}) {
            const HttpFailure failure(kind, QStringLiteral("Host unreachable"));
            const QString text = HttpFailure::kindName(kind) + QStringLiteral(": Host unreachable");
            QTest::addRow("http %s", qPrintable(HttpFailure::kindName(kind)))
                << std::make_exception_ptr(failure) << text << text;
        }
        // A thrown int is not an exception type, so both forms fall back to the generic text.
        QTest::newRow("not an exception") << std::make_exception_ptr(42) << "Something went wrong"
                                          << "Something went wrong";
    }
    void screenText()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, textForm);
        QFETCH(QString, shown);
        QCOMPARE(ErrorText::textForm(failure), textForm);
        QCOMPARE(ErrorText::forScreen(failure), shown);
    }

    void serverDetail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("detail"); // null: none
        QTest::addColumn<QString>("message");
        // A string detail is returned as is and also becomes the failure message.
        QTest::newRow("detail text") << 400 << R"({"detail":"Incorrect email or password"})"
                                     << "Incorrect email or password" << "Incorrect email or password";
        // A non-string detail comes back as compact JSON text.
        QTest::newRow("detail not text") << 422 << R"({"detail":[{"loc":"body"}]})" << R"([{"loc":"body"}])"
                                         << R"([{"loc":"body"}])";
        // A null detail counts as absent, so failureMessage falls back to the "message" field.
        QTest::newRow("detail null, message") << 500 << R"({"detail":null,"message":"Server down"})" << QString()
                                              << "Server down";
        // A non-JSON body leaves no detail. failureMessage then falls back to the kind name and
        // the failure's message, here "badResponse: status 502".
        QTest::newRow("no object") << 502 << "Bad gateway" << QString() << "badResponse: status 502";
        // A JSON array is not an object, so no detail is found even though the array holds the
        // word "detail".
        QTest::newRow("array body") << 400 << R"(["detail"])" << QString() << "badResponse: status 400";
    }
    void serverDetail()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, detail);
        QFETCH(QString, message);
        const HttpFailure failure = replied(status, body.toUtf8().constData());
        const auto found = ErrorText::serverDetail(failure);
        // The expected value uses null, not empty, to mean no detail should be found.
        QCOMPARE(found.has_value(), !detail.isNull());
        if (found)
            QCOMPARE(*found, detail);
        QCOMPARE(ErrorText::failureMessage(failure), message);
    }
};

QTEST_GUILESS_MAIN(ErrorTextTest)
#include "ErrorTextTest.moc"
