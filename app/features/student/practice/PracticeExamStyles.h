#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The accent colour, icon and description of each exam type, matched exactly; any other type
// gets the grey-blue accent, the quiz icon and no description. The practice tab and the
// history share them.
class PracticeExamStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QColor accentOf(const QString &examType);
    // A Material icon name, drawn in the round style.
    Q_INVOKABLE static QString iconOf(const QString &examType);
    Q_INVOKABLE static QString descriptionOf(const QString &examType);
};
