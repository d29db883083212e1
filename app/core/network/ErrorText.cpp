/*
 * Turns failures into text. textForm rethrows the stored exception and takes the first matching
 * handler, and forScreen strips the marker from that text. failureMessage prefers the server's own
 * JSON member over the client's kind and description.
 */
#include "core/network/ErrorText.h"

#include "core/json/DecodeError.h"
#include "core/network/ServiceError.h"

namespace {
// A string member is returned as it stands and any other non-null value as its JSON text, so 5
// becomes "5".
std::optional<QString> memberText(const HttpFailure &failure, const char *key)
{
    const auto &reply = failure.reply();
    if (!reply || !reply->json || !reply->json->is_object())
        return std::nullopt;
    const auto it = reply->json->find(key);
    if (it == reply->json->end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}
} // namespace

namespace ErrorText {

QString textForm(std::exception_ptr failure)
{
    try {
        // Handlers are tried in order, so the specific types must stay above std::exception.
        std::rethrow_exception(failure);
    } catch (const ServiceError &e) {
        return e.toString();
    } catch (const DecodeError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Something went wrong");
    }
}

QString withoutMarker(QString text)
{
    // QString::remove drops every occurrence, so "Exception: Exception: x" becomes "x".
    text.remove(marker);
    return text;
}

QString forScreen(std::exception_ptr failure)
{
    return withoutMarker(textForm(failure));
}

std::optional<QString> serverDetail(const HttpFailure &failure)
{
    return memberText(failure, "detail");
}

QString failureMessage(const HttpFailure &failure)
{
    if (auto detail = serverDetail(failure))
        return *detail;
    if (auto message = memberText(failure, "message"))
        return *message;
    // Example: a refused connection without a reply gives "connectionError: The server refused the
    // connection".
    const QString description = failure.description().isEmpty() ? QStringLiteral("No response from server")
                                                                 : failure.description();
    return failure.kindName() + QStringLiteral(": ") + description;
}

} // namespace ErrorText
