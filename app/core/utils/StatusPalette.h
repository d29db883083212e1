/*
 * Exposes fixed status colours to QML as a singleton of CONSTANT properties. Each static getter
 * builds a fresh QColor from literal RGB components, so C++ code can call it without an instance.
 * scoreColor picks green, amber or red through the shared band rules.
 */
#pragma once
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The fixed status colours (badges, score bands, errors). They stay the same in the dark theme.
class StatusPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor sky READ sky CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    // Neutral greys of the placeholders, the strip and the gauge track.
    Q_PROPERTY(QColor placeholderBase READ placeholderBase CONSTANT)
    Q_PROPERTY(QColor placeholderHighlight READ placeholderHighlight CONSTANT)
    Q_PROPERTY(QColor lightGrey READ lightGrey CONSTANT)
    Q_PROPERTY(QColor lineGrey READ lineGrey CONSTANT)
    Q_PROPERTY(QColor midGrey READ midGrey CONSTANT)
    Q_PROPERTY(QColor darkGrey READ darkGrey CONSTANT)

public:
    using QObject::QObject;

    // Green, amber and red are the colours ScoreBands::color returns, so changing them recolours
    // every score band.
    static QColor green() { return QColor(0x16, 0xA3, 0x4A); }
    static QColor amber() { return QColor(0xD9, 0x77, 0x06); }
    static QColor red() { return QColor(0xDC, 0x26, 0x26); }
    static QColor primary() { return QColor(0x0F, 0x4C, 0x81); }
    static QColor purple() { return QColor(0x7C, 0x3A, 0xED); }
    static QColor sky() { return QColor(0x0E, 0xA5, 0xE9); }
    static QColor teal() { return QColor(0x0F, 0x76, 0x6E); }
    static QColor grey() { return QColor(0x9E, 0x9E, 0x9E); }
    // Same components as lineGrey, but a separate literal, so changing one leaves the other as it
    // is.
    static QColor placeholderBase() { return QColor(0xE5, 0xE7, 0xEB); }
    static QColor placeholderHighlight() { return QColor(0xF9, 0xFA, 0xFB); }
    static QColor lightGrey() { return QColor(0xF3, 0xF4, 0xF6); }
    static QColor lineGrey() { return QColor(0xE5, 0xE7, 0xEB); }
    static QColor midGrey() { return QColor(0x6B, 0x72, 0x80); }
    static QColor darkGrey() { return QColor(0x37, 0x41, 0x51); }

    // The band colour of a percentage (decided on the unrounded value).
    Q_INVOKABLE static QColor scoreColor(double percentage);
};
