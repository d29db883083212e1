#include "Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace kestrova::server {

Database::Database(const std::filesystem::path &file)
{
    const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still allocate a handle that has to be closed. A null handle means
        // even the allocation failed.
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + file.string() + ": " + msg);
    }
    exec("PRAGMA journal_mode = WAL");
    // Foreign key enforcement is a per-connection setting, so it is set each time the database is
    // opened. The busy timeout is 5000 ms.
    exec("PRAGMA foreign_keys = ON");
    exec("PRAGMA busy_timeout = 5000");
}

Database::~Database() { sqlite3_close(db_); }

void Database::exec(const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("sql: " + msg);
    }
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

// IMMEDIATE takes the write lock at BEGIN rather than at the first write.
Database::Transaction::Transaction(Database &db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction()
{
    if (!done_) {
        // Errors from ROLLBACK are swallowed, because a throw from a destructor during stack
        // unwinding would end the program.
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Database::Transaction::commit()
{
    db_.exec("COMMIT");
    // done_ is set only after COMMIT succeeds, so a failed commit is still rolled back by the
    // destructor.
    done_ = true;
}

} // namespace kestrova::server
