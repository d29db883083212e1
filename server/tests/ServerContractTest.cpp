// Every endpoint's reply against what the client reads, and the behaviour behind it:
// scoring, completion, warnings, practice sessions and the daily limit.
#include "ContractShapes.h"
#include "HttpsProbe.h"
#include "JsonCompare.h"
#include "ServerProcess.h"

#include <QTest>

#include <httplib.h>

#include <memory>

using namespace ContractShapes;

namespace {
// Login pairs. The first student has seeded history and submitted work; the second starts with
// nothing submitted, and later slots build on what earlier slots did to that student.
const char *const kHistory[] = {"ananya.rao@example.com", "demo-Ananya-2468"};
const char *const kFresh[] = {"kabir.shah@example.com", "demo-Kabir-1357"};

// Linear search that returns the first object whose key equals value, or nullptr. Non-objects and
// elements without the key are skipped, and the pointer refers into list, so list must outlive it.
const ordered_json *findBy(const ordered_json &list, const char *key, const std::string &value)
{
    for (const auto &e : list)
        if (e.is_object() && e.contains(key) && e[key] == value)
            return &e;
    return nullptr;
}

// Parses the body again on each call; a reply that is not a JSON object, or whose detail is not a
// string, counts as having no detail.
bool hasDetail(const Reply &r)
{
    const ordered_json j = r.json();
    return j.is_object() && j.contains("detail") && j["detail"].is_string();
}
} // namespace

