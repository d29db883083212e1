#include "features/student/ServiceFailure.h"

#include "core/network/ApiClient.h"

std::optional<QString> serverDetail(const HttpFailure &failure)
{
    const auto &reply = failure.reply();
    if (!reply || !reply->json || !reply->json->is_object())
        return std::nullopt;
    const auto it = reply->json->find("detail");
    if (it == reply->json->end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

ServiceError serviceErrorFor(const HttpFailure &failure, const QString &fallback)
{
    return ServiceError(serverDetail(failure).value_or(fallback));
}

QCoro::Task<HttpReply> getOrServiceError(QString path, QString fallback)
{
    try {
        co_return co_await ApiClient::client().get(std::move(path));
    } catch (const HttpFailure &failure) {
        throw serviceErrorFor(failure, fallback);
    }
}
