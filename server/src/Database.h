#pragma once

#include "Statement.h"

#include <filesystem>
#include <mutex>
#include <string_view>

struct sqlite3;

namespace kestrova::server {

// The one SQLite connection. Request threads take lock() for the whole of a unit of work,
// so reads see a consistent state and writes never interleave.
class Database {
public:
    explicit Database(const std::filesystem::path &file);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    void exec(const char *sql);
    int64_t lastInsertId() const;
    int changes() const;

    // Commits on commit(), rolls back when left without it (an exception on the way).
    class Transaction {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        void commit();

    private:
        Database &db_;
        bool done_ = false;
    };

private:
    sqlite3 *db_ = nullptr;
    std::mutex mutex_;
};

} // namespace kestrova::server
