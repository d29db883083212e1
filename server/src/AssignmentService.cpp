/*
 * Serves one student's assigned work from the database. Every method that queries, except
 * storeSubmission, holds db_.lock() while its statements run. requireAssigned checks the id
 * format, confirms the student is assigned and reports whether a submission exists. attempt,
 * markStarted and submit use it to refuse finished work, and ownResult uses it to refuse
 * unfinished work. submit checks the request shape before locking, checks answers against stored
 * options under the lock, and writes through storeSubmission inside one transaction. Listings
 * build JSON row by row and turn NULL columns into JSON null.
 */
#include "AssignmentService.h"

#include "ApiError.h"
#include "Authenticator.h"
#include "Database.h"
#include "MediaLibrary.h"
#include "ScoreMath.h"
#include "UtcClock.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrova::server {

namespace {
// Caps on one submission: at most 500 responses, and each selected answer no longer than 2000 as
// measured by JsonRequest::string.
constexpr size_t kMaxResponses = 500;
constexpr size_t kMaxAnswerLength = 2000;

// An absent column value becomes JSON null, so the key is still present in the reply rather than
// missing or an empty string.
ordered_json optionalText(const std::optional<std::string> &v) { return v ? ordered_json(*v) : ordered_json(); }
ordered_json optionalInt(const std::optional<int64_t> &v) { return v ? ordered_json(*v) : ordered_json(); }
ordered_json optionalReal(const std::optional<double> &v) { return v ? ordered_json(*v) : ordered_json(); }

// Passing false disables exceptions, so stored text that fails to parse, or parses to something
// other than an array (such as "{}"), yields an empty array instead of an error.
ordered_json parseOptions(const std::string &text)
{
    ordered_json options = ordered_json::parse(text, nullptr, false);
    return options.is_array() ? options : ordered_json::array();
}
} // namespace

// Accepts 1 to 64 ASCII letters, digits, '-' or '_'. For example, "hw-01" passes, while "" and
// "a/b" fail. A failure is reported the same way as an unknown assignment.
bool AssignmentService::isValidId(const std::string &id)
{
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    }
    return true;
}

// Runs under the caller's lock. No row means the student has no assignment_students link, so
// unknown and unassigned ids both answer 404. A row with a NULL submission_id from the LEFT JOIN
// means nothing has been submitted yet.
AssignmentService::State AssignmentService::requireAssigned(const std::string &studentId, const std::string &assignmentId)
{
    if (!isValidId(assignmentId))
        throw ApiError::notFound("Assignment not found");
    Statement st = db_.prepare(R"SQL(
        SELECT s.submission_id FROM assignment_students st
        LEFT JOIN submissions s ON s.assignment_id = st.assignment_id AND s.student_id = st.student_id
        WHERE st.assignment_id = ? AND st.student_id = ?)SQL");
    st.bind(1, assignmentId).bind(2, studentId);
    if (!st.step())
        throw ApiError::notFound("Assignment not found");
    return st.isNull(0) ? State::Pending : State::Completed;
}

// Lists the assignments with the given listing value that are linked to this student, ordered by
// position and then id. The chapter query is prepared once and then reset and rebound for each
// assignment row.
ordered_json AssignmentService::rows(const Principal &who, const char *listing)
{
    auto lock = db_.lock();
    Statement st = db_.prepare(R"SQL(
        SELECT a.assignment_id, a.assignment_type, a.subject, a.chapter, a.title, a.duration_minutes, a.due_date,
               (SELECT count(*) FROM assignment_questions q WHERE q.assignment_id = a.assignment_id),
               s.correct, s.score_percentage, s.submitted_at
        FROM assignments a
        JOIN assignment_students st ON st.assignment_id = a.assignment_id AND st.student_id = ?
        LEFT JOIN submissions s ON s.assignment_id = a.assignment_id AND s.student_id = st.student_id
        WHERE a.listing = ?
        ORDER BY a.position, a.assignment_id)SQL");
    st.bind(1, who.userId).bind(2, listing);
    Statement chapters = db_.prepare("SELECT chapter FROM assignment_chapters WHERE assignment_id = ? ORDER BY position");

    ordered_json out = ordered_json::array();
    while (st.step()) {
        const std::string id = st.text(0);
        // Completion is decided by submitted_at (column 10) being non-null. The LEFT JOIN leaves
        // it null when there is no submission.
        const bool completed = !st.isNull(10);
        ordered_json chapterList = ordered_json::array();
        // The statement is reset before rebinding so the chapter query starts again for this row's
        // id.
        chapters.reset();
        chapters.bind(1, id);
        while (chapters.step())
            chapterList.push_back(chapters.text(0));

        ordered_json row;
        row["assignment_id"] = id;
        row["title"] = optionalText(st.optText(4));
        row["chapter"] = st.text(3);
        row["chapters"] = chapterList;
        row["assignment_type"] = st.text(1);
        row["subject"] = st.text(2);
        // Column 7 is the subquery count of the assignment's questions, so an assignment with no
        // questions reports 0.
        row["total_questions"] = st.integer(7);
        row["duration_minutes"] = st.integer(5);
        row["due_date"] = optionalText(st.optText(6));
        row["status"] = completed ? "completed" : "pending";
        // score is the stored correct count. While pending, the LEFT JOIN gives null.
        row["score"] = optionalInt(st.optInteger(8));
        row["score_percentage"] = optionalReal(st.optReal(9));
        row["submitted_at"] = optionalText(st.optText(10));
        out.push_back(std::move(row));
    }
    return out;
}

