/*
 * Exercises the display rules of the practice screens without any view. It covers the counts a
 * picker offers for a pool size; the accent, icon and description of each exam type; badge text
 * and colour on the attempt and review screens; score verdicts and bands; per-concept rows; option
 * marking on the result review; the unanswered prompt; and history cards. Result tests give a
 * PracticeResultController a decoded PracticeResultDetail through setArguments and then read its
 * properties. History tests call PracticeHistoryController::cardOf directly on a decoded item. The
 * shared colours are the band and badge colours every rule is compared against.
 */
#include "features/student/practice/ConceptTally.h"
#include "features/student/practice/PracticeAttemptController.h"
#include "features/student/practice/PracticeBadges.h"
#include "features/student/practice/PracticeCountPicker.h"
#include "features/student/practice/PracticeExamStyles.h"
#include "features/student/practice/PracticeHistoryController.h"
#include "features/student/practice/PracticeResultController.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shared/models/PracticeResultDetail.h"

#include <QTest>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {
// Tests compare colours exactly, so each rule must return these precise values.
const QColor green(0x16, 0xA3, 0x4A);
const QColor amber(0xD9, 0x77, 0x06);
const QColor red(0xDC, 0x26, 0x26);
const QColor grey(0x9E, 0x9E, 0x9E);
const QColor teal(0x0F, 0x76, 0x6E);

// Empty text in a data row stands for an absent optional, so a row can leave the difficulty out.
std::optional<QString> optText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
// Likewise, a year of 0 means no year.
std::optional<int> optYear(int year)
{
    return year ? std::optional<int>(year) : std::nullopt;
}

// The screen is owned by parent, so the QObject owner deletes it when the test ends. fromHistory
// decides whether the cards start open.
PracticeResultController *resultScreen(QObject *parent, const char *body, bool fromHistory)
{
    auto *controller = new PracticeResultController(parent);
    controller->setArguments({{QStringLiteral("result"), QVariant::fromValue(PracticeResultDetail::fromJson(json::parse(body)))},
                              {QStringLiteral("fromHistory"), fromHistory}});
    return controller;
}
} // namespace

