/*
 * Feeds each text in a table to nlohmann's SAX parser and to saxParse, each building through its
 * own DepthLimitedBuilder. It checks that the two accept or reject alike, agree on whether nesting
 * went too deep, and build equal documents. Rows made with stricter record the cases where
 * saxParse rejects a text that nlohmann accepts. The texts test checks decoded escapes, an
 * embedded NUL and a repeated key in the built document. everyLength sweeps string lengths across
 * block boundaries, closed and unterminated.
 */
#include "support/SameJson.h"

#include "core/json/DepthLimitedBuilder.h"
#include "core/json/SaxBridge.h"

#include <QTest>

// Reply bodies are read with a faster tokeniser than nlohmann's; it must accept what nlohmann's
// strict parser accepts, except for two kinds of text no service sends (a NUL byte, a zero with an
// exponent past a double's range), and give the same document, number kinds included.
class ReplyTextTest : public QObject
{
    Q_OBJECT

    using Json = nlohmann::ordered_json;

private slots:
    void sameAsNlohmann_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        // Kept apart from accepted so that a row can record where nlohmann's answer differs. The
        // reference is checked against it first, so a change in nlohmann shows up as its own
        // failure.
        QTest::addColumn<bool>("nlohmannAccepts");

        // Most rows expect both parsers to agree, so the same flag fills both columns.
        const auto row = [](const char *name, const QByteArray &text, bool accepted) {
            QTest::newRow(name) << text << accepted << accepted;
        };
        // Where we are stricter than nlohmann.
        const auto stricter = [](const char *name, const QByteArray &text) {
            QTest::newRow(name) << text << false << true;
        };
        row("object", R"({"a":[1,-2,3.5,"x",true,false,null],"b":{}})", true);
        row("surrounding white space", " \t\r\n{ \"a\" : 1 }\n ", true);
        row("scalar root", "42", true);
        row("empty", "", false);
        row("only white space", "  \n", false);
        row("byte order mark", "\xEF\xBB\xBF{\"a\":1}", true);
        row("broken byte order mark", "\xEF\xBB{\"a\":1}", false);
        row("two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", false);
        row("trailing comma", "[1,2,]", false);
        row("second value", "{} {}", false);
        row("comment", "{} // done", false);
        row("single quotes", "{'a':1}", false);
        row("NaN", "[NaN]", false);
        row("leading zero", "[01]", false);
        row("plus sign", "[+1]", false);
        row("bare fraction", "[.5]", false);
        row("dot without digits", "[1.]", false);
        row("exponent without digits", "[1e]", false);
        // Number kinds: what decides "integer" versus "number" in the records.
        row("10.0 stays a fraction", "[10.0, 1e2, 1E+2, 2.5e-3]", true);
        row("minus zero", "[-0, -0.0, 0]", true);
        // One past the unsigned or the signed range is still accepted, and both parsers must give
        // it the same number kind.
        row("largest unsigned", "[18446744073709551615]", true);
        row("past unsigned", "[18446744073709551616]", true);
        row("smallest signed", "[-9223372036854775808]", true);
        row("below signed", "[-9223372036854775809]", true);
        row("long digit string", "[123456789012345678901234567890.123456789e-5]", true);
        row("rounding boundary", "[2.2250738585072011e-308, 9007199254740993, 0.1]", true);
        // Both parsers reject a literal whose value overflows a double, while values that
        // underflow are accepted.
        row("exponent overflow", "[1e400]", false);
        row("exponent underflow", "[1e-400, -1e-400, 0.00001e-320]", true);
        row("smallest subnormal", "[2.4703282292062328e-324, 4.9e-324, -2.4703282292062327e-324]", true);
        row("largest double", "[1.7976931348623157e308, -1.7976931348623157e+308]", true);
        row("largest double in full", "[17976931348623157" + QByteArray(292, '0') + "]", true);
        row("just past the largest double", "[1.7976931348623159e308]", false);
        row("past the largest, small exponent", "[9e308]", false);
        // Only saxParse rejects here: the exponent is out of range even though the value is zero.
        stricter("zero with a large exponent", "[0e400]");
        stricter("zero fraction with a large exponent", "[0.0e999]");
        // The ten zeros of the fraction bring the value back into range, so the exponent alone
        // must not decide overflow.
        row("large exponent offset by the fraction", "[0.0000000001e310]", true);
        row("huge negative exponent", "[1e-99999999999999999999]", true);
        // Strings.
        row("escapes", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u20AC\"]", true); // not a raw string: moc misreads that one
        row("surrogate pair", R"(["\uD83D\uDE00"])", true);
        row("escaped NUL", R"(["a\u0000b"])", true);
        row("lone high surrogate", R"(["\uD800"])", false);
        row("high surrogate then text", R"(["\uD800x"])", false);
        row("two high surrogates", R"(["\uD800\uD800"])", false);
        row("lone low surrogate", R"(["\uDC00"])", false);
        row("lone low surrogate in a key", R"({"\uDFFF":1})", false);
        row("low then high surrogate", R"(["\uDC00\uD800"])", false);
        row("bad escape", R"(["\x41"])", false);
        row("short unicode escape", R"(["\u12"])", false);
        row("raw tab in a string", "[\"a\tb\"]", false);
        row("raw newline in a string", "[\"a\nb\"]", false);
        // Past the first 16 bytes, where a block-wise scan would look.
        row("raw 0x1C in a long string", "[\"0123456789abcdefghijklmnopqrstuvwxyz\x1c\"]", false);
        // A key goes through the same control-byte check as a string value, and is tested on its
        // own.
        row("raw 0x1F in a long key", "{\"0123456789abcdefghijklmnopqrstuvwxyz\x1f\":1}", false);
        row("NUL in a string", QByteArray("[\"a\0b\"]", 7), false);
        stricter("NUL after the value", QByteArray("{}\0{}", 5)); // nlohmann stops reading at a NUL
        stricter("NUL after a number", QByteArray("1\0", 2));
        row("unterminated string", "[\"abc", false);
        row("UTF-8 text", "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]", true);
        row("overlong encoding", "[\"\xC0\xAF\"]", false);
        row("encoded surrogate", "[\"\xED\xA0\x80\"]", false);
        row("past U+10FFFF", "[\"\xF4\x90\x80\x80\"]", false);
        row("cut-off sequence", "[\"\xE2\x82\"]", false);
        row("cut-off sequence at the end", "[\"\xF0", false);
        row("lead byte at the end", "{\"a\xE4", false);
        row("stray continuation byte", "[\"\x80\"]", false);
        row("non-ASCII outside a string", "[1]\xC3\xA9", false);
        // Repeated keys: the later value wins, in the first one's place.
        row("repeated key", R"({"a":1,"b":2,"a":3})", true);
        // 64 levels is the deepest nesting accepted and one more is rejected. Both builders must
        // agree on tooDeep.
        row("64 levels", QByteArray(64, '[') + QByteArray(64, ']'), true);
        row("65 levels", QByteArray(65, '[') + QByteArray(65, ']'), false);
        // These two rows fix the order of checks: whichever fault comes first in the text, both
        // parsers must report the same tooDeep state.
        row("too deep before a bad byte", QByteArray(70, '[') + "\xFF", false);
        row("bad byte before too deep", "[\"\xFF\"," + QByteArray(70, '['), false);
    }

    void sameAsNlohmann()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QFETCH(bool, nlohmannAccepts);
        // A QByteArray may hold NUL bytes, so the view is given the size explicitly rather than
        // stopping at the first NUL.
        const std::string_view view(text.constData(), std::size_t(text.size()));

        Json reference, ours;
        DepthLimitedBuilder referenceBuilder(reference), ourBuilder(ours);
        const bool referenceAccepts = Json::sax_parse(view, &referenceBuilder);
        QCOMPARE(referenceAccepts, nlohmannAccepts);
        QCOMPARE(saxParse(view, ourBuilder), accepted);
        // Checked on rejection too, so a depth failure cannot pass as a plain syntax error.
        QCOMPARE(ourBuilder.tooDeep(), referenceBuilder.tooDeep());
        if (accepted)
            QVERIFY2(sameJson(ours, reference), ours.dump().c_str());
    }

    void texts()
    {
        Json doc;
        DepthLimitedBuilder builder(doc);
        // The surrogate pair must be joined into one character. The repeated key a keeps its first
        // position but takes the later value 3, as the dump shows.
        QVERIFY(saxParse(R"({"s":"\uD83D\uDE00 \u00e9","k":"a\u0000b","a":1,"b":2,"a":3})", builder));
        QCOMPARE(doc["s"].get<std::string>(), "\xF0\x9F\x98\x80 \xC3\xA9");
        // Building the expected string with an explicit length of 3 keeps the NUL and the b after
        // it.
        QCOMPARE(doc["k"].get<std::string>(), std::string("a\0b", 3));
        QCOMPARE(doc.dump(), R"({"s":"😀 é","k":"a\u0000b","a":3,"b":2})");
    }

    // The block-wise string scan must stop at the text's end wherever that falls in a block.
    void everyLength()
    {
        // Lengths 0 to 79 put the end of the string at every offset within several 16-byte blocks.
        for (int length = 0; length < 80; ++length) {
            const std::string value(std::size_t(length), 'x');
            // Three shapes: a closed string, the same string in an array followed by spaces, and
            // an unterminated one. nlohmann's accept decides which of them are valid.
            for (const std::string &text : {"\"" + value + "\"", "[\"" + value + "\"]   ", "\"" + value}) {
                Json doc;
                DepthLimitedBuilder builder(doc);
                const bool accepted = Json::accept(text);
                QCOMPARE(saxParse(text, builder), accepted);
                if (accepted)
                    QVERIFY(sameJson(doc, Json::parse(text)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(ReplyTextTest)
#include "ReplyTextTest.moc"