// list and mockTests differ only in the listing value they filter on and the key that wraps the
// rows.
ordered_json AssignmentService::list(const Principal &who)
{
    return ordered_json{{"assignments", rows(who, "assignment")}};
}

ordered_json AssignmentService::mockTests(const Principal &who)
{
    return ordered_json{{"mock_tests", rows(who, "mock_test")}};
}

// Builds the question sheet for a pending attempt. The query never selects correct_answer, so the
// sheet holds only ids, text, options and media URLs. A finished assignment answers 409, so its
// sheet cannot be fetched again after submitting.
ordered_json AssignmentService::attempt(const Principal &who, const std::string &assignmentId)
{
    auto lock = db_.lock();
    if (requireAssigned(who.userId, assignmentId) == State::Completed)
        throw ApiError::conflict("You have already submitted this assignment");

    Statement head = db_.prepare("SELECT duration_minutes, title, chapter, subject FROM assignments WHERE assignment_id = ?");
    head.bind(1, assignmentId);
    // This runs after requireAssigned found the student's link to this assignment id.
    head.step();
    Statement st = db_.prepare(R"SQL(
        SELECT q.question_id, q.question, q.options_json, q.figure, q.figure_2, q.option_media_json
        FROM assignment_questions aq JOIN questions q ON q.question_id = aq.question_id
        WHERE aq.assignment_id = ? ORDER BY aq.position)SQL");
    st.bind(1, assignmentId);
    ordered_json questions = ordered_json::array();
    while (st.step()) {
        // Questions keep their assignment position order. How a missing figure name is rendered is
        // left to MediaLibrary.
        questions.push_back(ordered_json{{"question_id", st.integer(0)},
                                         {"question", st.text(1)},
                                         {"options", parseOptions(st.text(2))},
                                         {"figure_url", media_.url(st.optText(3))},
                                         {"figure_url_2", media_.url(st.optText(4))},
                                         {"option_urls", media_.optionUrls(st.optText(5))}});
    }
    return ordered_json{{"assignment_id", assignmentId},
                        {"title", optionalText(head.optText(1))},
                        {"chapter", head.text(2)},
                        {"subject", head.text(3)},
                        {"duration_minutes", head.integer(0)},
                        {"questions", std::move(questions)}};
}

// Records when the student opened the attempt and returns the stored start time. A finished
// assignment answers 409.
ordered_json AssignmentService::markStarted(const Principal &who, const std::string &assignmentId)
{
    auto lock = db_.lock();
    if (requireAssigned(who.userId, assignmentId) == State::Completed)
        throw ApiError::conflict("You have already submitted this assignment");
    // The first start counts; reopening the attempt keeps it.
    Statement st = db_.prepare(
        "UPDATE assignment_students SET started_at = coalesce(started_at, ?) WHERE assignment_id = ? AND student_id = ?");
    st.bind(1, UtcClock::nowIso()).bind(2, assignmentId).bind(3, who.userId).run();
    // The value is read back after the update rather than returning nowIso, so a repeated call
    // reports the stored start and not the current time.
    Statement read = db_.prepare("SELECT started_at FROM assignment_students WHERE assignment_id = ? AND student_id = ?");
    read.bind(1, assignmentId).bind(2, who.userId);
    read.step();
    return ordered_json{{"assignment_id", assignmentId}, {"started_at", read.text(0)}};
}

