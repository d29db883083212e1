#pragma once
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

// A reply of the wrong shape. The text is shown to the student as is, so it names the place in
// plain words and never quotes a value from the reply (which may hold answers).
class DecodeError : public std::runtime_error
{
public:
    // subject: where, e.g. "\"question_id\""; expected: "a whole number"; found: "text".
    DecodeError(std::string subject, std::string expected, std::string found);

    // The same failure seen from an enclosing key or list item: `context` is appended to the
    // subject, e.g. "item 2 of \"questions\"".
    [[nodiscard]] DecodeError within(std::string_view context) const;

    const std::string &subject() const { return m_subject; }
    const std::string &expected() const { return m_expected; }
    const std::string &found() const { return m_found; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    std::string m_subject;
    std::string m_expected;
    std::string m_found;
};
