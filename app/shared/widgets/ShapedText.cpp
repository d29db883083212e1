#include "ShapedText.h"

#include <QPainter>
#include <QTextLayout>

ShapedText::ShapedText(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return;
    auto layout = std::make_shared<QTextLayout>(text, font);
    // Kept shaped: drawing it again reuses the glyphs (measured: drawing a kept layout costs
    // what one plain drawText does, which shapes on every call).
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    const QTextLine line = layout->createLine();
    layout->endLayout();
    m_width = line.naturalTextWidth();
    m_layout = std::move(layout);
}

void ShapedText::draw(QPainter *painter, const QPointF &topLeft, const QColor &color) const
{
    if (!m_layout)
        return;
    painter->setPen(color);
    m_layout->draw(painter, topLeft);
}