// Adds one to the student's warning count and returns the new total. The state from
// requireAssigned is ignored apart from its 404, so warnings are still counted after submission.
ordered_json AssignmentService::warn(const Principal &who, const std::string &assignmentId)
{
    auto lock = db_.lock();
    requireAssigned(who.userId, assignmentId);
    Statement st = db_.prepare(
        "UPDATE assignment_students SET warning_count = warning_count + 1 WHERE assignment_id = ? AND student_id = ?");
    st.bind(1, assignmentId).bind(2, who.userId).run();
    Statement read = db_.prepare("SELECT warning_count FROM assignment_students WHERE assignment_id = ? AND student_id = ?");
    read.bind(1, assignmentId).bind(2, who.userId);
    read.step();
    return ordered_json{{"assignment_id", assignmentId}, {"warning_count", read.integer(0)}};
}

// Checks happen in three stages. The request shape is checked without the lock. Assignment state
// and option membership are checked under it. Scoring and storage then run in a transaction. A
// request refused at any stage writes nothing.
ordered_json AssignmentService::submit(const Principal &who, const ordered_json &body)
{
    const std::string assignmentId = JsonRequest::string(body, "assignment_id", 64);
    const std::string studentId = JsonRequest::string(body, "student_id", 64);
    const ordered_json &responses = JsonRequest::array(body, "responses");
    // student_id must match the authenticated user. Later steps use who.userId for storage.
    if (studentId != who.userId)
        throw ApiError::forbidden("You can only submit your own answers");
    if (responses.size() > kMaxResponses)
        throw ApiError::badRequest("Too many responses");

    std::vector<std::pair<int64_t, std::string>> answers;
    std::set<int64_t> seen;
    // A repeated question_id is refused, because seen.insert returns false for the second copy.
    // For example, responses for questions 7, 9 and 7 fail at the third. Non-object entries are
    // refused before their fields are read.
    for (const auto &r : responses) {
        if (!r.is_object())
            throw ApiError::badRequest("Each response must be an object");
        const int64_t questionId = JsonRequest::integer(r, "question_id");
        const std::string selected = JsonRequest::string(r, "selected_answer", kMaxAnswerLength);
        if (!seen.insert(questionId).second)
            throw ApiError::badRequest("Question " + std::to_string(questionId) + " is answered more than once");
        answers.emplace_back(questionId, selected);
    }

    // The lock is taken only after the body passes its shape checks, so malformed requests never
    // wait on the database.
    auto lock = db_.lock();
    if (requireAssigned(who.userId, assignmentId) == State::Completed)
        throw ApiError::conflict("You have already submitted this assignment");

    std::map<int64_t, ordered_json> options;
    Statement st = db_.prepare(R"SQL(
        SELECT q.question_id, q.options_json FROM assignment_questions aq
        JOIN questions q ON q.question_id = aq.question_id WHERE aq.assignment_id = ?)SQL");
    st.bind(1, assignmentId);
    // Collects the options of every question in the assignment, keyed by question id, for the
    // membership check below.
    while (st.step())
        options[st.integer(0)] = parseOptions(st.text(1));
    for (const auto &[questionId, selected] : answers) {
        const auto it = options.find(questionId);
        if (it == options.end())
            throw ApiError::badRequest("Question " + std::to_string(questionId) + " is not part of this assignment");
        // The selected text must equal one stored option exactly, compared as JSON strings. If a
        // question's options_json did not parse, its list is empty and every answer to it is
        // refused.
        if (std::find(it->second.begin(), it->second.end(), ordered_json(selected)) == it->second.end())
            throw ApiError::badRequest("The answer to question " + std::to_string(questionId) + " is not one of its options");
    }

    // commit runs only after storeSubmission returns. An exception thrown while storing skips it.
    Database::Transaction tx(db_);
    ordered_json result = storeSubmission(who.userId, assignmentId, answers, UtcClock::nowIso());
    tx.commit();
    return result;
}

