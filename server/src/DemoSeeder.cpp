/*
 * Loads the demo data into the database inside one transaction held under the database lock. seed
 * first hashes passwords, then inserts users, stores the figure PNGs, and calls seedAssignments
 * and seedPractice before committing. Both helpers insert catalogue rows directly through prepared
 * statements. They record the history student's past work through AssignmentService and
 * PracticeService, passing answers picked as right or wrong by index.
 */
#include "DemoSeeder.h"

#include "AssignmentService.h"
#include "Database.h"
#include "DemoAccounts.h"
#include "DemoAssignments.h"
#include "DemoFigures.h"
#include "DemoPracticeBank.h"
#include "MediaLibrary.h"
#include "PasswordHasher.h"
#include "PracticeService.h"
#include "UtcClock.h"

#include <nlohmann/json.hpp>

#include <map>

namespace kestrova::server {

namespace {
using ordered_json = nlohmann::ordered_json;
// 86400 seconds. All relative dates here are whole days offset from now.
constexpr int64_t kDay = 24 * 3600;

std::string optionsJson(const std::vector<std::string> &options) { return ordered_json(options).dump(); }

// Returns no value for an empty list instead of an empty object. ordered_json keeps the options in
// the given order, and a repeated option key overwrites its earlier name.
std::optional<std::string> mediaJson(const std::vector<std::pair<std::string, std::string>> &media)
{
    if (media.empty())
        return std::nullopt;
    ordered_json o = ordered_json::object();
    for (const auto &[option, name] : media)
        o[option] = name;
    return o.dump();
}

// Returns the first option that differs from the correct one. If no option differs, including when
// the list is empty, it returns the correct answer itself.
std::string wrongOption(const std::vector<std::string> &options, const std::string &correct)
{
    for (const auto &o : options)
        if (o != correct)
            return o;
    return correct;
}
} // namespace

void DemoSeeder::seed()
{
    // Hash outside the transaction; each hash takes a noticeable moment.
    std::vector<std::pair<const DemoAccount *, std::string>> hashed;
    // Collects (account, hash) pairs so that the slow hashing runs before the lock is taken.
    for (const auto &a : DemoAccounts::all())
        hashed.emplace_back(&a, PasswordHasher::hash(a.password));

    const int64_t now = UtcClock::nowSeconds();
    auto lock = db_.lock();
    Database::Transaction tx(db_);
    Statement user = db_.prepare(
        "INSERT INTO users (user_id, email, full_name, role, school_id, password_hash) VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto &[a, hash] : hashed) {
        // Reset is called before each rebind so that one prepared statement serves every row.
        user.reset();
        user.bind(1, a->userId).bind(2, a->email).bind(3, a->fullName).bind(4, a->role).bind(5, a->schoolId).bind(6, hash);
        user.run();
    }
    for (const auto &[name, png] : DemoFigures::all())
        media_.store(name, png);
    seedAssignments(now);
    seedPractice(now);
    tx.commit();
}

void DemoSeeder::seedAssignments(int64_t now)
{
    // Maps question IDs to their definitions, so the history loop below can look up each
    // question's correct answer and options.
    std::map<int64_t, const DemoQuestion *> byId;
    Statement q = db_.prepare(R"SQL(
        INSERT INTO questions (question_id, subject, chapter, concept, question, options_json, correct_answer, figure, figure_2, option_media_json)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL");
    for (const auto &d : DemoAssignments::questions()) {
        byId[d.id] = &d;
        q.reset();
        q.bind(1, d.id).bind(2, d.subject).bind(3, d.chapter).bind(4, d.conceptName).bind(5, d.text);
        q.bind(6, optionsJson(d.options)).bind(7, d.correct).bind(8, d.figure).bind(9, d.figure2).bind(10, mediaJson(d.optionMedia));
        q.run();
    }

    Statement a = db_.prepare(R"SQL(
        INSERT INTO assignments (assignment_id, school_id, listing, assignment_type, subject, chapter, title, duration_minutes, due_date, position)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL");
    Statement ch = db_.prepare("INSERT INTO assignment_chapters (assignment_id, position, chapter) VALUES (?, ?, ?)");
    Statement aq = db_.prepare("INSERT INTO assignment_questions (assignment_id, position, question_id) VALUES (?, ?, ?)");
    Statement as = db_.prepare("INSERT INTO assignment_students (assignment_id, student_id, started_at) VALUES (?, ?, ?)");
    const std::string school = DemoAccounts::studentWithHistory().schoolId;
    int position = 0;
    for (const auto &d : DemoAssignments::assignments()) {
        std::optional<std::string> due;
        // Assignments without dueInDays keep due as empty. Others fall due at 17:00 UTC on the day
        // that lies dueInDays days from now.
        if (d.dueInDays)
            due = UtcClock::dayFromSeconds(now + *d.dueInDays * kDay) + "T17:00:00Z";
        a.reset();
        a.bind(1, d.id).bind(2, school).bind(3, d.listing).bind(4, d.type).bind(5, d.subject).bind(6, d.chapter);
        a.bind(7, d.title).bind(8, d.durationMinutes).bind(9, due).bind(10, position++);
        a.run();
        for (size_t i = 0; i < d.chapters.size(); ++i) {
            ch.reset();
            ch.bind(1, d.id).bind(2, static_cast<int64_t>(i)).bind(3, d.chapters[i]).run();
        }
        for (size_t i = 0; i < d.questionIds.size(); ++i) {
            aq.reset();
            aq.bind(1, d.id).bind(2, static_cast<int64_t>(i)).bind(3, d.questionIds[i]).run();
        }
        for (const auto &student : DemoAccounts::all()) {
            if (student.role != "student")
                continue;
            // Only the history student, and only on assignments that have history, gets a start
            // time. It is set 30 minutes (1800 s) before the submission time passed to
            // storeSubmission.
            const bool withHistory = d.history && student.userId == DemoAccounts::studentWithHistory().userId;
            std::optional<std::string> started;
            if (withHistory)
                started = UtcClock::isoFromSeconds(now - d.history->daysAgo * kDay - 1800);
            as.reset();
            as.bind(1, d.id).bind(2, student.userId).bind(3, started).run();
        }
        if (!d.history)
            continue;
        std::vector<std::pair<int64_t, std::string>> answers;
        // Stops at the shorter of the question list and the answer list. An empty entry is skipped
        // as unanswered, true stores the correct text and false stores a wrong option. byId.at
        // throws if an assignment lists an ID that is not among the questions.
        for (size_t i = 0; i < d.questionIds.size() && i < d.history->answers.size(); ++i) {
            const auto &given = d.history->answers[i];
            if (!given)
                continue;
            const DemoQuestion &question = *byId.at(d.questionIds[i]);
            answers.emplace_back(question.id, *given ? question.correct : wrongOption(question.options, question.correct));
        }
        assignments_.storeSubmission(DemoAccounts::studentWithHistory().userId, d.id, answers,
                                     UtcClock::isoFromSeconds(now - d.history->daysAgo * kDay));
    }

    // The history student once switched away twice during the Light assignment.
    Statement warn = db_.prepare("UPDATE assignment_students SET warning_count = 2 WHERE assignment_id = ? AND student_id = ?");
    // Runs after the loop so that the assignment_students row for asg-light already exists for the
    // update to match.
    warn.bind(1, "asg-light").bind(2, DemoAccounts::studentWithHistory().userId).run();
}

void DemoSeeder::seedPractice(int64_t now)
{
    Statement e = db_.prepare("INSERT INTO practice_exams (exam_type, label, position) VALUES (?, ?, ?)");
    Statement c = db_.prepare("INSERT INTO practice_classes (exam_type, class_num) VALUES (?, ?)");
    int position = 0;
    for (const auto &exam : DemoPracticeBank::exams()) {
        e.reset();
        // position follows the order of exams(), starting at 0.
        e.bind(1, exam.examType).bind(2, exam.label).bind(3, position++).run();
        // Every listed class gets a row, including classes whose pool size is 0.
        for (const auto &[classNum, size] : exam.classes) {
            (void)size;
            c.reset();
            c.bind(1, exam.examType).bind(2, classNum).run();
        }
    }

    const auto bank = DemoPracticeBank::questions();
    Statement q = db_.prepare(R"SQL(
        INSERT INTO practice_questions (mcq_id, exam_type, class_num, concept, question, options_json, correct_answer,
                                        difficulty, source, year, figure, figure_2, option_media_json)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL");
    for (const auto &p : bank) {
        q.reset();
        q.bind(1, p.mcqId).bind(2, p.examType).bind(3, p.classNum).bind(4, p.conceptName).bind(5, p.text);
        q.bind(6, optionsJson(p.options)).bind(7, p.correct).bind(8, p.difficulty).bind(9, p.source);
        // Widens the year to int64_t, or leaves it empty when no year is set.
        q.bind(10, p.year ? std::optional<int64_t>(*p.year) : std::nullopt);
        q.bind(11, p.figure).bind(12, p.figure2).bind(13, mediaJson(p.optionMedia));
        q.run();
    }

    // Past sessions of the history student: (exam, class, questions taken, how many right, days ago).
    struct Past {
        const char *exam;
        int classNum;
        size_t take;
        size_t right;
        int daysAgo;
    };
    // For example, NSO class 8 takes nso-8-01 to nso-8-10: the first 6 are answered correctly, the
    // next 3 wrongly, and the last is left blank.
    const Past past[] = {{"Aptitude", 6, 5, 4, 6}, {"NSO", 8, 10, 6, 4}, {"IMO", 7, 10, 3, 1}};
    for (const auto &p : past) {
        std::vector<const DemoPracticeQuestion *> pool;
        // Takes the first `take` questions of that exam and class in bank order. A const char*
        // name compares with the std::string by value.
        for (const auto &item : bank)
            if (item.examType == p.exam && item.classNum == p.classNum && pool.size() < p.take)
                pool.push_back(&item);
        std::vector<std::string> ids;
        std::map<std::string, std::string> answers;
        for (size_t i = 0; i < pool.size(); ++i) {
            ids.push_back(pool[i]->mcqId);
            // The last question is left out only when some answers are wrong, so a session with
            // every answer right stays complete.
            if (i + 1 == pool.size() && p.right < pool.size())
                continue; // the last one left unanswered
            answers[pool[i]->mcqId] = i < p.right ? pool[i]->correct : wrongOption(pool[i]->options, pool[i]->correct);
        }
        // The session starts an hour before the day offset and is submitted 15 minutes (900 s)
        // after it starts.
        const int64_t started = now - p.daysAgo * kDay - 3600;
        const std::string attemptId =
            practice_.createAttempt(DemoAccounts::studentWithHistory().userId, p.exam, p.classNum, ids, started);
        practice_.storeSubmission(attemptId, answers, UtcClock::isoFromSeconds(started + 900));
    }
}

} // namespace kestrova::server
