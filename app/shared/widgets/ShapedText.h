#pragma once
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

// One line of text shaped once, for items that paint: a painted list row draws its texts on
// every paint, and shaping them each time (and again to measure them) cost more than drawing
// them. Copies share the shaped line.
class ShapedText
{
public:
    ShapedText() = default;
    ShapedText(const QString &text, const QFont &font);

    qreal width() const { return m_width; }
    // Draws the line with the top of its line box at `topLeft`.
    void draw(QPainter *painter, const QPointF &topLeft, const QColor &color) const;

private:
    std::shared_ptr<const QTextLayout> m_layout;
    qreal m_width = 0;
};
