/*
 * Strips every occurrence of the exception marker from an error message.
 */
#include "core/utils/ErrorText.h"

QString ErrorText::forDisplay(const QString &errorText)
{
    QString shown = errorText;
    shown.remove(QStringLiteral("Exception: "));
    return shown;
}
