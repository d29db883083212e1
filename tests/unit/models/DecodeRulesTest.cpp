/*
 * Checks the reading rules of JsonObjectReader and of parseReply directly, each on a one-key
 * object or a raw body. Every case wraps the call in decodeFailure, and an empty text means the
 * call succeeded. The expected failure texts follow one pattern: the key or part, what it should
 * be, and what kind of value it is, without quoting the value.
 */
#include "DecodeTestHelpers.h"

#include "core/json/JsonObjectReader.h"
#include "core/json/ReplyParser.h"

#include <QTest>

// The reading rules every record shares, checked once here on the reader itself.
class DecodeRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void integer_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        // found is the description of the wrong kind that must end the failure text.
        QTest::addColumn<QString>("found"); // empty: accepted

        QTest::newRow("whole") << QByteArray("10") << 10 << "";
        QTest::newRow("negative") << QByteArray("-3") << -3 << "";
        QTest::newRow("largest int") << QByteArray("2147483647") << 2147483647 << "";
        // null does not fail: integer returns the default given to it, 5 here.
        QTest::newRow("null takes the default") << QByteArray("null") << 5 << "";
        // 10.0 and 1e2 are refused for how they are written, not for their value, and both are
        // described as numbers with a decimal point.
        QTest::newRow("10.0") << QByteArray("10.0") << 0 << "a number with a decimal point";
        QTest::newRow("exponent form") << QByteArray("1e2") << 0 << "a number with a decimal point";
        QTest::newRow("digit string") << QByteArray("\"10\"") << 0 << "text";
        QTest::newRow("boolean") << QByteArray("true") << 0 << "true or false";
        QTest::newRow("list") << QByteArray("[1]") << 0 << "a list";
        // 2147483647 is accepted while 2147483648 fails, so a value must fit in int, not merely in
        // 64 bits.
        QTest::newRow("past int") << QByteArray("2147483648") << 0 << "a whole number too large to use";
        QTest::newRow("below int") << QByteArray("-2147483649") << 0 << "a whole number too large to use";
        QTest::newRow("past int64") << QByteArray("18446744073709551615") << 0 << "a whole number too large to use";
    }

    void integer()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        QFETCH(QString, found);
        const auto object = json("{\"n\":" + value + "}");
        // read starts at -1, so an accepted row that never assigned a value cannot match its
        // expected number.
        int read = -1;
        const QString failure = decodeFailure([&] { read = JsonObjectReader(object).integer("n", 5); });
        if (found.isEmpty()) {
            QCOMPARE(failure, QString());
            QCOMPARE(read, expected);
        } else {
            QCOMPARE(failure, "Unexpected reply from the server: \"n\" should be a whole number, but it is " + found + ".");
        }
    }

    void number_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("fails");

        QTest::newRow("whole") << QByteArray("85") << 85.0 << false;
        QTest::newRow("fraction") << QByteArray("85.5") << 85.5 << false;
        QTest::newRow("negative") << QByteArray("-0.25") << -0.25 << false;
        QTest::newRow("exponent") << QByteArray("1e2") << 100.0 << false;
        // number accepts any JSON number, even an unsigned value beyond int64, converting it to
        // double.
        QTest::newRow("large unsigned") << QByteArray("18446744073709551615") << 18446744073709551615.0 << false;
        QTest::newRow("digit string") << QByteArray("\"85\"") << 0.0 << true;
        QTest::newRow("boolean") << QByteArray("false") << 0.0 << true;
        QTest::newRow("object") << QByteArray("{}") << 0.0 << true;
    }

    void number()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, expected);
        QFETCH(bool, fails);
        const auto object = json("{\"n\":" + value + "}");
        double read = -1;
        const QString failure = decodeFailure([&] { read = JsonObjectReader(object).number("n"); });
        QCOMPARE(!failure.isEmpty(), fails);
        if (!fails)
            QCOMPARE(read, expected);
    }

    // The required readers fail on both null and missing and say which in the message. text falls
    // back to its default, and the optional readers return an empty optional.
    void missingAndNull()
    {
        const auto reply = json(R"({"a":null})");
        const JsonObjectReader reader(reply);
        // A null value is described as "empty (null)", while the absent key "b" is described as
        // "missing".
        QCOMPARE(decodeFailure([&] { reader.requiredText("a"); }),
                 "Unexpected reply from the server: \"a\" should be text, but it is empty (null).");
        QCOMPARE(decodeFailure([&] { reader.requiredInteger("b"); }),
                 "Unexpected reply from the server: \"b\" should be a whole number, but it is missing.");
        QCOMPARE(reader.text("a", "fallback"), "fallback");
        QVERIFY(!reader.optionalText("a"));
        QVERIFY(!reader.optionalNumber("b"));
    }

    // The error text is shown to students and may reach crash reports: it describes the kind of
    // value, never the value itself.
    void messageNeverQuotesTheValue()
    {
        const QString failure = decodeFailure([] {
            const auto reply = json(R"({"selected_answer":["my secret answer"]})");
            JsonObjectReader(reply).optionalText("selected_answer");
        });
        QVERIFY(!failure.isEmpty());
        QVERIFY2(!failure.contains("secret"), qPrintable(failure));
        const QString urls = decodeFailure([] {
            const auto reply = json(R"({"option_urls":{"private option":7}})");
            // The second argument describes each map value. The message uses it in place of the
            // map's key, so "private option" never reaches the text.
            JsonObjectReader(reply).textMap("option_urls", "a picture address");
        });
        QCOMPARE(urls, "Unexpected reply from the server: a picture address in \"option_urls\" should be text, but it "
                       "is a whole number.");
    }

    void bodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty") << QByteArray() << "Unexpected reply from the server: the reply should be JSON, but it is empty.";
        QTest::newRow("markup") << QByteArray("<html>502</html>")
                                << "Unexpected reply from the server: the reply should be JSON, but it is something else.";
        QTest::newRow("cut short") << QByteArray("{\"history\":[{\"attempt_id\":\"h")
                                   << "Unexpected reply from the server: the reply should be JSON, but it is something else.";
        QTest::newRow("object") << QByteArray(R"({"a":1})") << "";
        // Deep nesting would make copies and comparisons recurse without bound.
        QTest::newRow("64 levels") << QByteArray(64, '[') + QByteArray(64, ']') << "";
        QTest::newRow("65 levels") << QByteArray(65, '[') + QByteArray(65, ']')
                                   << "Unexpected reply from the server: the reply should be nested at most 64 levels "
                                      "deep, but it is nested deeper.";
        // 100000 opening brackets with no closing ones report the depth limit rather than
        // malformed JSON, so the depth check fires before the missing end of the body is found.
        QTest::newRow("deep, then broken") << QByteArray(100000, '[')
                                           << "Unexpected reply from the server: the reply should be nested at most 64 "
                                              "levels deep, but it is nested deeper.";
    }

    void bodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // The QByteArray is passed as a string_view with an explicit size, so no terminator is
        // needed and the empty body has size 0.
        QCOMPARE(decodeFailure([&] { parseReply(std::string_view(body.constData(), std::size_t(body.size()))); }),
                 message);
    }
};

QTEST_GUILESS_MAIN(DecodeRulesTest)
#include "DecodeRulesTest.moc"
