#pragma once
#include "core/network/HttpFailure.h"

#include <QString>

// The message of a failed sign-in or password change: the reply's "detail" (or, when that is
// missing or null, its "message"); otherwise the kind name, ": " and the client's description
// ("No response from server" when it has none). A non-text value is shown as its JSON text.
QString failureMessage(const HttpFailure &failure);
