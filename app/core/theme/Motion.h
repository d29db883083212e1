/*
 * Exposes fixed animation timings in milliseconds and two easing curves to QML as a singleton.
 * Every property is CONSTANT, so bindings read it once and never wait for a change signal, while
 * C++ calls the static functions without an instance.
 */
#pragma once
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Durations and curves of the shared views' animations.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int stateChangeMs READ stateChangeMs CONSTANT)
    Q_PROPERTY(int entranceMs READ entranceMs CONSTANT)
    Q_PROPERTY(int shimmerPeriodMs READ shimmerPeriodMs CONSTANT)
    Q_PROPERTY(int gaugeMs READ gaugeMs CONSTANT)
    Q_PROPERTY(int stripScrollMs READ stripScrollMs CONSTANT)
    Q_PROPERTY(QEasingCurve easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QEasingCurve easeOutCubic READ easeOutCubic CONSTANT)

public:
    using QObject::QObject;

    static constexpr int stateChangeMs() { return 120; }
    static constexpr int entranceMs() { return 300; }
    static constexpr int shimmerPeriodMs() { return 1500; }
    static constexpr int gaugeMs() { return 800; }
    static constexpr int stripScrollMs() { return 200; }
    // The standard ease-out: cubic Bézier (0, 0) (0.58, 1).
    static QEasingCurve easeOut();
    // This is the built-in OutCubic curve, unlike the hand-built Bézier of easeOut().
    static QEasingCurve easeOutCubic() { return QEasingCurve(QEasingCurve::OutCubic); }
};