// The rules the practice screens draw by, without drawing.
class PracticeRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offeredCounts_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<QList<int>>("offered");
        // Chips stop at the pool: 15 offers 10 and 15, 12 offers only 10, and 25 still stops at
        // 20.
        QTest::newRow("25") << 25 << QList<int>{10, 15, 20};
        QTest::newRow("20") << 20 << QList<int>{10, 15, 20};
        QTest::newRow("15") << 15 << QList<int>{10, 15};
        QTest::newRow("12") << 12 << QList<int>{10};
        QTest::newRow("10") << 10 << QList<int>{10};
        // Below 10 the pool itself is offered, as 7 shows. A pool of 3, zero or a negative number
        // offers 5.
        QTest::newRow("7") << 7 << QList<int>{7};
        QTest::newRow("3") << 3 << QList<int>{5};
        QTest::newRow("0") << 0 << QList<int>{5};
        QTest::newRow("negative") << -4 << QList<int>{5};
    }
    // The selection starts at 10 whatever is offered, so a small pool's single chip is not
    // selected and starting at once asks for 10; only offered counts can be chosen.
    void offeredCounts()
    {
        QFETCH(int, pool);
        QFETCH(QList<int>, offered);
        PracticeCountPicker picker(QStringLiteral("NSO"), 8, pool, Qt::blue);
        QCOMPARE(picker.offeredCounts(), offered);
        QCOMPARE(picker.selectedCount(), 10);
        // 13 is not offered, so select ignores it and the count stays at 10.
        picker.select(13);
        QCOMPARE(picker.selectedCount(), 10);
        picker.select(offered.last());
        QCOMPARE(picker.selectedCount(), offered.last());
        QCOMPARE(picker.heading(), QStringLiteral("NSO \u00b7 Class 8"));
        // poolText uses the raw pool, so a negative pool shows as -4.
        QCOMPARE(picker.poolText(), QString::number(pool) + QStringLiteral(" questions in pool"));
    }

    void examStyles_data()
    {
        QTest::addColumn<QString>("examType");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("description");
        QTest::newRow("NSO") << "NSO" << QColor(0x15, 0x65, 0xC0) << "science" << "National Science Olympiad \u2014 3 difficulty tiers";
        QTest::newRow("IMO") << "IMO" << QColor(0xBF, 0x36, 0x0C) << "calculate" << "International Maths Olympiad \u2014 chapter-wise practice";
        QTest::newRow("Aptitude") << "Aptitude" << QColor(0x6A, 0x1B, 0x9A) << "psychology" << "Logical reasoning & mental ability questions";
        QTest::newRow("CBSE") << "CBSE" << QColor(0x00, 0x69, 0x5C) << "menu_book" << "Curriculum-aligned chapter practice";
        // Unknown types share one fallback accent, the quiz icon and an empty description.
        QTest::newRow("unknown") << "Physics" << QColor(0x37, 0x47, 0x4F) << "quiz" << "";
        // Matching is case-sensitive, so lower-case nso gets the fallback.
        QTest::newRow("case differs") << "nso" << QColor(0x37, 0x47, 0x4F) << "quiz" << "";
    }
    void examStyles()
    {
        QFETCH(QString, examType);
        QFETCH(QColor, accent);
        QFETCH(QString, icon);
        QFETCH(QString, description);
        QCOMPARE(PracticeExamStyles::accentOf(examType), accent);
        QCOMPARE(PracticeExamStyles::iconOf(examType), icon);
        QCOMPARE(PracticeExamStyles::descriptionOf(examType), description);
    }

    void questionBadges_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("attemptText"); // empty: no badge
        QTest::addColumn<QColor>("attemptColor");
        QTest::addColumn<QString>("reviewText");
        QTest::addColumn<QColor>("reviewColor");
        // With a past paper source, both badges say Past Paper and add the year when one is given,
        // whatever the difficulty.
        QTest::newRow("past paper with year") << "past_paper" << 2019 << "HARD" << "Past Paper \u00b7 2019" << teal << "Past Paper \u00b7 2019" << teal;
        QTest::newRow("past paper") << "past_paper" << 0 << QString() << "Past Paper" << teal << "Past Paper" << teal;
        // The attempt badge folds difficulties into tiers regardless of case: hard becomes
        // Achievers in red, easy becomes Standard in green, and medium becomes Application in
        // amber. An unknown one such as Tricky keeps its text, in grey.
        QTest::newRow("HARD") << "ai_generated" << 0 << "HARD" << "Achievers" << red << "HARD" << green;
        QTest::newRow("hard") << "ai_generated" << 0 << "hard" << "Achievers" << red << "hard" << green;
        // The review badge shows the difficulty as sent, in green. The tier names Achievers and
        // Application are the exception and keep their tier colour.
        QTest::newRow("Achievers") << "ai_generated" << 0 << "Achievers" << "Achievers" << red << "Achievers" << red;
        QTest::newRow("easy") << "ai_generated" << 0 << "easy" << "Standard" << green << "easy" << green;
        QTest::newRow("Medium") << "ai_generated" << 0 << "Medium" << "Application" << amber << "Medium" << green;
        QTest::newRow("Application") << "ai_generated" << 0 << "Application" << "Application" << amber << "Application" << amber;
        QTest::newRow("Tricky") << "ai_generated" << 0 << "Tricky" << "Tricky" << grey << "Tricky" << green;
        // With no difficulty and no past paper, the attempt gets no badge and the year is ignored.
        // The review falls back to Standard in green.
        QTest::newRow("none") << "ai_generated" << 2020 << QString() << QString() << QColor() << "Standard" << green;
    }
    // The attempt's badge turns difficulties into tiers; the review's shows them as sent.
    void questionBadges()
    {
        QFETCH(QString, source);
        QFETCH(int, year);
        QFETCH(QString, difficulty);
        QFETCH(QString, attemptText);
        const auto badge = PracticeBadges::questionBadge(source, optYear(year), optText(difficulty));
        QCOMPARE(badge.has_value(), !attemptText.isEmpty());
        if (badge) {
            QCOMPARE(badge->text, attemptText);
            // The colour is fetched only when a badge exists, since the none row's QColor() has
            // nothing to match.
            QFETCH(QColor, attemptColor);
            QCOMPARE(badge->color, attemptColor);
        }
        const auto review = PracticeBadges::sourceBadge(source, optYear(year), optText(difficulty));
        QFETCH(QString, reviewText);
        QCOMPARE(review.text, reviewText);
        QFETCH(QColor, reviewColor);
        QCOMPARE(review.color, reviewColor);
    }

    void verdicts_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QColor>("band");
        QTest::addColumn<QString>("verdict");
        // The band and the verdict change at different points. 60 and 55 are both amber, but 55
        // already reads Keep practising!, while 45 is red. 80 is the first Excellent! and 40 the
        // last Keep practising!.
        QTest::newRow("80.0") << 80.0 << green << "Excellent!";
        QTest::newRow("79.9") << 79.9 << amber << "Good work!";
        QTest::newRow("60") << 60.0 << amber << "Good work!";
        QTest::newRow("55") << 55.0 << amber << "Keep practising!";
        QTest::newRow("45") << 45.0 << red << "Keep practising!";
        QTest::newRow("40") << 40.0 << red << "Keep practising!";
        QTest::newRow("39.9") << 39.9 << red << "Needs improvement";
        // NaN must land in the lowest band and the lowest verdict.
        QTest::newRow("not a number") << std::nan("") << red << "Needs improvement";
    }
    void verdicts()
    {
        QFETCH(double, percentage);
        PracticeResultController controller;
        controller.setArguments({{QStringLiteral("result"),
                                  QVariant::fromValue(PracticeResultDetail(QString(), QString(), 8, 10, percentage, {}, {}))}});
        QFETCH(QString, verdict);
        QCOMPARE(controller.verdict(), verdict);
        QFETCH(QColor, band);
        QCOMPARE(controller.bandColor(), band);
        QCOMPARE(controller.correctLine(), QStringLiteral("8 / 10 correct"));
    }

    void conceptRows_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QColor>("color");
        // 2 of 3 gives 67% after rounding, in amber. The ratio is capped at 1 when correct exceeds
        // total, while the percent text is not: 5 of 4 shows 125%.
        QTest::newRow("2 of 3") << QByteArray(R"({"correct":2,"total":3})") << "2/3" << "67%" << 2.0 / 3 << amber;
        // A total of 0 gives 0% and a ratio of 0 instead of dividing by zero, even with 3 correct.
        QTest::newRow("none of 0") << QByteArray(R"({"correct":0,"total":0})") << "0/0" << "0%" << 0.0 << red;
        QTest::newRow("3 of 0") << QByteArray(R"({"correct":3,"total":0})") << "3/0" << "0%" << 0.0 << red;
        QTest::newRow("4 of 5") << QByteArray(R"({"correct":4,"total":5})") << "4/5" << "80%" << 0.8 << green;
        // Fractional counts are truncated before the percentage is taken. 2.9 and 3.7 become 2/3,
        // giving 67% and not the 78% of the raw values.
        QTest::newRow("fractions dropped") << QByteArray(R"({"correct":2.9,"total":3.7})") << "2/3" << "67%" << 2.0 / 3 << amber;
        QTest::newRow("above total fills") << QByteArray(R"({"correct":5,"total":4})") << "5/4" << "125%" << 1.0 << green;
        // Missing, null, non-numeric and non-object values all read as 0.
        QTest::newRow("missing and null") << QByteArray(R"({"total":null})") << "0/0" << "0%" << 0.0 << red;
        QTest::newRow("not numbers") << QByteArray(R"({"correct":"2","total":true})") << "0/0" << "0%" << 0.0 << red;
        QTest::newRow("not an object") << QByteArray(R"([2,3])") << "0/0" << "0%" << 0.0 << red;
        // 1e300 is clamped to the int maximum, 2147483647, on both sides.
        QTest::newRow("huge") << QByteArray(R"({"correct":1e300,"total":1e300})") << "2147483647/2147483647" << "100%" << 1.0 << green;
    }
    void conceptRows()
    {
        QFETCH(QByteArray, value);
        // Each value is wrapped under the single concept Light, so the controller yields exactly
        // one row.
        const QByteArray body = R"({"concept_wise_performance":{"Light":)" + value + "}}";
        PracticeResultController controller;
        controller.setArguments({{QStringLiteral("result"), QVariant::fromValue(PracticeResultDetail::fromJson(json::parse(body.constData())))}});
        QCOMPARE(controller.concepts().size(), 1);
        const QVariantMap row = controller.concepts().first().toMap();
        QCOMPARE(row.value("name").toString(), QStringLiteral("Light"));
        QFETCH(QString, count);
        QCOMPARE(row.value("countText").toString(), count);
        QFETCH(QString, percent);
        QCOMPARE(row.value("percentText").toString(), percent);
        QFETCH(double, ratio);
        QCOMPARE(row.value("ratio").toDouble(), ratio);
        QFETCH(QColor, color);
        QCOMPARE(row.value("color").value<QColor>(), color);
    }

    // Titles, the exam badge, the open state of the cards by where the screen came from, and how
    // each option is marked (exact comparisons, not trimmed).
    void resultReview()
    {
        const char *body = R"({"chapter_name":"","exam_type":"","score":1,"total":4,"score_percentage":25,
            "questions":[
              {"question":"right","options":["A","B"],"selected_answer":"A","correct_answer":"A","is_correct":true},
              {"question":"wrong","options":["A","B","C"],"selected_answer":"B","correct_answer":"C","is_correct":false},
              {"question":"skipped","options":["A","B"],"correct_answer":"B","is_correct":false},
              {"question":"unmarked","options":["A","B"],"selected_answer":"","correct_answer":""},
              {"question":"spaces","options":["A ","A"],"selected_answer":"A","correct_answer":"A "}]})";
        QObject owner;
        // Cards start open when the result was just submitted and closed when it was opened from
        // history. toggle flips only the card it is given.
        auto *fresh = resultScreen(&owner, body, false);
        QCOMPARE(fresh->title(), QStringLiteral("Practice Result"));
        QCOMPARE(fresh->examType(), QString());
        QCOMPARE(fresh->expanded(), QList<bool>(5, true));
        QCOMPARE(fresh->concepts().size(), 0);
        auto *past = resultScreen(&owner, body, true);
        QCOMPARE(past->expanded(), QList<bool>(5, false));
        past->toggle(1);
        QCOMPARE(past->expanded(), (QList<bool>{false, true, false, false, false}));

        using C = PracticeResultController;
        // The correct answer is marked CorrectOption, a selected wrong answer WrongChoice, and
        // every other option PlainOption.
        QCOMPARE(fresh->optionLook(0, "A"), int(C::CorrectOption));
        QCOMPARE(fresh->optionLook(0, "B"), int(C::PlainOption));
        QCOMPARE(fresh->optionLook(1, "B"), int(C::WrongChoice));
        QCOMPARE(fresh->optionLook(1, "C"), int(C::CorrectOption));
        QCOMPARE(fresh->optionLook(1, "A"), int(C::PlainOption));
        // Question 3 has empty selected and correct answers, so no option matches either and all
        // of them stay plain.
        QCOMPARE(fresh->optionLook(3, "A"), int(C::PlainOption));
        QCOMPARE(fresh->optionLook(3, "B"), int(C::PlainOption));
        // The comparison is exact. The option "A " with a trailing space is the correct one, while
        // "A", which was selected, is a wrong choice.
        QCOMPARE(fresh->optionLook(4, "A "), int(C::CorrectOption));
        QCOMPARE(fresh->optionLook(4, "A"), int(C::WrongChoice));

        QCOMPARE(fresh->notAnswered(0), false);
        // Only a missing selected_answer counts as not answered. An empty one, as in question 3,
        // does not.
        QCOMPARE(fresh->notAnswered(2), true);
        QCOMPARE(fresh->notAnswered(3), false); // not marked: no badge
        QCOMPARE(fresh->statusOf(0).value("icon").toString(), QStringLiteral("check_circle"));
        QCOMPARE(fresh->statusOf(1).value("color").value<QColor>(), red);
        // Question 3 has no is_correct, and it gets a grey help_outline status.
        QCOMPARE(fresh->statusOf(3).value("icon").toString(), QStringLiteral("help_outline"));
        QCOMPARE(fresh->statusOf(3).value("color").value<QColor>(), grey);

        // A non-empty chapter name becomes the title. With an empty one, the title falls back to
        // Practice Result.
        auto *named = resultScreen(&owner, R"({"chapter_name":"NSO · Class 8","exam_type":"NSO"})", false);
        QCOMPARE(named->title(), QStringLiteral("NSO · Class 8"));
        QCOMPARE(named->examType(), QStringLiteral("NSO"));
    }

    void unansweredText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("3") << 3 << "3 questions unanswered. Submit anyway?";
        QTest::newRow("2") << 2 << "2 questions unanswered. Submit anyway?";
        // The noun is singular for exactly one question.
        QTest::newRow("1") << 1 << "1 question unanswered. Submit anyway?";
    }
    void unansweredText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(PracticeAttemptController::unansweredText(count), text);
    }

    void historyCards_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QColor>("band");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("concepts");
        // A missing score_percentage reads as 0.0% in red; the score and total are not used to
        // derive one. The text has one decimal, as 80 showing 80.0% confirms.
        QTest::newRow("no percentage") << QByteArray(R"({"exam_type":"NSO","score":0,"total":5})") << "0.0%" << red
                                       << QColor(0x15, 0x65, 0xC0) << "" << QStringList();
        QTest::newRow("72.5 unknown type") << QByteArray(R"({"exam_type":"Physics","score_percentage":72.5})") << "72.5%" << amber
                                           << QColor(0x37, 0x47, 0x4F) << "" << QStringList();
        // A time with no zone is shown as day/month/year without leading zeros, then two spaces
        // before the hour and minute.
        QTest::newRow("local time") << QByteArray(R"({"score_percentage":80,"submitted_at":"2025-03-05T09:07:00"})") << "80.0%" << green
                                    << QColor(0x37, 0x47, 0x4F) << "5/3/2025  09:07" << QStringList();
        // Text that does not parse as a time leaves the date empty.
        QTest::newRow("bad time") << QByteArray(R"({"submitted_at":"yesterday"})") << "0.0%" << red
                                  << QColor(0x37, 0x47, 0x4F) << "" << QStringList();
        // Only the first four of the six concepts appear, in the order they were sent.
        QTest::newRow("six concepts") << QByteArray(R"({"concept_wise_performance":{"a":{"correct":1,"total":1},"b":{"correct":3,"total":0},
                                       "c":{"correct":1,"total":2},"d":{"correct":0,"total":4},"e":{"correct":1,"total":1},"f":{}}})")
                                      << "0.0%" << red << QColor(0x37, 0x47, 0x4F) << ""
                                      << QStringList{"a: 1/1", "b: 3/0", "c: 1/2", "d: 0/4"};
    }
    void historyCards()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, concepts);
        // cardOf is called without a controller instance, so history cards are checked on their
        // own.
        const QVariantMap card = PracticeHistoryController::cardOf(PracticeHistoryItem::fromJson(json::parse(body.constData())));
        QFETCH(QString, percent);
        QCOMPARE(card.value("percentText").toString(), percent);
        QFETCH(QColor, band);
        QCOMPARE(card.value("bandColor").value<QColor>(), band);
        QFETCH(QColor, accent);
        QCOMPARE(card.value("accent").value<QColor>(), accent);
        QFETCH(QString, date);
        QCOMPARE(card.value("dateText").toString(), date);
        QStringList shown;
        const QVariantList badges = card.value("concepts").toList();
        for (const QVariant &badge : badges)
            shown.append(badge.toMap().value("text").toString());
        QCOMPARE(shown, concepts);
        if (!badges.isEmpty()) {
            // Badge colours follow each ratio: 1/1 is green, 3/0 is red because a zero total
            // counts as 0, 1/2 is amber, and 0/4 is red.
            const QList<QColor> colors{green, red, amber, red};
            for (int i = 0; i < badges.size(); ++i)
                QCOMPARE(badges.at(i).toMap().value("color").value<QColor>(), colors.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(PracticeRulesTest)
#include "PracticeRulesTest.moc"
