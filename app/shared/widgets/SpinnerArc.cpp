#include "SpinnerArc.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

SpinnerArc::SpinnerArc(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SpinnerArc::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SpinnerArc::setLineWidth(qreal width)
{
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    Q_EMIT lineWidthChanged();
    update();
}

void SpinnerArc::paint(QPainter *painter)
{
    // The stroke stays inside the item: the circle runs through the middle of the line.
    const qreal side = std::min(width(), height());
    const qreal inset = m_lineWidth / 2;
    if (side <= 2 * inset)
        return;
    const QRectF square((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - 2 * inset, side - 2 * inset);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
    painter->setBrush(Qt::NoBrush);
    // From three o'clock, 270° clockwise (Qt counts sixteenths of a degree, counter-clockwise).
    painter->drawArc(square, 0, -270 * 16);
}
