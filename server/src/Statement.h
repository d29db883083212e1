#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrova::server {

// One prepared statement. Values only ever reach SQL through bind(); SQL text is
// always a literal of this program.
class Statement {
public:
    Statement(sqlite3 *db, std::string_view sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::string_view value);
    Statement &bind(int index, const char *value) { return bind(index, std::string_view(value)); }
    Statement &bind(int index, const std::string &value) { return bind(index, std::string_view(value)); }
    Statement &bind(int index, int64_t value);
    Statement &bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    Statement &bind(int index, double value);
    Statement &bind(int index, const std::optional<std::string> &value);
    Statement &bind(int index, const std::optional<int64_t> &value);
    Statement &bindNull(int index);
    Statement &bindBlob(int index, std::string_view bytes);

    // True while a row is available.
    bool step();
    void run(); // step once, expecting no row
    void reset();

    bool isNull(int col) const;
    std::string text(int col) const;
    std::optional<std::string> optText(int col) const;
    int64_t integer(int col) const;
    std::optional<int64_t> optInteger(int col) const;
    double real(int col) const;
    std::optional<double> optReal(int col) const;
    std::string blob(int col) const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace kestrova::server
