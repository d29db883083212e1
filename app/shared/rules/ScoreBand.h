#pragma once
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The score bands shared by the gauge, the result cards and the progress figures, always
// decided on the unrounded percentage.
enum class ScoreBand { Good, Middling, Poor };

class ScoreBands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // 80 or more is good, 50 or more middling, anything else (not a number too) poor.
    static ScoreBand of(double percentage);
    static QColor color(ScoreBand band);
    // The band colour of a percentage.
    Q_INVOKABLE static QColor colorOf(double percentage) { return color(of(percentage)); }
};