// Scores against the assignment's own question list in position order, so stored answers follow
// that order and not the request's. A question with no answer is marked wrong and stored with no
// selected answer. Answers for ids outside the assignment are ignored here. For example, 4
// questions with 3 answered and 2 right give correct 2, total 4, and the percentage from
// ScoreMath::percentage(2, 4).
ordered_json AssignmentService::storeSubmission(const std::string &studentId, const std::string &assignmentId,
                                                const std::vector<std::pair<int64_t, std::string>> &answers,
                                                const std::string &submittedAt)
{
    // Building the map keeps the first pair when ids repeat. submit has already refused
    // duplicates.
    std::map<int64_t, std::string> chosen(answers.begin(), answers.end());
    struct Marked {
        int64_t questionId;
        std::optional<std::string> selected;
        bool correct;
    };
    std::vector<Marked> marked;
    ordered_json concepts = ordered_json::object();
    int64_t correct = 0;

    Statement st = db_.prepare(R"SQL(
        SELECT q.question_id, q.correct_answer, q.concept FROM assignment_questions aq
        JOIN questions q ON q.question_id = aq.question_id WHERE aq.assignment_id = ? ORDER BY aq.position)SQL");
    st.bind(1, assignmentId);
    while (st.step()) {
        const int64_t id = st.integer(0);
        const auto it = chosen.find(id);
        const std::optional<std::string> selected = it == chosen.end() ? std::nullopt : std::optional(it->second);
        // An answer counts only if one was given and its text equals correct_answer exactly.
        const bool ok = selected && *selected == st.text(1);
        correct += ok ? 1 : 0;
        // Adds this question's result under its concept name in the concepts object returned to
        // the client.
        ScoreMath::tally(concepts, st.text(2), ok);
        marked.push_back({id, selected, ok});
    }
    // total counts the assignment's questions, not the answers received.
    const auto total = static_cast<int64_t>(marked.size());
    const double percentage = ScoreMath::percentage(correct, total);

    Statement ins = db_.prepare(R"SQL(
        INSERT INTO submissions (assignment_id, student_id, submitted_at, correct, total_questions, score_percentage)
        VALUES (?, ?, ?, ?, ?, ?))SQL");
    ins.bind(1, assignmentId).bind(2, studentId).bind(3, submittedAt).bind(4, correct).bind(5, total).bind(6, percentage);
    ins.run();
    // Read immediately after the insert, under the caller's lock, so the answer rows are linked to
    // this submission.
    const int64_t submissionId = db_.lastInsertId();
    Statement ans = db_.prepare(
        "INSERT INTO submission_answers (submission_id, position, question_id, selected_answer, is_correct) VALUES (?, ?, ?, ?, ?)");
    for (size_t i = 0; i < marked.size(); ++i) {
        // The one prepared insert is reset for each answer. Position i is the question's index in
        // assignment order, which ownResult later sorts by.
        ans.reset();
        ans.bind(1, submissionId)
            .bind(2, static_cast<int64_t>(i))
            .bind(3, marked[i].questionId)
            .bind(4, marked[i].selected)
            .bind(5, static_cast<int64_t>(marked[i].correct));
        ans.run();
    }
    return ordered_json{{"assignment_id", assignmentId},
                        {"total_questions", total},
                        {"correct", correct},
                        {"score_percentage", percentage},
                        {"concept_wise_performance", std::move(concepts)},
                        {"submitted_at", submittedAt}};
}

// Returns one entry per submission of this student, ordered by submission time, with assignment
// position breaking ties. Pending assignments never appear, because the query starts from
// submissions.
ordered_json AssignmentService::progress(const Principal &who)
{
    auto lock = db_.lock();
    Statement st = db_.prepare(R"SQL(
        SELECT a.assignment_id, a.chapter, a.subject, a.title, a.assignment_type,
               s.correct, s.total_questions, s.score_percentage, s.submitted_at
        FROM submissions s JOIN assignments a ON a.assignment_id = s.assignment_id
        WHERE s.student_id = ?
        ORDER BY s.submitted_at, a.position)SQL");
    st.bind(1, who.userId);
    ordered_json out = ordered_json::array();
    while (st.step()) {
        out.push_back(ordered_json{{"assignment_id", st.text(0)},
                                   {"chapter", st.text(1)},
                                   {"subject", st.text(2)},
                                   {"title", optionalText(st.optText(3))},
                                   {"assignment_type", st.text(4)},
                                   {"score", st.integer(5)},
                                   {"total_questions", st.integer(6)},
                                   {"score_percentage", st.real(7)},
                                   {"submitted_at", st.text(8)}});
    }
    return ordered_json{{"progress", std::move(out)}};
}

