/*
 * Rethrows a stored failure to pick its text by type, and passes every text except the last-resort
 * one through ErrorText::forDisplay.
 */
#include "core/network/FailureText.h"

#include "core/network/HttpFailure.h"
#include "core/network/ServiceError.h"
#include "core/utils/ErrorText.h"
#include "shared/models/DecodeError.h"

namespace FailureText {

QString withoutPrefix(QString text)
{
    return ErrorText::forDisplay(text);
}

QString forScreen(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ServiceError &e) {
        return withoutPrefix(e.toString());
    } catch (const DecodeError &e) {
        return withoutPrefix(e.message());
    } catch (const std::exception &e) {
        return withoutPrefix(QString::fromUtf8(e.what()));
    } catch (...) {
        // Anything matched by no handler above shows this fixed text, which is not passed through
        // the filter.
        return QStringLiteral("Something went wrong");
    }
}

} // namespace FailureText
