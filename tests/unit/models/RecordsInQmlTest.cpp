/*
 * Decodes records from JSON, hands them to a QML engine as variants and checks what script
 * expressions read from them: list lengths, nested records, options, option picture lookups, and
 * optional fields that read as undefined when absent. The eval helper binds a record to a global
 * name on the one shared engine before each evaluation, so a later binding under the same name
 * replaces the earlier one. The last test reads the questions property through the meta-object and
 * compares data pointers to show that the list is shared rather than copied.
 */
#include "DecodeTestHelpers.h"

#include "shared/models/Assignment.h"
#include "shared/models/AssignmentAttempt.h"
#include "shared/models/AssignmentResult.h"
#include "shared/models/ConceptAnalytic.h"

#include <QMetaProperty>
#include <QQmlEngine>
#include <QTest>

// Views read records as gadgets: check what a QML expression actually sees.
class RecordsInQmlTest : public QObject
{
    Q_OBJECT

    QQmlEngine engine;

    // Sets the record as a property of the engine's global object, then evaluates the expression
    // against it. A script exception comes back as an error value rather than being thrown, and
    // callers check for it.
    QJSValue eval(const char *name, const QVariant &record, const QString &expression)
    {
        engine.globalObject().setProperty(name, engine.toScriptValue(record));
        return engine.evaluate(expression);
    }

private slots:
    void expressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");

        QTest::newRow("list length") << "attempt.questions.length" << "2";
        QTest::newRow("record in list") << "attempt.questions[1].questionText" << "Second";
        // The options keep their JSON order, so "B|A" shows that nothing sorts them.
        QTest::newRow("options") << "attempt.questions[0].options.join('|')" << "B|A";
        QTest::newRow("option picture") << "attempt.questions[0].optionUrls.urlFor('A')" << "img/a.png";
        QTest::newRow("no option pictures") << "attempt.questions[1].optionUrls.count" << "0";
        // Strict comparison with undefined tells an absent optional apart from null or an empty
        // string.
        QTest::newRow("absent optional") << "attempt.questions[1].figureUrl === undefined" << "true";
        QTest::newRow("present optional") << "attempt.questions[0].figureUrl" << "img/f.png";
    }

    void expressions()
    {
        QFETCH(QString, expression);
        const AssignmentAttempt attempt = AssignmentAttempt::fromJson(json(R"({"assignment_id":"a1","questions":[
            {"question_id":1,"question":"First","options":["B","A"],"figure_url":"img/f.png",
             "option_urls":{"A":"img/a.png"}},
            {"question_id":2,"question":"Second","options":[]}]})"));
        const QJSValue value = eval("attempt", QVariant::fromValue(attempt), expression);
        // On a script error the error text becomes the failure message, so a bad expression is
        // reported instead of being compared as a string.
        QVERIFY2(!value.isError(), qPrintable(value.toString()));
        QTEST(value.toString(), "expected");
    }

    void otherRecords()
    {
        const auto assignment = Assignment::fromJson(json(R"({"assignment_type":"mock_paper","score_percentage":85})"));
        QCOMPARE(eval("a", QVariant::fromValue(assignment), "a.isMockPaper && a.scorePercentage === 85 && a.subject === undefined")
                     .toBool(),
                 true);
        // The concepts keep their JSON order, Optics then Atoms, so valueAt(1) is Atoms and its
        // correct count is 3.
        const auto result = AssignmentResult::fromJson(
            json(R"({"concept_wise_performance":{"Optics":{"correct":1,"total":2},"Atoms":{"correct":3,"total":3}}})"));
        QCOMPARE(eval("r", QVariant::fromValue(result),
                      "r.conceptWisePerformance.concepts.join(',') + ':' + r.conceptWisePerformance.valueAt(1).correct")
                     .toString(),
                 "Optics,Atoms:3");
        const auto analytic = ConceptAnalytic::fromJson(json(R"({"concept":"Friction"})"));
        QCOMPARE(eval("c", QVariant::fromValue(analytic), "c.concept").toString(), "Friction");
    }

    // Reading a list property hands out the record's own list, not a copy of it.
    void listPropertyIsShared()
    {
        const AssignmentAttempt attempt = AssignmentAttempt::fromJson(
            json(R"({"assignment_id":"a1","questions":[{"question_id":1,"question":"q","options":[]}]})"));
        const QMetaObject &meta = AssignmentAttempt::staticMetaObject;
        const QMetaProperty property = meta.property(meta.indexOfProperty("questions"));
        // readOnGadget returns a QVariant. Comparing the constData of both lists checks that they
        // point at the same storage.
        const auto read = property.readOnGadget(&attempt).value<QList<Question>>();
        QCOMPARE(read.constData(), attempt.questions().constData());
    }
};

QTEST_GUILESS_MAIN(RecordsInQmlTest)
#include "RecordsInQmlTest.moc"
