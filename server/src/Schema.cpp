/*
 * Creates and drops the SQLite schema. create checks whether the users table exists before running
 * the CREATE ... IF NOT EXISTS script, so it reports a new database, and running it again leaves
 * existing tables and data untouched. dropAll removes every table with foreign-key enforcement
 * switched off around the drops.
 */
#include "Schema.h"

#include "Database.h"

namespace kestrova::server {

// Emails are unique without regard to case, and role allows only student or teacher. submissions
// allows one row per assignment and student. Practice questions reference an offered (exam_type,
// class_num), and an attempt lists each question at most once. Attempts keep submitted_at, score
// and score_percentage null until marked, and started_day is indexed with student_id for the
// daily-limit count.
static constexpr const char *kTables = R"SQL(
CREATE TABLE IF NOT EXISTS users (
  user_id        TEXT PRIMARY KEY,
  email          TEXT NOT NULL UNIQUE COLLATE NOCASE,
  full_name      TEXT NOT NULL,
  role           TEXT NOT NULL CHECK (role IN ('student', 'teacher')),
  school_id      TEXT NOT NULL,
  password_hash  TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
  session_id  TEXT PRIMARY KEY,
  user_id     TEXT NOT NULL REFERENCES users(user_id) ON DELETE CASCADE,
  expires_at  INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_user ON sessions(user_id);
CREATE TABLE IF NOT EXISTS questions (
  question_id    INTEGER PRIMARY KEY,
  subject        TEXT NOT NULL,
  chapter        TEXT NOT NULL,
  concept        TEXT NOT NULL,
  question       TEXT NOT NULL,
  options_json   TEXT NOT NULL,
  correct_answer TEXT NOT NULL,
  figure         TEXT,
  figure_2       TEXT,
  option_media_json TEXT
);
CREATE TABLE IF NOT EXISTS assignments (
  assignment_id    TEXT PRIMARY KEY,
  school_id        TEXT NOT NULL,
  listing          TEXT NOT NULL CHECK (listing IN ('assignment', 'mock_test')),
  assignment_type  TEXT NOT NULL,
  subject          TEXT NOT NULL,
  chapter          TEXT NOT NULL,
  title            TEXT,
  duration_minutes INTEGER NOT NULL CHECK (duration_minutes >= 0),
  due_date         TEXT,
  position         INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS assignment_chapters (
  assignment_id TEXT NOT NULL REFERENCES assignments(assignment_id) ON DELETE CASCADE,
  position      INTEGER NOT NULL,
  chapter       TEXT NOT NULL,
  PRIMARY KEY (assignment_id, position)
);
CREATE TABLE IF NOT EXISTS assignment_questions (
  assignment_id TEXT NOT NULL REFERENCES assignments(assignment_id) ON DELETE CASCADE,
  position      INTEGER NOT NULL,
  question_id   INTEGER NOT NULL REFERENCES questions(question_id),
  PRIMARY KEY (assignment_id, position),
  UNIQUE (assignment_id, question_id)
);
CREATE TABLE IF NOT EXISTS assignment_students (
  assignment_id TEXT NOT NULL REFERENCES assignments(assignment_id) ON DELETE CASCADE,
  student_id    TEXT NOT NULL REFERENCES users(user_id) ON DELETE CASCADE,
  started_at    TEXT,
  warning_count INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (assignment_id, student_id)
);
CREATE TABLE IF NOT EXISTS submissions (
  submission_id    INTEGER PRIMARY KEY,
  assignment_id    TEXT NOT NULL,
  student_id       TEXT NOT NULL,
  submitted_at     TEXT NOT NULL,
  correct          INTEGER NOT NULL,
  total_questions  INTEGER NOT NULL,
  score_percentage REAL NOT NULL,
  UNIQUE (assignment_id, student_id),
  FOREIGN KEY (assignment_id, student_id) REFERENCES assignment_students(assignment_id, student_id)
);
CREATE TABLE IF NOT EXISTS submission_answers (
  submission_id   INTEGER NOT NULL REFERENCES submissions(submission_id) ON DELETE CASCADE,
  position        INTEGER NOT NULL,
  question_id     INTEGER NOT NULL REFERENCES questions(question_id),
  selected_answer TEXT,
  is_correct      INTEGER NOT NULL,
  PRIMARY KEY (submission_id, position)
);
CREATE TABLE IF NOT EXISTS practice_exams (
  exam_type TEXT PRIMARY KEY,
  label     TEXT NOT NULL,
  position  INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS practice_classes (
  exam_type TEXT NOT NULL REFERENCES practice_exams(exam_type),
  class_num INTEGER NOT NULL,
  PRIMARY KEY (exam_type, class_num)
);
CREATE TABLE IF NOT EXISTS practice_questions (
  mcq_id         TEXT PRIMARY KEY,
  exam_type      TEXT NOT NULL,
  class_num      INTEGER NOT NULL,
  concept        TEXT NOT NULL,
  question       TEXT NOT NULL,
  options_json   TEXT NOT NULL,
  correct_answer TEXT NOT NULL,
  difficulty     TEXT,
  source         TEXT NOT NULL,
  year           INTEGER,
  figure         TEXT,
  figure_2       TEXT,
  option_media_json TEXT,
  FOREIGN KEY (exam_type, class_num) REFERENCES practice_classes(exam_type, class_num)
);
CREATE INDEX IF NOT EXISTS practice_questions_pool ON practice_questions(exam_type, class_num);
CREATE TABLE IF NOT EXISTS practice_attempts (
  attempt_id       TEXT PRIMARY KEY,
  student_id       TEXT NOT NULL REFERENCES users(user_id) ON DELETE CASCADE,
  exam_type        TEXT NOT NULL,
  class_num        INTEGER NOT NULL,
  chapter_name     TEXT NOT NULL,
  started_at       TEXT NOT NULL,
  started_day      TEXT NOT NULL,
  submitted_at     TEXT,
  score            INTEGER,
  total            INTEGER NOT NULL,
  score_percentage REAL,
  warning_count    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS practice_attempts_day ON practice_attempts(student_id, started_day);
CREATE TABLE IF NOT EXISTS practice_attempt_questions (
  attempt_id      TEXT NOT NULL REFERENCES practice_attempts(attempt_id) ON DELETE CASCADE,
  position        INTEGER NOT NULL,
  mcq_id          TEXT NOT NULL REFERENCES practice_questions(mcq_id),
  selected_answer TEXT,
  is_correct      INTEGER,
  PRIMARY KEY (attempt_id, position),
  UNIQUE (attempt_id, mcq_id)
);
CREATE TABLE IF NOT EXISTS media (
  name  TEXT PRIMARY KEY,
  bytes BLOB NOT NULL
);
)SQL";

bool Schema::create(Database &db)
{
    // Starts as true, so a count query that returns no row counts as a new database.
    bool empty = true;
    {
        Statement st = db.prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'users'");
        if (st.step())
            empty = st.integer(0) == 0;
    }
    // Because every statement uses IF NOT EXISTS, editing a column here does not change a table
    // that already exists.
    db.exec(kTables);
    return empty;
}

void Schema::dropAll(Database &db)
{
    // Enforcement is switched off so the drops need not satisfy references between tables. The
    // list still drops child tables before their parents.
    db.exec("PRAGMA foreign_keys = OFF");
    db.exec(R"SQL(
DROP TABLE IF EXISTS practice_attempt_questions;
DROP TABLE IF EXISTS practice_attempts;
DROP TABLE IF EXISTS practice_questions;
DROP TABLE IF EXISTS practice_classes;
DROP TABLE IF EXISTS practice_exams;
DROP TABLE IF EXISTS submission_answers;
DROP TABLE IF EXISTS submissions;
DROP TABLE IF EXISTS assignment_students;
DROP TABLE IF EXISTS assignment_questions;
DROP TABLE IF EXISTS assignment_chapters;
DROP TABLE IF EXISTS assignments;
DROP TABLE IF EXISTS questions;
DROP TABLE IF EXISTS sessions;
DROP TABLE IF EXISTS users;
DROP TABLE IF EXISTS media;
)SQL");
    // Enforcement is set on afterwards whatever its setting was before.
    db.exec("PRAGMA foreign_keys = ON");
}

} // namespace kestrova::server
