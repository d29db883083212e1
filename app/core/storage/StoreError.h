#pragma once
#include <QString>
#include <QVariantMap>
#include <stdexcept>

// A failure of the operating system's secure store itself (not "entry not found").
// The text names the operation and the key, never a value.
class StoreError : public std::runtime_error
{
public:
    StoreError(const QString &operation, const QString &key, const QString &reason)
        : std::runtime_error(QStringLiteral("Secure store could not %1 \"%2\": %3")
                                 .arg(operation, key, reason).toStdString())
    {}
};

namespace StoreUnavailable {
// The login screen's argument that says the session could not be read or wiped, so the student
// learns why they will not stay signed in.
inline const QString argument = QStringLiteral("storeUnavailable");
inline QVariantMap loginArguments(bool storeFailed)
{
    return storeFailed ? QVariantMap{{argument, true}} : QVariantMap{};
}
} // namespace StoreUnavailable
