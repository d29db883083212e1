#pragma once
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The spinner's three-quarter arc, painted once per size and colour; the spinner turns the
// item, so a turning arc costs no repaint. A painted item and not a Shape: Qt 6.4's software
// Shape renderer crashes when a Shape leaves the window and comes back (a popup that closes
// and opens again before the next frame) and its new node lands at the old one's address.
class SpinnerArc : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit SpinnerArc(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    void lineWidthChanged();

private:
    QColor m_color;
    qreal m_lineWidth = 2;
};
