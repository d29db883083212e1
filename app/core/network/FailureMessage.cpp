/*
 * Gives the text of a failed sign-in or password change. It comes from the reply's JSON "detail"
 * or "message" when the body is an object, otherwise from the failure's kind and description.
 */
#include "core/network/FailureMessage.h"

namespace {
std::optional<QString> field(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}
} // namespace

QString failureMessage(const HttpFailure &failure)
{
    const auto &reply = failure.reply();
    // A reply whose body was kept as text, or no reply at all, goes straight to the kind and
    // description.
    if (reply && reply->json && reply->json->is_object()) {
        if (auto detail = field(*reply->json, "detail"))
            return *detail;
        if (auto message = field(*reply->json, "message"))
            return *message;
    }
    const QString description = failure.description().isEmpty() ? QStringLiteral("No response from server")
                                                                 : failure.description();
    return failure.kindName() + QStringLiteral(": ") + description;
}