// Two probes, one per student, share a single server for the whole run. Slots run in declaration
// order and some depend on earlier ones: the refusals expect asg-algebra still pending after
// asg-fractions was submitted, warning counts start at 1, and the daily limit relies on how many
// practice sessions the fresh student has already started.
class ServerContractTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<ServerProcess>();
        QString error;
        QVERIFY2(server_->start(&error), qPrintable(error));
        history_ = std::make_unique<HttpsProbe>(server_->port(), server_->caFile());
        fresh_ = std::make_unique<HttpsProbe>(server_->port(), server_->caFile());
        // The user_id from login is used as student_id in submission bodies; an empty id from
        // either login stops the test case at the next check.
        historyId_ = history_->login(kHistory[0], kHistory[1])["user"]["user_id"];
        freshId_ = fresh_->login(kFresh[0], kFresh[1])["user"]["user_id"];
        QVERIFY(!historyId_.empty() && !freshId_.empty());
    }

    // Lists: the reply key, then each element against its record.
    void listShapes_data()
    {
        // shape is an index into the shapes array in listShapes, so each row's number must match
        // the array order, for example 0 for assignment and 5 for practiceHistoryItem.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("minCount");
        // minCount is a floor for the seeded history student, not an exact count; here at least 6
        // assignments.
        QTest::newRow("assignments") << "/assignments/student" << "assignments" << 0 << 6;
        QTest::newRow("mock tests") << "/assignments/student/mock-tests" << "mock_tests" << 1 << 3;
        QTest::newRow("progress") << "/assignments/student/progress" << "progress" << 2 << 3;
        QTest::newRow("concepts") << "/assignments/student/concept-strength" << "concepts" << 3 << 5;
        QTest::newRow("exams") << "/practice/exams" << "exams" << 4 << 4;
        QTest::newRow("history") << "/practice/history" << "history" << 5 << 3;
    }

    void listShapes()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(int, shape);
        QFETCH(int, minCount);
        // The order must match the shape numbers in listShapes_data; an index outside 0 to 5 would
        // read past the array.
        static const Shape *shapes[] = {&assignment, &mockTest, &progressEntry, &conceptAnalytic, &practiceExam, &practiceHistoryItem};
        const Reply r = history_->get(path.toStdString());
        QCOMPARE(r.status, 200);
        // starts_with lets a charset suffix such as "; charset=utf-8" pass.
        QVERIFY(r.contentType.starts_with("application/json"));
        const ordered_json body = r.json();
        QVERIFY2(body.is_object() && body.contains(key.toStdString()), r.body.c_str());
        const ordered_json &list = body[key.toStdString()];
        QVERIFY(list.is_array());
        QVERIFY2(static_cast<int>(list.size()) >= minCount, r.body.c_str());
        // listMismatch returns an empty string when every element fits the shape, and otherwise a
        // description that is shown as the failure message.
        const std::string mismatch = listMismatch(list, *shapes[shape]);
        QVERIFY2(mismatch.empty(), mismatch.c_str());
    }

    // Checks that the seeded content includes every case the screens must show: several subjects,
    // a mock paper, a one-question pending assignment, completed scores, missing due dates and
    // titles, and both small and empty practice pools.
    void demoContentCoversTheScreens()
    {
        const ordered_json list = history_->get("/assignments/student").json()["assignments"];
        std::set<std::string> subjects;
        bool mockPaper = false, onePendingSingle = false, completedWithScore = false;
        for (const auto &a : list) {
            subjects.insert(a["subject"].get<std::string>());
            // Each comparison gives a bool, so |= raises the flag once any element matches and
            // never clears it.
            mockPaper |= a["assignment_type"] == "mock_paper";
            onePendingSingle |= a["status"] == "pending" && a["total_questions"] == 1;
            completedWithScore |= a["status"] == "completed" && a["score_percentage"].is_number();
        }
        QVERIFY(subjects.size() >= 2);
        QVERIFY(mockPaper && onePendingSingle && completedWithScore);

        const ordered_json mocks = history_->get("/assignments/student/mock-tests").json()["mock_tests"];
        bool withDue = false, withoutDue = false, withoutTitle = false, completed = false;
        for (const auto &m : mocks) {
            (m["due_date"].is_string() ? withDue : withoutDue) = true;
            withoutTitle |= m["title"].is_null();
            completed |= m["status"] == "completed" && m["score_percentage"].is_number();
        }
        QVERIFY(withDue && withoutDue && withoutTitle && completed);

        const ordered_json exams = history_->get("/practice/exams").json()["exams"];
        std::set<std::string> types;
        bool small = false, empty = false;
        for (const auto &e : exams) {
            types.insert(e["exam_type"].get<std::string>());
            const std::string m = listMismatch(e["classes"], practiceClass);
            QVERIFY2(m.empty(), m.c_str());
            for (const auto &c : e["classes"]) {
                // A pool of 1 to 9 questions counts as small; the practiceStartCases row asking
                // Aptitude class 7 for 20 questions expects 7, which depends on such a pool.
                small |= c["question_count"] > 0 && c["question_count"] < 10;
                empty |= c["question_count"] == 0;
            }
        }
        // Exam types are compared exactly, so a server that changed their case or added one would
        // fail here.
        QCOMPARE(types, (std::set<std::string>{"NSO", "IMO", "Aptitude", "CBSE"}));
        QVERIFY(small && empty);

        // The fresh student has nothing submitted.
        QCOMPARE(fresh_->get("/assignments/student/progress").json()["progress"].size(), 0u);
        QCOMPARE(fresh_->get("/practice/history").json()["history"].size(), 0u);
        QCOMPARE(fresh_->get("/assignments/student/concept-strength").json()["concepts"].size(), 0u);
    }

    // Bands are derived from accuracy: below 50 is weak, 50 up to below 75 is average, and 75 or
    // more is strong. For example, 74.9 is average and 75.0 is strong.
    void conceptBands()
    {
        const ordered_json concepts = history_->get("/assignments/student/concept-strength").json()["concepts"];
        std::set<std::string> seen;
        for (const auto &c : concepts) {
            const double accuracy = c["accuracy_percentage"];
            const std::string expected = accuracy < 50 ? "weak" : accuracy < 75 ? "average" : "strong";
            QCOMPARE(c["strength"].get<std::string>(), expected);
            // Accuracy must equal 100 * correct / total within 0.01; for example, 2 of 3 must give
            // 66.67, not 66 or 67.
            QVERIFY(qAbs(accuracy - 100.0 * c["correct"].get<double>() / c["total"].get<double>()) < 0.01);
            seen.insert(expected);
        }
        QCOMPARE(seen.size(), 3u); // the demo shows all three bands
        // Both edges are in the demo history: exactly 50 % is average, exactly 75 % strong.
        const ordered_json *half = findBy(concepts, "concept", "Reflection");
        const ordered_json *threeQuarters = findBy(concepts, "concept", "Adding fractions");
        QVERIFY(half && threeQuarters);
        QCOMPARE((*half)["accuracy_percentage"].get<double>(), 50.0);
        JSON_COMPARE((*half)["strength"], "average");
        QCOMPARE((*threeQuarters)["accuracy_percentage"].get<double>(), 75.0);
        JSON_COMPARE((*threeQuarters)["strength"], "strong");
    }

    void ownResultOfSubmittedAssignment()
    {
        const Reply r = history_->get("/assignments/asg-light/my-result");
        QCOMPARE(r.status, 200);
        const ordered_json j = r.json();
        // shapeMismatch checks the whole reply and listMismatch each per-question entry; both
        // return an empty string on success.
        std::string m = shapeMismatch(j, ownResult);
        QVERIFY2(m.empty(), m.c_str());
        m = listMismatch(j["question_results"], ownQuestionResult);
        QVERIFY2(m.empty(), m.c_str());
        QCOMPARE(j["question_results"].size(), j["total_questions"].get<size_t>());
        int correct = 0;
        for (const auto &q : j["question_results"])
            correct += q["is_correct"].get<bool>() ? 1 : 0;
        // The score is a count of correct answers, so it must equal the number of question results
        // with is_correct set.
        QCOMPARE(j["score"].get<int>(), correct);

        // Not submitted yet, or not assigned: refused with a detail.
        for (const char *path : {"/assignments/asg-algebra/my-result", "/assignments/no-such-id/my-result"}) {
            const Reply refused = history_->get(path);
            QCOMPARE(refused.status, 404);
            QVERIFY(hasDetail(refused));
        }
    }

    // Fetching an attempt must not reveal answers. The check is on the raw body, so the word
    // "correct" anywhere in it, even in question text, fails the test.
    void attemptHidesAnswersAndServesPictures()
    {
        const Reply r = fresh_->get("/assignments/asg-maths-half-yearly/student");
        QCOMPARE(r.status, 200);
        const ordered_json j = r.json();
        std::string m = shapeMismatch(j, attempt);
        QVERIFY2(m.empty(), m.c_str());
        m = listMismatch(j["questions"], question);
        QVERIFY2(m.empty(), m.c_str());
        QVERIFY(r.body.find("correct") == std::string::npos);

        std::vector<std::string> urls;
        for (const auto &q : j["questions"]) {
            if (q["figure_url"].is_string())
                urls.push_back(q["figure_url"]);
            // When a question has per-option pictures, there must be one URL per option, and each
            // key must be one of that question's options.
            if (q["option_urls"].is_object()) {
                QCOMPARE(q["option_urls"].size(), q["options"].size());
                for (const auto &[option, url] : q["option_urls"].items()) {
                    QVERIFY(std::find(q["options"].begin(), q["options"].end(), option) != q["options"].end());
                    urls.push_back(url);
                }
            }
        }
        QVERIFY(urls.size() >= 5);
        // The images are fetched without a token, so media must be served to unsigned requests.
        HttpsProbe anonymous(server_->port(), server_->caFile());
        const std::string prefix = server_->baseUrl();
        for (const auto &url : urls) {
            // URLs are absolute and begin with the server's base URL, so stripping that prefix
            // leaves the path the probe requests.
            QVERIFY2(url.starts_with(prefix + "/media/"), url.c_str());
            const Reply img = anonymous.get(url.substr(prefix.size()));
            QCOMPARE(img.status, 200);
            QCOMPARE(img.contentType, std::string("image/png"));
            // These are the standard eight PNG signature bytes, so the body must be an actual PNG
            // image and not just labelled as one.
            QVERIFY(img.body.starts_with("\x89PNG\r\n\x1a\n"));
        }
    }

    // The fresh student opens and starts asg-fractions before submitting. The responses are out of
    // order and omit 104, yet the total stays 5: 3 correct out of 5 gives 60.0.
    void submissionIsScoredAndCompletesTheAssignment()
    {
        QCOMPARE(fresh_->get("/assignments/asg-fractions/student").status, 200);
        QCOMPARE(fresh_->post("/assignments/asg-fractions/start", std::string()).status, 200);
        // 101 right, 102 wrong, 103 right, 104 skipped, 105 right.
        ordered_json body = ordered_json::parse(R"({"assignment_id": "asg-fractions", "student_id": "", "responses": [
            {"question_id": 103, "selected_answer": "2/3"}, {"question_id": 101, "selected_answer": "3/4"},
            {"question_id": 102, "selected_answer": "4/9"}, {"question_id": 105, "selected_answer": "1/2"}]})");
        // The id is known only after login, so it is set here and not written in the literal.
        body["student_id"] = freshId_;
        const Reply r = fresh_->post("/assignments/submit", body);
        QCOMPARE(r.status, 200);
        const ordered_json result = r.json();
        const std::string m = shapeMismatch(result, assignmentResult);
        QVERIFY2(m.empty(), m.c_str());
        JSON_COMPARE(result["total_questions"], 5);
        JSON_COMPARE(result["correct"], 3);
        QCOMPARE(result["score_percentage"].get<double>(), 60.0);
        // Concepts in the order of the assignment's questions; the skipped one counts as wrong.
        const ordered_json expected = ordered_json::parse(R"({
            "Adding fractions": {"correct": 2, "total": 2},
            "Equivalent fractions": {"correct": 0, "total": 1},
            "Comparing fractions": {"correct": 1, "total": 1},
            "Multiplying fractions": {"correct": 0, "total": 1}})");
        // ordered_json keeps insertion order, so comparing the dumps also checks the key order,
        // which must follow the assignment's questions and not the order of the responses.
        QCOMPARE(result["concept_wise_performance"].dump(), expected.dump());

        const ordered_json list = fresh_->get("/assignments/student").json()["assignments"];
        const ordered_json *row = findBy(list, "assignment_id", "asg-fractions");
        QVERIFY(row);
        JSON_COMPARE((*row)["status"], "completed");
        JSON_COMPARE((*row)["score"], 3);
        QCOMPARE((*row)["score_percentage"].get<double>(), 60.0);

        const ordered_json own = fresh_->get("/assignments/asg-fractions/my-result").json();
        // Index 3 is question 104, so own results are listed in assignment order, and the skipped
        // question appears with a null answer.
        JSON_COMPARE(own["question_results"][3]["question_id"], 104);
        QVERIFY(own["question_results"][3]["selected_answer"].is_null());
        JSON_COMPARE(own["question_results"][3]["is_correct"], false);
        QCOMPARE(own["concept_wise_performance"].dump(), expected.dump());

        const ordered_json progress = fresh_->get("/assignments/student/progress").json()["progress"];
        QCOMPARE(progress.size(), 1u);
        JSON_COMPARE(progress[0]["assignment_id"], "asg-fractions");

        const ordered_json concepts = fresh_->get("/assignments/student/concept-strength").json()["concepts"];
        const ordered_json *equivalent = findBy(concepts, "concept", "Equivalent fractions");
        QVERIFY(equivalent);
        // This student's only submission decides the bands: Equivalent fractions at 0 of 1 is 0 %
        // and weak, and Adding fractions at 2 of 2 is 100 % and strong.
        JSON_COMPARE((*equivalent)["strength"], "weak");
        JSON_COMPARE((*findBy(concepts, "concept", "Adding fractions"))["strength"], "strong");

        // Once submitted, the assignment can be neither submitted nor started again.
        const Reply again = fresh_->post("/assignments/submit", body);
        QCOMPARE(again.status, 409);
        QVERIFY(hasDetail(again));
        QCOMPARE(fresh_->get("/assignments/asg-fractions/student").status, 409);
        // The other student's copy is untouched.
        QCOMPARE(history_->get("/assignments/asg-algebra/student").status, 200);
    }

    // Every row targets asg-algebra, which the fresh student has not submitted, except the
    // unknown-assignment row. Question 111 belongs to it and 101 to asg-fractions. Ids must be
    // integers: both a string and 111.0 are refused.
    void submissionRefusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("someone else's id") << QByteArray(R"({"assignment_id":"asg-algebra","student_id":"stu-ananya-rao","responses":[]})") << 403;
        QTest::newRow("question of another assignment")
            << QByteArray(R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah","responses":[{"question_id":101,"selected_answer":"3/4"}]})") << 400;
        QTest::newRow("answer that is no option")
            << QByteArray(R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah","responses":[{"question_id":111,"selected_answer":"7x"}]})") << 400;
        QTest::newRow("same question twice")
            << QByteArray(R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah","responses":[{"question_id":111,"selected_answer":"6x"},{"question_id":111,"selected_answer":"8x"}]})") << 400;
        QTest::newRow("question id as text")
            << QByteArray(R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah","responses":[{"question_id":"111","selected_answer":"6x"}]})") << 400;
        QTest::newRow("question id with a fraction")
            << QByteArray(R"({"assignment_id":"asg-algebra","student_id":"stu-kabir-shah","responses":[{"question_id":111.0,"selected_answer":"6x"}]})") << 400;
        QTest::newRow("unknown assignment") << QByteArray(R"({"assignment_id":"asg-nope","student_id":"stu-kabir-shah","responses":[]})") << 404;
    }

    void submissionRefusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Sent as the fresh student, so the row with the other student's id must give 403 rather
        // than write to that student's record.
        const Reply r = fresh_->post("/assignments/submit", body.toStdString());
        QCOMPARE(r.status, status);
        QVERIFY2(hasDetail(r), r.body.c_str());
        // A refused submission leaves the assignment pending.
        const ordered_json list = fresh_->get("/assignments/student").json()["assignments"];
        // Checking the status after each row shows that no refused body, including the one naming
        // another question, partly submitted the assignment.
        const ordered_json *row = findBy(list, "assignment_id", "asg-algebra");
        QVERIFY(row);
        JSON_COMPARE((*row)["status"], "pending");
    }

    // Counts persist for the life of the server and are kept per student and assignment pair. For
    // example, two warnings on asg-algebra give 1 then 2, while asg-cells starts again at 1;
    // running this slot a second time against the same server would not start at 1.
    void warningsAreCountedPerStudentAndAssignment()
    {
        const auto warn = [](HttpsProbe &p, const std::string &id) { return p.post("/assignments/" + id + "/warn", std::string()); };
        Reply r = warn(*fresh_, "asg-algebra");
        QCOMPARE(r.status, 200);
        JSON_COMPARE(r.json()["warning_count"], 1);
        JSON_COMPARE(warn(*fresh_, "asg-algebra").json()["warning_count"], 2);
        JSON_COMPARE(warn(*fresh_, "asg-cells").json()["warning_count"], 1);
        JSON_COMPARE(warn(*history_, "asg-algebra").json()["warning_count"], 1);
        JSON_COMPARE(warn(*history_, "asg-light").json()["warning_count"], 3); // two seeded
        r = warn(*fresh_, "asg-unknown");
        QCOMPARE(r.status, 404);
        QVERIFY(hasDetail(r));
    }

    void practiceSessionRoundTrip()
    {
        // count=10 must return exactly 10 distinct questions and must not include their correct
        // answers.
        Reply r = fresh_->get("/practice/start?exam_type=NSO&class_num=8&count=10");
        QCOMPARE(r.status, 200);
        const ordered_json start = r.json();
        std::string m = shapeMismatch(start, practiceStart);
        QVERIFY2(m.empty(), m.c_str());
        m = listMismatch(start["questions"], practiceQuestion);
        QVERIFY2(m.empty(), m.c_str());
        QCOMPARE(start["questions"].size(), 10u);
        JSON_COMPARE(start["total"], 10);
        QVERIFY(r.body.find("correct_answer") == std::string::npos);
        std::set<std::string> ids;
        for (const auto &q : start["questions"])
            ids.insert(q["mcq_id"].get<std::string>());
        QCOMPARE(ids.size(), 10u); // no question twice

        // Answer all but the last with their first option.
        ordered_json answers = ordered_json::object();
        // Using i + 1 < size leaves the last question unanswered. The first option is chosen
        // without knowing whether it is right, so correctness is computed from the reply below.
        for (size_t i = 0; i + 1 < start["questions"].size(); ++i)
            answers[start["questions"][i]["mcq_id"].get<std::string>()] = start["questions"][i]["options"][0];
        const std::string attemptId = start["attempt_id"];
        r = fresh_->post("/practice/submit", ordered_json{{"attempt_id", attemptId}, {"answers", answers}});
        QCOMPARE(r.status, 200);
        const ordered_json result = r.json();
        m = shapeMismatch(result, practiceSubmit);
        QVERIFY2(m.empty(), m.c_str());
        m = listMismatch(result["questions"], practiceQuestionResult);
        QVERIFY2(m.empty(), m.c_str());
        JSON_COMPARE(result["total"], 10);

        int correct = 0, tallied = 0;
        for (size_t i = 0; i < result["questions"].size(); ++i) {
            const ordered_json &q = result["questions"][i];
            JSON_COMPARE(q["mcq_id"], start["questions"][i]["mcq_id"]);
            // A question counts as correct only when it was answered and the answer equals the
            // correct_answer that is now revealed; the unanswered tenth is never correct.
            const bool expected = q["selected_answer"].is_string() && q["selected_answer"] == q["correct_answer"];
            QCOMPARE(q["is_correct"].get<bool>(), expected);
            correct += expected ? 1 : 0;
        }
        QVERIFY(result["questions"][9]["selected_answer"].is_null());
        QCOMPARE(result["score"].get<int>(), correct);
        // Each of the 10 questions is worth 10 %, so, for example, 4 correct must give 40.0.
        QCOMPARE(result["score_percentage"].get<double>(), correct * 10.0);
        for (const auto &[name, t] : result["concept_wise_performance"].items())
            tallied += t["total"].get<int>();
        QCOMPARE(tallied, 10);

        // The same session shows in the history (newest first) and as a result of its own.
        const ordered_json history = fresh_->get("/practice/history").json()["history"];
        JSON_COMPARE(history[0]["attempt_id"], attemptId);
        JSON_COMPARE(history[0]["score"], correct);
        r = fresh_->get("/practice/result/" + attemptId);
        QCOMPARE(r.status, 200);
        const ordered_json detail = r.json();
        m = shapeMismatch(detail, practiceResultDetail);
        QVERIFY2(m.empty(), m.c_str());
        // Comparing the dumps requires the stored result to match the submit reply exactly, field
        // order included.
        QCOMPARE(detail["questions"].dump(), result["questions"].dump());
        JSON_COMPARE(detail["exam_type"], "NSO");

        // A second submit of the same attempt is refused with 409, and the first warning on the
        // attempt returns 1.
        QCOMPARE(fresh_->post("/practice/submit", ordered_json{{"attempt_id", attemptId}, {"answers", answers}}).status, 409);
        JSON_COMPARE(fresh_->post("/practice/" + attemptId + "/warn", std::string()).json()["warning_count"], 1);
        // Another student cannot see or touch it.
        QCOMPARE(history_->get("/practice/result/" + attemptId).status, 404);
        // The other student gets 404 on both calls, the same reply as for an id that does not
        // exist.
        QCOMPARE(history_->post("/practice/" + attemptId + "/warn", std::string()).status, 404);
    }

    void practiceStartCases_data()
    {
        // questions is the expected number of questions and is checked only on 200 rows. The count
        // is capped at the pool size, exam types are case-sensitive, and a missing, zero or
        // non-numeric parameter gives 400.
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("questions");
        QTest::newRow("count above a small pool") << "exam_type=Aptitude&class_num=7&count=20" << 200 << 7;
        QTest::newRow("count below the pool") << "exam_type=IMO&class_num=6&count=5" << 200 << 5;
        // A class with an empty pool returns 404, the same status as a class or exam that does not
        // exist.
        QTest::newRow("empty pool") << "exam_type=CBSE&class_num=10&count=5" << 404 << 0;
        QTest::newRow("class not offered") << "exam_type=NSO&class_num=12&count=10" << 404 << 0;
        QTest::newRow("unknown exam") << "exam_type=JEE&class_num=8&count=10" << 404 << 0;
        QTest::newRow("exam type in other case") << "exam_type=nso&class_num=8&count=10" << 404 << 0;
        QTest::newRow("count zero") << "exam_type=NSO&class_num=8&count=0" << 400 << 0;
        QTest::newRow("count missing") << "exam_type=NSO&class_num=8" << 400 << 0;
        QTest::newRow("class as word") << "exam_type=NSO&class_num=eight&count=10" << 400 << 0;
    }

    void practiceStartCases()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(int, questions);
        const Reply r = fresh_->get("/practice/start?" + query.toStdString());
        QCOMPARE(r.status, status);
        // Rows that succeed check the number of questions; refused rows check only that a string
        // detail is present.
        if (status == 200)
            QCOMPARE(r.json()["questions"].size(), static_cast<size_t>(questions));
        else
            QVERIFY2(hasDetail(r), r.body.c_str());
    }

    void dailyPracticeLimit()
    {
        // The history student has not practised today; the default limit is 10 sessions a day.
        int started = 0;
        Reply r;
        // The cap of 20 ends the loop even if no limit is enforced; with a limit of 10, starts 1
        // to 10 succeed and the eleventh is refused, leaving started at 10 and r holding that
        // refusal.
        while (started < 20) {
            r = history_->get("/practice/start?exam_type=IMO&class_num=7&count=1");
            if (r.status != 200)
                break;
            ++started;
        }
        QCOMPARE(started, 10);
        QCOMPARE(r.status, 429);
        QVERIFY(hasDetail(r));
        // The refusal must be 429, and its detail must contain the word "limit".
        QVERIFY(r.json()["detail"].get<std::string>().find("limit") != std::string::npos);
        // Refused starts do not count, and the limit is per student.
        QCOMPARE(fresh_->get("/practice/start?exam_type=IMO&class_num=7&count=1").status, 200);
        // The other practice calls stay open.
        QCOMPARE(history_->get("/practice/history").status, 200);
    }

    // The crash-report endpoint accepts posts without a token. A body of newline-separated JSON
    // lines (a header with an event id, an item header and an empty payload) is accepted and
    // returns a string id, while plain text is rejected with 400.
    void crashReportEnvelopesAreKept()
    {
        HttpsProbe anonymous(server_->port(), server_->caFile());
        const std::string envelope = "{\"event_id\":\"0123456789abcdef0123456789abcdef\"}\n{\"type\":\"event\"}\n{}\n";
        const Reply r = anonymous.post("/api/1/envelope/", envelope);
        QCOMPARE(r.status, 200);
        QVERIFY(r.json()["id"].is_string());
        QCOMPARE(anonymous.post("/api/1/envelope/", std::string("not an envelope")).status, 400);
    }

private:
    std::unique_ptr<ServerProcess> server_;
    // Both probes are kept signed in for the whole run; history_ is the student with seeded
    // history and fresh_ the one without.
    std::unique_ptr<HttpsProbe> history_;
    std::unique_ptr<HttpsProbe> fresh_;
    // The user ids from login, used as student_id in submission bodies.
    std::string historyId_;
    std::string freshId_;
};

QTEST_GUILESS_MAIN(ServerContractTest)
#include "ServerContractTest.moc"
