/*
 * Builds the student-facing message from the subject, the expected kind and the found kind. The
 * three parts are also kept so within() can rebuild the message with a longer subject.
 */
#include "core/json/DecodeError.h"

namespace {
std::string compose(const std::string &subject, const std::string &expected, const std::string &found)
{
    return "Unexpected reply from the server: " + subject + " should be " + expected + ", but it is "
           + found + ".";
}
} // namespace

DecodeError::DecodeError(std::string subject, std::string expected, std::string found)
    : std::runtime_error(compose(subject, expected, found))
    , m_subject(std::move(subject))
    , m_expected(std::move(expected))
    , m_found(std::move(found))
{
}

// Example: subject "\"id\"" with context "item 2 of \"questions\"" gives "\"id\" in item 2 of
// \"questions\"".
DecodeError DecodeError::within(std::string_view context) const
{
    return DecodeError(m_subject + " in " + std::string(context), m_expected, m_found);
}
