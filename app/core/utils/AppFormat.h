#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The number and error texts of the shared rules, for QML bindings.
class AppFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString wholePercent(double value);
    Q_INVOKABLE static QString oneDecimal(double value);
    Q_INVOKABLE static QString oneDecimalPercent(double value);
    Q_INVOKABLE static QString errorText(const QString &text);
};
