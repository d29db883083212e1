#pragma once
#include <QString>

namespace ErrorText {
// A service error reads "Exception: " + message; screens show it with every such marker
// removed (not only a leading one), so nested errors lose theirs too.
QString forDisplay(const QString &errorText);
} // namespace ErrorText
