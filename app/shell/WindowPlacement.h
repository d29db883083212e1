#pragma once
#include <QObject>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

// Where the first window opens: its preferred size, cut to 90 % of the screen's free area in
// each direction but never below the window's minimum, centred on that area.
class WindowPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QRect place(QSize preferred, QSize minimum, const QRect &available);
    // On the primary screen (where a new window opens).
    Q_INVOKABLE static QRect firstGeometry(QSize preferred, QSize minimum);
};
