#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Sizes of the loading placeholders.
class ShimmerLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(qreal margin READ margin CONSTANT)
    Q_PROPERTY(qreal gap READ gap CONSTANT)
    Q_PROPERTY(qreal cardHeight READ cardHeight CONSTANT)
    Q_PROPERTY(int listCount READ listCount CONSTANT)
    Q_PROPERTY(qreal gridTileHeight READ gridTileHeight CONSTANT)
    Q_PROPERTY(int gridTileCount READ gridTileCount CONSTANT)
    Q_PROPERTY(qreal figureHeight READ figureHeight CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal margin() { return 16; }
    static constexpr qreal gap() { return 16; }
    static constexpr qreal cardHeight() { return 110; }
    static constexpr int listCount() { return 4; }
    static constexpr qreal gridTileHeight() { return 160; }
    static constexpr int gridTileCount() { return 4; }
    static constexpr qreal figureHeight() { return 140; }

    // Two tiles to a row, sized from the whole window (not the parent): the outer margins and
    // the one gap between the columns come off first.
    Q_INVOKABLE static constexpr qreal gridTileWidth(qreal windowWidth)
    {
        return (windowWidth - 2 * margin() - gap()) / 2;
    }
};
