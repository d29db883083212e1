#pragma once
#include "core/network/HttpFailure.h"

#include <QString>

#include <exception>
#include <optional>

// Every failure's way to text, for data sources, controllers and views alike.
namespace ErrorText {
// A service error's text form starts with this marker; screens never show it.
inline const QString marker = QStringLiteral("Exception: ");

// The failure's text form: a service error's "Exception: " + message, a decode or store
// failure's own text, "Something went wrong" for what is not an exception.
QString textForm(std::exception_ptr failure);
// What a screen shows: the text with every marker removed (not only a leading one, so nested
// errors lose theirs too).
QString withoutMarker(QString text);
// textForm without the marker.
QString forScreen(std::exception_ptr failure);

// The server's own message: the "detail" of an error reply whose body is a JSON object, as text
// (a non-text value as its JSON text). Nothing when there was no reply, the body is not an
// object, or "detail" is missing or null.
std::optional<QString> serverDetail(const HttpFailure &failure);
// The message of a failed sign-in or password change: the server's detail (or, when that is
// missing or null, its "message"); otherwise the kind name, ": " and the client's description
// ("No response from server" when it has none).
QString failureMessage(const HttpFailure &failure);
} // namespace ErrorText
