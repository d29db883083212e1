#include "core/config/ApiConfig.h"

#include "core/json/DecodeError.h"

#include <QUrl>

QString ApiConfig::pathSegment(const QString &value)
{
    // "." and ".." stay dot-segments however they are escaped (URL normalisation decodes %2E),
    // so such an id cannot name anything and is refused rather than sent.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        throw DecodeError("an id", "usable in an address", "\"" + value.toStdString() + "\"");
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ApiConfig::queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ApiConfig::getAssignment(const QString &id)
{
    return QStringLiteral("/assignments/") + pathSegment(id) + QStringLiteral("/student");
}

QString ApiConfig::studentOwnResult(const QString &id)
{
    return QStringLiteral("/assignments/") + pathSegment(id) + QStringLiteral("/my-result");
}

QString ApiConfig::practiceStart(const QString &examType, int classNum, int count)
{
    return QStringLiteral("/practice/start?exam_type=") + queryValue(examType) + QStringLiteral("&class_num=")
           + QString::number(classNum) + QStringLiteral("&count=") + QString::number(count);
}
