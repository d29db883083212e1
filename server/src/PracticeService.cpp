/*
 * Serves self-directed practice sessions. It lists exams with per-class question counts, and it
 * starts a session by drawing random questions after checking the student's daily limit. It checks
 * submitted answers against each question's options, marks them, and replays results and history.
 * Public handlers take the database lock themselves, while createAttempt and storeSubmission run
 * under a lock and transaction the caller already holds. Question rows are read through the shared
 * kQuestionColumns list at a caller-chosen column offset, so each SELECT and the offset it passes
 * to questionFields must stay aligned.
 */
#include "PracticeService.h"

#include "ApiError.h"
#include "AssignmentService.h"
#include "Authenticator.h"
#include "Database.h"
#include "MediaLibrary.h"
#include "ScoreMath.h"
#include "SecureRandom.h"
#include "UtcClock.h"

#include <algorithm>
#include <charconv>

namespace kestrova::server {

namespace {
// Upper bound on questions per session; start accepts counts from 1 to this value.
constexpr int64_t kMaxCount = 50;
// submit rejects an answers object with more entries than this before any database work.
constexpr size_t kMaxAnswers = 200;
// Any single answer string longer than this many bytes is rejected.
constexpr size_t kMaxAnswerLength = 2000;

// Absent column values become JSON null rather than a missing key, so every question object
// carries the same keys.
ordered_json optionalText(const std::optional<std::string> &v) { return v ? ordered_json(*v) : ordered_json(); }
ordered_json optionalInt(const std::optional<int64_t> &v) { return v ? ordered_json(*v) : ordered_json(); }

// Parses with exceptions disabled, so malformed text yields a discarded value. That value, or any
// non-array, becomes an empty array, which makes submit reject every answer to that question.
ordered_json parseOptions(const std::string &text)
{
    ordered_json options = ordered_json::parse(text, nullptr, false);
    return options.is_array() ? options : ordered_json::array();
}

// Accepts only 1 to 6 characters that from_chars consumes completely. For example, "12" gives 12,
// while "12a", "", " 5", "+5" and "1234567" give nullopt. A leading '-' parses, so "-3" gives -3,
// and callers must range-check the result. Six characters cap the value at 999999, so it cannot
// overflow.
std::optional<int64_t> parseCount(const std::string &text)
{
    int64_t v = 0;
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Columns: question, options_json, difficulty, source, year, concept, figure, figure_2, option_media_json
constexpr const char *kQuestionColumns =
    "p.question, p.options_json, p.difficulty, p.source, p.year, p.concept, p.figure, p.figure_2, p.option_media_json";
} // namespace

// Reads nine consecutive columns in kQuestionColumns order, starting at c. Here c is the column
// where p.question lands in the caller's SELECT: 1 in start and 4 in markedQuestions. Figure names
// are turned into URLs by the media library.
ordered_json PracticeService::questionFields(const Statement &st, int c) const
{
    return ordered_json{{"question", st.text(c)},
                        {"options", parseOptions(st.text(c + 1))},
                        {"difficulty", optionalText(st.optText(c + 2))},
                        {"source", st.text(c + 3)},
                        {"year", optionalInt(st.optInteger(c + 4))},
                        {"concept_name", st.text(c + 5)},
                        {"figure_url", media_.url(st.optText(c + 6))},
                        {"figure_url_2", media_.url(st.optText(c + 7))},
                        {"option_urls", media_.optionUrls(st.optText(c + 8))}};
}

// Produces one entry per exam in position order. A correlated subquery counts each class's
// questions, so a class with no questions shows 0.
ordered_json PracticeService::exams()
{
    auto lock = db_.lock();
    Statement st = db_.prepare("SELECT exam_type, label FROM practice_exams ORDER BY position");
    Statement classes = db_.prepare(R"SQL(
        SELECT c.class_num, (SELECT count(*) FROM practice_questions p WHERE p.exam_type = c.exam_type AND p.class_num = c.class_num)
        FROM practice_classes c WHERE c.exam_type = ? ORDER BY c.class_num)SQL");
    ordered_json out = ordered_json::array();
    while (st.step()) {
        ordered_json list = ordered_json::array();
        // The class statement is prepared once, then reset and rebound for each exam row.
        classes.reset();
        classes.bind(1, st.text(0));
        while (classes.step())
            list.push_back(ordered_json{{"class_num", classes.integer(0)}, {"question_count", classes.integer(1)}});
        out.push_back(ordered_json{{"exam_type", st.text(0)}, {"label", st.text(1)}, {"classes", std::move(list)}});
    }
    return ordered_json{{"exams", std::move(out)}};
}

// Runs under the caller's lock and transaction. The label step is unchecked, so examType must
// already be known to exist, as start verifies. For example, label L and class 11 give the chapter
// name "L · Class 11".
std::string PracticeService::createAttempt(const std::string &studentId, const std::string &examType, int64_t classNum,
                                           const std::vector<std::string> &mcqIds, int64_t startedAtSeconds)
{
    Statement label = db_.prepare("SELECT label FROM practice_exams WHERE exam_type = ?");
    label.bind(1, examType);
    label.step();
    const std::string chapterName = label.text(0) + " · Class " + std::to_string(classNum);
    const std::string attemptId = "pa-" + SecureRandom::hex(12);

    Statement ins = db_.prepare(R"SQL(
        INSERT INTO practice_attempts (attempt_id, student_id, exam_type, class_num, chapter_name, started_at, started_day, total)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?))SQL");
    ins.bind(1, attemptId)
        .bind(2, studentId)
        .bind(3, examType)
        .bind(4, classNum)
        .bind(5, chapterName)
        .bind(6, UtcClock::isoFromSeconds(startedAtSeconds))
        .bind(7, UtcClock::dayFromSeconds(startedAtSeconds))
        .bind(8, static_cast<int64_t>(mcqIds.size()));
    ins.run();
    Statement q = db_.prepare("INSERT INTO practice_attempt_questions (attempt_id, position, mcq_id) VALUES (?, ?, ?)");
    // Positions are 0-based in vector order. The schema's UNIQUE (attempt_id, mcq_id) makes a
    // repeated id fail its insert.
    for (size_t i = 0; i < mcqIds.size(); ++i) {
        q.reset();
        q.bind(1, attemptId).bind(2, static_cast<int64_t>(i)).bind(3, mcqIds[i]).run();
    }
    return attemptId;
}

ordered_json PracticeService::start(const Principal &who, const std::optional<std::string> &examType,
                                    const std::optional<std::string> &classText, const std::optional<std::string> &countText)
{
    // All three inputs are required; a missing one is a 400 before any parsing.
    if (!examType || !classText || !countText)
        throw ApiError::badRequest("exam_type, class_num and count are required");
    const auto classNum = parseCount(*classText);
    if (!classNum)
        throw ApiError::badRequest("class_num must be a whole number");
    const auto count = parseCount(*countText);
    // The class number only has to parse; the count must also fall within 1..kMaxCount.
    if (!count || *count < 1 || *count > kMaxCount)
        throw ApiError::badRequest("count must be a whole number from 1 to " + std::to_string(kMaxCount));

    // The lock is held from here through the transaction and the read-back.
    auto lock = db_.lock();
    Statement exam = db_.prepare("SELECT label FROM practice_exams WHERE exam_type = ?");
    exam.bind(1, *examType);
    // The exam label fetched here is reused in the unknown-class message.
    if (!exam.step())
        throw ApiError::notFound("Unknown exam type");
    Statement cls = db_.prepare("SELECT 1 FROM practice_classes WHERE exam_type = ? AND class_num = ?");
    cls.bind(1, *examType).bind(2, *classNum);
    if (!cls.step())
        throw ApiError::notFound("This class is not offered for " + exam.text(0));

    // random() with LIMIT draws up to count distinct questions. A smaller pool gives fewer: a pool
    // of 8 with count 20 yields 8, and total reports 8.
    Statement pool = db_.prepare(
        "SELECT mcq_id FROM practice_questions WHERE exam_type = ? AND class_num = ? ORDER BY random() LIMIT ?");
    pool.bind(1, *examType).bind(2, *classNum).bind(3, *count);
    std::vector<std::string> picked;
    while (pool.step())
        picked.push_back(pool.text(0));
    // An empty pool answers 404 before the daily limit is checked, and no attempt row is written.
    if (picked.empty())
        throw ApiError::notFound("No practice questions are available for this class yet");

    // Counts every attempt this student started on the current UTC day, submitted or not. With a
    // limit of 5, a start with 4 existing rows goes ahead and one with 5 gets 429.
    Statement used = db_.prepare("SELECT count(*) FROM practice_attempts WHERE student_id = ? AND started_day = ?");
    used.bind(1, who.userId).bind(2, UtcClock::today());
    used.step();
    if (used.integer(0) >= dailyLimit_)
        throw ApiError(429, "You have reached today's limit of " + std::to_string(dailyLimit_)
                                + " practice sessions. Come back tomorrow!");

    // The attempt row and its question rows are written inside one transaction, which is committed
    // only after every insert has run.
    Database::Transaction tx(db_);
    const std::string attemptId = createAttempt(who.userId, *examType, *classNum, picked, UtcClock::nowSeconds());
    tx.commit();

    // chapter_name is read back from the stored row rather than rebuilt.
    Statement head = db_.prepare("SELECT chapter_name FROM practice_attempts WHERE attempt_id = ?");
    head.bind(1, attemptId);
    head.step();
    // mcq_id takes column 0, so question fields start at 1. correct_answer is not selected, so the
    // returned questions carry no answers.
    Statement st = db_.prepare(std::string("SELECT a.mcq_id, ") + kQuestionColumns + R"SQL(
        FROM practice_attempt_questions a JOIN practice_questions p ON p.mcq_id = a.mcq_id
        WHERE a.attempt_id = ? ORDER BY a.position)SQL");
    st.bind(1, attemptId);
    ordered_json questions = ordered_json::array();
    while (st.step()) {
        ordered_json q{{"mcq_id", st.text(0)}};
        q.update(questionFields(st, 1));
        questions.push_back(std::move(q));
    }
    return ordered_json{{"attempt_id", attemptId},
                        {"exam_type", *examType},
                        {"class_num", *classNum},
                        {"chapter_name", head.text(0)},
                        {"total", static_cast<int64_t>(questions.size())},
                        {"questions", std::move(questions)}};
}

// Runs under the caller's lock. It adds one tally per question to concepts, keyed by concept name,
// and returns the marked questions in position order. Columns 0 to 3 are attempt data, so
// questionFields starts at 4.
ordered_json PracticeService::markedQuestions(const std::string &attemptId, ordered_json &concepts)
{
    Statement st = db_.prepare(std::string("SELECT a.mcq_id, a.selected_answer, p.correct_answer, a.is_correct, ")
                               + kQuestionColumns + R"SQL(
        FROM practice_attempt_questions a JOIN practice_questions p ON p.mcq_id = a.mcq_id
        WHERE a.attempt_id = ? ORDER BY a.position)SQL");
    st.bind(1, attemptId);
    ordered_json out = ordered_json::array();
    while (st.step()) {
        // is_correct holds 0 or 1 as written by storeSubmission.
        const bool ok = st.integer(3) != 0;
        ordered_json fields = questionFields(st, 4);
        // The tally is made for every question, so unanswered questions count as wrong for their
        // concept.
        ScoreMath::tally(concepts, fields["concept_name"].get<std::string>(), ok);
        ordered_json q{{"mcq_id", st.text(0)}};
        q["question"] = fields["question"];
        q["options"] = fields["options"];
        // An unanswered question reports a null selected_answer.
        q["selected_answer"] = optionalText(st.optText(1));
        q["correct_answer"] = st.text(2);
        q["is_correct"] = ok;
        // These keys are copied after the marking keys so each question object keeps a fixed key
        // order.
        for (const char *key : {"difficulty", "source", "year", "concept_name", "figure_url", "figure_url_2", "option_urls"})
            q[key] = fields[key];
        out.push_back(std::move(q));
    }
    return out;
}

// Marks every question in the attempt by looking up its mcq_id in answers. Answers for ids outside
// the attempt are ignored here. Neither ownership nor prior submission is checked, so callers must
// do both. total counts all questions, not only answered ones: with 10 questions, 7 answered and 5
// right, score is 5 and total is 10.
ordered_json PracticeService::storeSubmission(const std::string &attemptId, const std::map<std::string, std::string> &answers,
                                              const std::string &submittedAt)
{
    Statement st = db_.prepare(R"SQL(
        SELECT a.position, a.mcq_id, p.correct_answer FROM practice_attempt_questions a
        JOIN practice_questions p ON p.mcq_id = a.mcq_id WHERE a.attempt_id = ? ORDER BY a.position)SQL");
    st.bind(1, attemptId);
    Statement mark = db_.prepare(
        "UPDATE practice_attempt_questions SET selected_answer = ?, is_correct = ? WHERE attempt_id = ? AND position = ?");
    int64_t correct = 0, total = 0;
    while (st.step()) {
        const auto it = answers.find(st.text(1));
        // A missing answer stays an empty optional, and that is what is bound for selected_answer.
        const std::optional<std::string> selected = it == answers.end() ? std::nullopt : std::optional(it->second);
        // The comparison is exact and case-sensitive against the stored correct_answer.
        const bool ok = selected && *selected == st.text(2);
        correct += ok ? 1 : 0;
        ++total;
        mark.reset();
        mark.bind(1, selected).bind(2, static_cast<int64_t>(ok)).bind(3, attemptId).bind(4, st.integer(0)).run();
    }
    // The percentage comes from ScoreMath using the correct and total counts gathered above.
    const double percentage = ScoreMath::percentage(correct, total);
    Statement done = db_.prepare(
        "UPDATE practice_attempts SET submitted_at = ?, score = ?, score_percentage = ? WHERE attempt_id = ?");
    done.bind(1, submittedAt).bind(2, correct).bind(3, percentage).bind(4, attemptId).run();

    // markedQuestions re-reads the rows just updated, so it must run after the marking UPDATEs.
    ordered_json concepts = ordered_json::object();
    ordered_json questions = markedQuestions(attemptId, concepts);
    return ordered_json{{"attempt_id", attemptId},
                        {"score", correct},
                        {"total", total},
                        {"score_percentage", percentage},
                        {"concept_wise_performance", std::move(concepts)},
                        {"questions", std::move(questions)},
                        {"submitted_at", submittedAt}};
}

// Validates the body's shape and sizes before locking, then checks the id, ownership and
// unsubmitted state. It requires every answer to name a session question and one of that
// question's options, and finally marks everything in one transaction.
ordered_json PracticeService::submit(const Principal &who, const ordered_json &body)
{
    // The attempt id is read as a string with 64 passed as its limit.
    const std::string attemptId = JsonRequest::string(body, "attempt_id", 64);
    const ordered_json &given = JsonRequest::object(body, "answers");
    if (given.size() > kMaxAnswers)
        throw ApiError::badRequest("Too many answers");
    std::map<std::string, std::string> answers;
    for (const auto &[mcqId, value] : given.items()) {
        if (!value.is_string())
            throw ApiError::badRequest("Each answer must be a string");
        if (value.get_ref<const std::string &>().size() > kMaxAnswerLength)
            throw ApiError::badRequest("An answer is too long");
        answers[mcqId] = value.get<std::string>();
    }

    // A malformed id gets the same 404 as an unknown one.
    if (!AssignmentService::isValidId(attemptId))
        throw ApiError::notFound("Practice session not found");
    auto lock = db_.lock();
    // Filtering on student_id makes another student's attempt look not found.
    Statement head = db_.prepare("SELECT submitted_at FROM practice_attempts WHERE attempt_id = ? AND student_id = ?");
    head.bind(1, attemptId).bind(2, who.userId);
    if (!head.step())
        throw ApiError::notFound("Practice session not found");
    // A non-null submitted_at means the attempt was already marked; answering 409 keeps scores
    // from being rewritten.
    if (!head.isNull(0))
        throw ApiError::conflict("This practice session has already been submitted");

    Statement st = db_.prepare(R"SQL(
        SELECT a.mcq_id, p.options_json FROM practice_attempt_questions a
        JOIN practice_questions p ON p.mcq_id = a.mcq_id WHERE a.attempt_id = ?)SQL");
    st.bind(1, attemptId);
    std::map<std::string, ordered_json> options;
    while (st.step())
        options[st.text(0)] = parseOptions(st.text(1));
    // Each option is compared as JSON against a JSON string, so a non-string option never matches
    // any answer.
    for (const auto &[mcqId, selected] : answers) {
        const auto it = options.find(mcqId);
        if (it == options.end())
            throw ApiError::badRequest("An answer refers to a question that is not part of this session");
        if (std::find(it->second.begin(), it->second.end(), ordered_json(selected)) == it->second.end())
            throw ApiError::badRequest("An answer is not one of its question's options");
    }

    // The per-question marks and the attempt's score are committed together.
    Database::Transaction tx(db_);
    // One timestamp is both stored and returned.
    ordered_json result = storeSubmission(attemptId, answers, UtcClock::nowIso());
    tx.commit();
    return result;
}

// Lists only submitted attempts, newest submission first, with ties broken by start time. Each
// attempt reruns markedQuestions just to rebuild its concept tallies, discarding the question
// list, so this costs one extra query per attempt.
ordered_json PracticeService::history(const Principal &who)
{
    auto lock = db_.lock();
    Statement st = db_.prepare(R"SQL(
        SELECT attempt_id, exam_type, class_num, chapter_name, score, total, score_percentage, started_at, submitted_at
        FROM practice_attempts WHERE student_id = ? AND submitted_at IS NOT NULL
        ORDER BY submitted_at DESC, started_at DESC)SQL");
    st.bind(1, who.userId);
    ordered_json out = ordered_json::array();
    while (st.step()) {
        const std::string attemptId = st.text(0);
        ordered_json concepts = ordered_json::object();
        markedQuestions(attemptId, concepts);
        // chapter_id joins exam type and class with a hyphen, so "x" and class 11 give "x-11".
        out.push_back(ordered_json{{"attempt_id", attemptId},
                                   {"chapter_id", st.text(1) + "-" + std::to_string(st.integer(2))},
                                   {"chapter_name", st.text(3)},
                                   {"exam_type", st.text(1)},
                                   {"class_num", st.integer(2)},
                                   {"score", st.integer(4)},
                                   {"total", st.integer(5)},
                                   {"score_percentage", st.real(6)},
                                   {"concept_wise_performance", std::move(concepts)},
                                   {"started_at", st.text(7)},
                                   {"submitted_at", st.text(8)}});
    }
    return ordered_json{{"history", std::move(out)}};
}

// Another student's attempt or a malformed id gives 404. An unsubmitted attempt gives 409, because
// its score columns are still null.
ordered_json PracticeService::result(const Principal &who, const std::string &attemptId)
{
    if (!AssignmentService::isValidId(attemptId))
        throw ApiError::notFound("Practice session not found");
    auto lock = db_.lock();
    Statement st = db_.prepare(R"SQL(
        SELECT exam_type, chapter_name, score, total, score_percentage, submitted_at
        FROM practice_attempts WHERE attempt_id = ? AND student_id = ?)SQL");
    st.bind(1, attemptId).bind(2, who.userId);
    if (!st.step())
        throw ApiError::notFound("Practice session not found");
    if (st.isNull(5))
        throw ApiError::conflict("This practice session has not been submitted yet");
    ordered_json concepts = ordered_json::object();
    ordered_json questions = markedQuestions(attemptId, concepts);
    return ordered_json{{"attempt_id", attemptId},
                        {"chapter_name", st.text(1)},
                        {"exam_type", st.text(0)},
                        {"score", st.integer(2)},
                        {"total", st.integer(3)},
                        {"score_percentage", st.real(4)},
                        {"concept_wise_performance", std::move(concepts)},
                        {"questions", std::move(questions)},
                        {"submitted_at", st.text(5)}};
}

// Increments the warning count whether or not the attempt has been submitted.
ordered_json PracticeService::warn(const Principal &who, const std::string &attemptId)
{
    if (!AssignmentService::isValidId(attemptId))
        throw ApiError::notFound("Practice session not found");
    auto lock = db_.lock();
    Statement st = db_.prepare(
        "UPDATE practice_attempts SET warning_count = warning_count + 1 WHERE attempt_id = ? AND student_id = ?");
    st.bind(1, attemptId).bind(2, who.userId).run();
    // Zero changed rows means no attempt with this id belongs to this student.
    if (db_.changes() == 0)
        throw ApiError::notFound("Practice session not found");
    // The count is read back while the lock is still held.
    Statement read = db_.prepare("SELECT warning_count FROM practice_attempts WHERE attempt_id = ?");
    read.bind(1, attemptId);
    read.step();
    return ordered_json{{"attempt_id", attemptId}, {"warning_count", read.integer(0)}};
}

} // namespace kestrova::server