// Groups every stored answer of the student by subject, chapter and concept. sum(is_correct)
// counts correct answers and count(*) counts all of them, including unanswered questions stored
// with is_correct 0. For example, 3 right out of 4 gives percentage(3, 4) and band(3, 4). The same
// concept name in two chapters forms two entries.
ordered_json AssignmentService::conceptStrength(const Principal &who)
{
    auto lock = db_.lock();
    Statement st = db_.prepare(R"SQL(
        SELECT q.concept, q.subject, q.chapter, sum(sa.is_correct), count(*)
        FROM submissions s
        JOIN submission_answers sa ON sa.submission_id = s.submission_id
        JOIN questions q ON q.question_id = sa.question_id
        WHERE s.student_id = ?
        GROUP BY q.subject, q.chapter, q.concept
        ORDER BY q.subject, q.chapter, q.concept)SQL");
    st.bind(1, who.userId);
    ordered_json out = ordered_json::array();
    while (st.step()) {
        const int64_t correct = st.integer(3), total = st.integer(4);
        out.push_back(ordered_json{{"concept", st.text(0)},
                                   {"subject", st.text(1)},
                                   {"chapter", st.text(2)},
                                   {"accuracy_percentage", ScoreMath::percentage(correct, total)},
                                   {"correct", correct},
                                   {"total", total},
                                   {"strength", ScoreMath::band(correct, total)}});
    }
    return ordered_json{{"concepts", std::move(out)}};
}

// Rebuilds a finished assignment's review from the stored answers. A pending assignment answers
// 404. is_correct and the concept tallies come from the marks stored at submission, while
// correct_answer, question text and options are read from the questions table as they are now.
ordered_json AssignmentService::ownResult(const Principal &who, const std::string &assignmentId)
{
    auto lock = db_.lock();
    if (requireAssigned(who.userId, assignmentId) == State::Pending)
        throw ApiError::notFound("You have not submitted this assignment yet");

    Statement head = db_.prepare(R"SQL(
        SELECT a.chapter, a.subject, a.title, s.correct, s.total_questions, s.score_percentage, s.submitted_at,
               s.submission_id
        FROM submissions s JOIN assignments a ON a.assignment_id = s.assignment_id
        WHERE s.assignment_id = ? AND s.student_id = ?)SQL");
    head.bind(1, assignmentId).bind(2, who.userId);
    head.step();

    Statement st = db_.prepare(R"SQL(
        SELECT q.question_id, q.question, q.options_json, q.concept, sa.selected_answer, q.correct_answer, sa.is_correct
        FROM submission_answers sa JOIN questions q ON q.question_id = sa.question_id
        WHERE sa.submission_id = ? ORDER BY sa.position)SQL");
    // Column 7 holds the submission id, which selects this submission's answer rows in stored
    // position order.
    st.bind(1, head.integer(7));
    ordered_json concepts = ordered_json::object();
    ordered_json results = ordered_json::array();
    while (st.step()) {
        const bool ok = st.integer(6) != 0;
        ScoreMath::tally(concepts, st.text(3), ok);
        // selected_answer is null for questions the student left unanswered, because those were
        // stored without an answer.
        results.push_back(ordered_json{{"question_id", st.integer(0)},
                                       {"question", st.text(1)},
                                       {"options", parseOptions(st.text(2))},
                                       {"concept_name", st.text(3)},
                                       {"selected_answer", optionalText(st.optText(4))},
                                       {"correct_answer", st.text(5)},
                                       {"is_correct", ok}});
    }
    return ordered_json{{"assignment_id", assignmentId},
                        {"chapter", head.text(0)},
                        {"subject", head.text(1)},
                        {"title", optionalText(head.optText(2))},
                        {"score", head.integer(3)},
                        {"total_questions", head.integer(4)},
                        {"score_percentage", head.real(5)},
                        {"submitted_at", head.text(6)},
                        {"concept_wise_performance", std::move(concepts)},
                        {"question_results", std::move(results)}};
}

} // namespace kestrova::server
