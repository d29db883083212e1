/*
 * Wraps one sqlite3 prepared statement: the bind setters return the statement so calls chain, step
 * reports whether a row is ready, and the column getters read the current row. Preparation,
 * binding and stepping errors become std::runtime_error carrying SQLite's message, and the
 * destructor finalizes the handle. To run the statement again, call reset, which also clears the
 * bindings.
 */
#include "Statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace kestrova::server {

static void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

Statement::Statement(sqlite3 *db, std::string_view sql) : db_(db)
{
    check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr), "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement &Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before step runs.
    check(db_, sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement &Statement::bind(int index, int64_t value)
{
    check(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    check(db_, sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement &Statement::bind(int index, const std::optional<std::string> &value)
{
    // An empty optional binds SQL NULL; a present value, even empty text, binds as text.
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

Statement &Statement::bind(int index, const std::optional<int64_t> &value)
{
    return value ? bind(index, *value) : bindNull(index);
}

Statement &Statement::bindBlob(int index, std::string_view bytes)
{
    check(db_, sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement &Statement::bindNull(int index)
{
    check(db_, sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // SQLITE_BUSY, constraint violations and every other code besides ROW and DONE throw here.
    throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(db_));
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // Resets first, then clears the bindings, so the next use must bind every parameter again; any
    // left unbound read as NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

std::string Statement::text(int col) const
{
    const auto *p = sqlite3_column_text(stmt_, col);
    // column_text is called before column_bytes so the length counts the converted UTF-8 text.
    const int n = sqlite3_column_bytes(stmt_, col);
    // SQL NULL yields an empty string here; use optText to tell the two apart.
    return p ? std::string(reinterpret_cast<const char *>(p), static_cast<size_t>(n)) : std::string();
}

std::optional<std::string> Statement::optText(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return text(col);
}

int64_t Statement::integer(int col) const { return sqlite3_column_int64(stmt_, col); }

std::optional<int64_t> Statement::optInteger(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return integer(col);
}

double Statement::real(int col) const { return sqlite3_column_double(stmt_, col); }

std::optional<double> Statement::optReal(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return real(col);
}

std::string Statement::blob(int col) const
{
    const void *p = sqlite3_column_blob(stmt_, col);
    const int n = sqlite3_column_bytes(stmt_, col);
    return p ? std::string(static_cast<const char *>(p), static_cast<size_t>(n)) : std::string();
}

} // namespace kestrova::server
