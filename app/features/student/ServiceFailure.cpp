/*
 * Turns a failed HTTP call into a ServiceError, using the server's detail when there is one and
 * the caller's fallback text otherwise. getOrServiceError applies this to a raw GET.
 */
#include "features/student/ServiceFailure.h"

#include "core/network/ApiClient.h"
#include "core/network/ErrorText.h"

ServiceError serviceErrorFor(const HttpFailure &failure, const QString &fallback)
{
    return ServiceError(ErrorText::serverDetail(failure).value_or(fallback));
}

QCoro::Task<HttpReply> getOrServiceError(QString path, QString fallback)
{
    try {
        co_return co_await ApiClient::client().getRaw(std::move(path));
    } catch (const HttpFailure &failure) {
        // Only HttpFailure is converted; any other exception from the client propagates unchanged.
        throw serviceErrorFor(failure, fallback);
    }
}
