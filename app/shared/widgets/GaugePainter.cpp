/*
 * Paints the score ring. The setters store the value and colours and schedule a repaint, and paint
 * hands the item's size and that state to the static paintGauge, which works on any painter.
 * paintGauge strokes the whole track first, then the value arc from the same start point over it,
 * with the same round-capped pen.
 */
#include "GaugePainter.h"

#include "core/theme/AppTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {
// Painter paths count degrees counter-clockwise from three o'clock: the ring starts at 135°
// clockwise (lower left) and runs 270° clockwise over the top to the lower right.
constexpr qreal startAngle = -135;
constexpr qreal fullSweep = -270;

// Moves to the arc's first point before arcTo; otherwise the empty path would begin at the origin
// and draw a line from there to the arc.
QPainterPath arc(const QRectF &square, qreal sweep)
{
    QPainterPath path;
    path.arcMoveTo(square, startAngle);
    path.arcTo(square, startAngle, sweep);
    return path;
}
} // namespace

GaugePainter::GaugePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

bool GaugePainter::shouldRepaint(qreal oldValue, const QColor &oldColor, qreal newValue, const QColor &newColor)
{
    // NaN compares unequal even to itself, so setting a NaN value always stores it, emits and
    // repaints.
    return !(oldValue == newValue) || oldColor != newColor;
}

void GaugePainter::setValue(qreal value)
{
    if (!shouldRepaint(m_value, m_color, value, m_color))
        return;
    m_value = value;
    Q_EMIT valueChanged();
    update();
}

void GaugePainter::setColor(const QColor &color)
{
    if (!shouldRepaint(m_value, m_color, m_value, color))
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void GaugePainter::setTrackColor(const QColor &color)
{
    if (color == m_trackColor)
        return;
    m_trackColor = color;
    Q_EMIT trackColorChanged();
    update();
}

void GaugePainter::paintGauge(QPainter *painter, const QSizeF &size, qreal value, const QColor &color,
                              const QColor &track)
{
    // The radius follows the width alone and is pulled in by a whole stroke width, though the pen
    // reaches only half of it past the circle. For example, width 120 gives radius 50 and an outer
    // edge 55 from the centre. A width of 20 or less draws nothing.
    const qreal radius = size.width() / 2 - strokeWidth;
    if (radius <= 0)
        return;
    const QRectF square(size.width() / 2 - radius, size.height() / 2 - radius, 2 * radius, 2 * radius);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(track.isValid() ? track : AppTheme::lineGrey(), strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(arc(square, fullSweep));
    // Zero, negative and NaN values draw only the track; !(value > 0) also catches NaN, which
    // value <= 0 would let through.
    if (!(value > 0))
        return;
    // The value is a percentage. For example, 75 gives 0.75 and a sweep of -202.5°, which ends
    // just above three o'clock; anything above 100 clamps to the full ring.
    const qreal fraction = std::clamp(value / 100.0, 0.0, 1.0);
    pen.setColor(color);
    painter->setPen(pen);
    painter->drawPath(arc(square, fullSweep * fraction));
}

void GaugePainter::paint(QPainter *painter)
{
    paintGauge(painter, size(), m_value, m_color, m_trackColor);
}
