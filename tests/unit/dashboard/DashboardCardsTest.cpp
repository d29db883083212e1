#include "core/theme/AppTheme.h"
#include "features/student/assignments/AssignmentCardModel.h"
#include "features/student/assignments/AssignmentsTabController.h"
#include "features/student/assignments/MockTestCardModel.h"
#include "features/student/resultdetail/OwnResultView.h"

#include <QTest>
#include <QTimeZone>

using Json = nlohmann::ordered_json;

// The rules of the dashboard's cards and of the own result, without drawing.
class DashboardCardsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void assignmentCard_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QColor>("badgeColor");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QColor>("scoreColor");
        QTest::newRow("pending") << QByteArray(R"({"status":"pending"})") << "Pending" << AppTheme::brand() << true
                                 << false << "" << QColor();
        QTest::newRow("COMPLETED in capitals, 79.96") << QByteArray(R"({"status":"COMPLETED","score_percentage":79.96})")
                                                      << "Completed" << AppTheme::success() << false << true
                                                      << "80.0%" << AppTheme::warning();
        QTest::newRow("completed, 80") << QByteArray(R"({"status":"completed","score_percentage":80})") << "Completed"
                                       << AppTheme::success() << false << true << "80.0%" << AppTheme::success();
        QTest::newRow("completed without a score") << QByteArray(R"({"status":"completed"})") << "Completed"
                                                   << AppTheme::success() << false << true << "" << QColor();
        QTest::newRow("Expired: grey, lower case, nothing to do") << QByteArray(R"({"status":"Expired","score_percentage":50})")
                                                                  << "expired" << AppTheme::neutral() << false << false
                                                                  << "" << QColor();
    }
    void assignmentCard()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, badge);
        QFETCH(QColor, badgeColor);
        QFETCH(bool, pending);
        QFETCH(bool, completed);
        QFETCH(QString, score);
        QFETCH(QColor, scoreColor);
        Json body = Json::parse(json.toStdString());
        body["assignment_id"] = "a1";
        body["chapter"] = "Fractions";
        body["total_questions"] = 12;
        body["duration_minutes"] = 30;
        const auto card = AssignmentCardModel::from(Assignment::fromJson(body), 2);
        QCOMPARE(card.badgeText, badge);
        QCOMPARE(card.badgeColor, badgeColor);
        QCOMPARE(card.pending, pending);
        QCOMPARE(card.completed, completed);
        QCOMPARE(card.scoreText, score);
        if (!score.isEmpty())
            QCOMPARE(card.scoreColor, scoreColor);
        QCOMPARE(card.minutesText, QStringLiteral("30 min"));
        QCOMPARE(card.questionsText, QStringLiteral("12 questions"));
    }

    void mockPaperShowsBothBadges()
    {
        const auto card = AssignmentCardModel::from(
            Assignment::fromJson(Json::parse(R"({"assignment_id":"m","chapter":"Paper 1","assignment_type":"mock_paper","status":"pending"})")), 0);
        QVERIFY(card.isMockPaper);
        QCOMPARE(card.badgeText, QStringLiteral("Pending"));
        QVERIFY(card.accessibleName().startsWith(QStringLiteral("Mock Paper, Paper 1")));
    }

    void mockTestCard_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("canStart");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QColor>("scoreColor");
        QTest::newRow("empty object") << QByteArray("{}") << "Mock Test" << "" << false << false << "—" << AppTheme::neutral();
        QTest::newRow("not an object") << QByteArray("[1,2]") << "Mock Test" << "" << false << false << "—" << AppTheme::neutral();
        QTest::newRow("Completed with a capital starts")
            << QByteArray(R"({"assignment_id":"t","status":"Completed","score_percentage":90})") << "Mock Test" << ""
            << false << true << "90.0%" << AppTheme::mockScoreGood();
        QTest::newRow("69.96 orange") << QByteArray(R"({"assignment_id":"t","status":"completed","score_percentage":69.96})")
                                      << "Mock Test" << "" << true << false << "70.0%" << AppTheme::mockScoreFair();
        QTest::newRow("70 green") << QByteArray(R"({"assignment_id":"t","status":"completed","score_percentage":70})")
                                  << "Mock Test" << "" << true << false << "70.0%" << AppTheme::mockScoreGood();
        QTest::newRow("39.9 red") << QByteArray(R"({"assignment_id":"t","status":"completed","score_percentage":39.9})")
                                  << "Mock Test" << "" << true << false << "39.9%" << AppTheme::mockScorePoor();
        QTest::newRow("no score grey") << QByteArray(R"({"assignment_id":"t","status":"completed"})") << "Mock Test" << ""
                                       << true << false << "—" << AppTheme::neutral();
        QTest::newRow("subject and chapters")
            << QByteArray(R"({"assignment_id":"t","title":"Term 1","subject":"Maths","chapters":["a","b","c"]})")
            << "Term 1" << "Maths · 3 chapters" << false << true << "—" << AppTheme::neutral();
        QTest::newRow("keys of the wrong types take their fallbacks")
            << QByteArray(R"({"assignment_id":7,"title":12,"subject":[],"chapters":"x","total_questions":"10","duration_minutes":1.5,"status":true,"score_percentage":"80"})")
            << "Mock Test" << "" << false << false << "—" << AppTheme::neutral();
    }
    void mockTestCard()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, completed);
        QFETCH(bool, canStart);
        QFETCH(QString, score);
        QFETCH(QColor, scoreColor);
        const auto card = MockTestCardModel::fromJson(Json::parse(json.toStdString()), 1);
        QCOMPARE(card.shownTitle(), title);
        QCOMPARE(card.subtitle, subtitle);
        QCOMPARE(card.completed, completed);
        QCOMPARE(card.canStart(), canStart);
        QCOMPARE(card.scoreText, score);
        QCOMPARE(card.scoreColor, scoreColor);
    }

    void dueDate_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2025-03-05" << "Due 5/3/2025";
        QTest::newRow("local date-time") << "2025-03-05T09:07:00" << "Due 5/3/2025";
        QTest::newRow("free text") << "next Friday" << "";
        QTest::newRow("empty") << "" << "";
    }
    void dueDate()
    {
        QFETCH(QString, due);
        QFETCH(QString, shown);
        Json test{{"assignment_id", "t"}, {"due_date", due.toStdString()}};
        QCOMPARE(MockTestCardModel::fromJson(test, 0).dueText, shown);
    }

    void utcDueDateIsShownInLocalTime()
    {
        // 23:30 UTC on the 4th is the 5th wherever the clock runs ahead of UTC, and the 4th
        // elsewhere: the card says what the local calendar says.
        const QDateTime utc(QDate(2025, 3, 4), QTime(23, 30), Qt::UTC);
        const QString expected = QStringLiteral("Due ") + utc.toLocalTime().date().toString(QStringLiteral("d/M/yyyy"));
        QCOMPARE(MockTestCardModel::fromJson(Json{{"due_date", "2025-03-04T23:30:00Z"}}, 0).dueText, expected);
    }

    void hugeTitleIsCutForTheCard()
    {
        const std::string title(5 * 1024 * 1024, 'x');
        const auto card = MockTestCardModel::fromJson(Json{{"assignment_id", "t"}, {"title", title}}, 0);
        QCOMPARE(card.shownTitle().size(), MockTestCardModel::shownTitleLength + 1);
        QCOMPARE(card.title.size(), qsizetype(title.size()));
    }

    // One list holds both blocks: cards one or two to a row, then the mock tests section.
    void rows_data()
    {
        QTest::addColumn<int>("assignments");
        QTest::addColumn<int>("mockTests"); // -1: not loaded
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QList<int>>("cardsPerRow"); // 0 for the heading and the "none" line
        QTest::newRow("nothing, tests not loaded") << 0 << -1 << true << QList<int>{};
        QTest::newRow("tests loaded, none") << 0 << 0 << true << QList<int>{0, 0};
        QTest::newRow("three wide") << 3 << -1 << true << QList<int>{2, 1};
        QTest::newRow("three narrow") << 3 << -1 << false << QList<int>{1, 1, 1};
        QTest::newRow("three tests wide: two and one") << 1 << 3 << true << QList<int>{1, 0, 2, 1};
    }
    void rows()
    {
        QFETCH(int, assignments);
        QFETCH(int, mockTests);
        QFETCH(bool, wide);
        QFETCH(QList<int>, cardsPerRow);
        QList<Assignment> list;
        for (int i = 0; i < assignments; ++i)
            list << Assignment::fromJson(Json{{"assignment_id", "a" + std::to_string(i)}, {"chapter", "c"}});
        std::optional<QList<Json>> tests;
        if (mockTests >= 0) {
            tests.emplace();
            for (int i = 0; i < mockTests; ++i)
                tests->append(Json{{"assignment_id", "t" + std::to_string(i)}});
        }
        const QVariantList rows = AssignmentsTabController::buildRows(list, tests, wide);
        QList<int> shape;
        for (const QVariant &row : rows)
            shape << int(row.toMap().value(QStringLiteral("cards")).toList().size());
        QCOMPARE(shape, cardsPerRow);
    }

    void ownResultVerdicts_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("80") << 80.0 << "Excellent!";
        QTest::newRow("79.9") << 79.9 << "Good Effort";
        QTest::newRow("50") << 50.0 << "Good Effort";
        QTest::newRow("49.9") << 49.9 << "Need More Practice";
        QTest::newRow("none counts as 0") << 0.0 << "Need More Practice";
    }
    void ownResultVerdicts()
    {
        QFETCH(double, percentage);
        QFETCH(QString, verdict);
        QCOMPARE(OwnResultView::verdictOf(percentage), verdict);
    }

    void conceptRows()
    {
        const auto result = StudentOwnResult::fromJson(Json::parse(R"({"total_questions":4,"question_results":[],
            "concept_wise_performance":{"Ratios":{"correct":3,"total":4},"Angles":{"correct":3,"total":0},
            "Area":{"correct":2.9,"total":4},"Sets":{"correct":5,"total":4},"Odd":"x"}})"));
        const QVariantList rows = OwnResultView::conceptRows(result.conceptWisePerformance());
        QCOMPARE(rows.size(), 5);
        auto row = [&](int i) { return rows.at(i).toMap(); };
        QCOMPARE(row(0).value("name").toString(), QStringLiteral("Ratios"));
        QCOMPARE(row(0).value("text").toString(), QStringLiteral("3/4"));
        QCOMPARE(row(0).value("ratio").toDouble(), 0.75);
        QCOMPARE(row(0).value("color").value<QColor>(), AppTheme::warning());
        QCOMPARE(row(1).value("text").toString(), QStringLiteral("3/0"));
        QCOMPARE(row(1).value("ratio").toDouble(), 0.0);
        QCOMPARE(row(1).value("color").value<QColor>(), AppTheme::error());
        QCOMPARE(row(2).value("text").toString(), QStringLiteral("2/4"));
        QCOMPARE(row(2).value("color").value<QColor>(), AppTheme::warning());
        QCOMPARE(row(3).value("ratio").toDouble(), 1.0); // above 1 shows full
        QCOMPARE(row(3).value("color").value<QColor>(), AppTheme::success());
        QCOMPARE(row(4).value("text").toString(), QStringLiteral("0/0"));
    }

    // Option rows compare trimmed texts and show the option as sent.
    void optionRows_data()
    {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<QList<int>>("looks"); // 0 right, 1 plain, 2 wrong
        QTest::addColumn<QList<bool>>("checks");
        QTest::addColumn<QList<bool>>("crosses");
        QTest::newRow("right answer") << QByteArray(R"({"selected_answer":"B","correct_answer":"B","is_correct":true})")
                                      << QList<int>{1, 0, 1} << QList<bool>{false, true, false} << QList<bool>{false, false, false};
        QTest::newRow("wrong answer") << QByteArray(R"({"selected_answer":"A","correct_answer":"B","is_correct":false})")
                                      << QList<int>{2, 0, 1} << QList<bool>{false, true, false} << QList<bool>{true, false, false};
        QTest::newRow("unanswered") << QByteArray(R"({"correct_answer":"B","is_correct":false})")
                                    << QList<int>{1, 0, 1} << QList<bool>{false, true, false} << QList<bool>{false, false, false};
        QTest::newRow("spaces around match") << QByteArray(R"({"selected_answer":"B","correct_answer":" C ","is_correct":false})")
                                             << QList<int>{1, 2, 0} << QList<bool>{false, false, true} << QList<bool>{false, true, false};
        QTest::newRow("chosen equals correct, marked wrong")
            << QByteArray(R"({"selected_answer":"B","correct_answer":"B","is_correct":false})")
            << QList<int>{1, 0, 1} << QList<bool>{false, true, false} << QList<bool>{false, true, false};
    }
    void optionRows()
    {
        QFETCH(QByteArray, question);
        QFETCH(QList<int>, looks);
        QFETCH(QList<bool>, checks);
        QFETCH(QList<bool>, crosses);
        Json q = Json::parse(question.toStdString());
        q["question"] = "Which?";
        q["options"] = {"A", " B ", "C"};
        const auto result = StudentOwnResult::fromJson(Json{{"total_questions", 1}, {"question_results", Json::array({q})}});
        const QVariantList cards = OwnResultView::questionCards(result.questionResults());
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.at(0).toMap().value("title").toString(), QStringLiteral("Q1. ") + result.questionResults().at(0).questionText());
        const QVariantList options = cards.at(0).toMap().value("options").toList();
        QCOMPARE(options.at(1).toMap().value("text").toString(), QStringLiteral(" B "));
        for (int i = 0; i < 3; ++i) {
            const QVariantMap option = options.at(i).toMap();
            QCOMPARE(option.value("look").toInt(), looks.at(i));
            QCOMPARE(option.value("check").toBool(), checks.at(i));
            QCOMPARE(option.value("cross").toBool(), crosses.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(DashboardCardsTest)
#include "DashboardCardsTest.moc"
