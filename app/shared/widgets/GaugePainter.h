#pragma once
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The ring of the score gauge: a grey track open at the bottom and the value arc over it.
// A new value or colour repaints only when shouldRepaint says the drawing changed.
class GaugePainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The track under the arc; the view binds it to the theme's line colour.
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)

public:
    explicit GaugePainter(QQuickItem *parent = nullptr);

    qreal value() const { return m_value; }
    void setValue(qreal value);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &color);

    // A value that is not a number always counts as changed.
    static bool shouldRepaint(qreal oldValue, const QColor &oldColor, qreal newValue, const QColor &newColor);
    // Draws the ring for a canvas of the given size; the radius follows the width alone.
    static void paintGauge(QPainter *painter, const QSizeF &size, qreal value, const QColor &color,
                           const QColor &track = QColor());

    void paint(QPainter *painter) override;

    static constexpr qreal strokeWidth = 10;

Q_SIGNALS:
    void valueChanged();
    void colorChanged();
    void trackColorChanged();

private:
    qreal m_value = 0;
    QColor m_color;
    QColor m_trackColor;
};
