#include "ShapedText.h"

#include <QPainter>
#include <QTextLayout>

ShapedText::ShapedText(const QString &text, const QFont &font) : m_text(text)
{
    if (text.isEmpty())
        return;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    m_width = line.naturalTextWidth();
    // Positions are from the line box's top-left, the baseline at the line's ascent; fallback
    // fonts (a chapter in another script) come as runs of their own.
    m_runs = layout.glyphRuns();
}

void ShapedText::draw(QPainter *painter, const QPointF &topLeft, const QColor &color) const
{
    if (m_runs.isEmpty())
        return;
    painter->setPen(color);
    for (const QGlyphRun &run : m_runs)
        painter->drawGlyphRun(topLeft, run);
}
