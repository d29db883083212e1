#pragma once
#include "core/theme/AppTheme.h"
#include "shared/widgets/ShapedText.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Everything a practice history card shows, painted as one item: a fast scroll gives every
// card on screen a new row each frame, and one painted item costs far less to rebind and draw
// than the dozen texts, badges and icons it replaces. It draws the card too (fill, faint shadow
// ring, the focus border, the exam type's stripe), so it stands `margin` out on every side for
// the ring, on the page's colour (pageColor). What it paints is readable through the read-only
// properties.
class HistoryCardFace : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    // A PracticeHistoryItem.
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY recordChanged)
    // The palette (AppTheme): its colours change with the theme, and the face repaints.
    Q_PROPERTY(AppTheme *theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY stateChanged)
    Q_PROPERTY(bool down READ down WRITE setDown NOTIFY stateChanged)
    Q_PROPERTY(bool focusShown READ focusShown WRITE setFocusShown NOTIFY stateChanged)
    // The page's colour round the card: the face is opaque, so nothing under it is drawn.
    Q_PROPERTY(QColor pageColor READ pageColor WRITE setPageColor NOTIFY pageColorChanged)

    // How far the face stands out of the card on every side (for the shadow ring).
    Q_PROPERTY(qreal margin READ margin CONSTANT)
    // The card's height at the current width (the item is 2 × margin taller).
    Q_PROPERTY(qreal cardHeight READ cardHeight NOTIFY cardHeightChanged)
    // The card's accessible name.
    Q_PROPERTY(QString spoken READ spoken NOTIFY recordChanged)
    Q_PROPERTY(QColor stripeColor READ stripeColor NOTIFY recordChanged)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY recordChanged)
    Q_PROPERTY(QString chapter READ chapter NOTIFY recordChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY recordChanged)
    Q_PROPERTY(QColor percentColor READ percentColor NOTIFY recordChanged)
    Q_PROPERTY(QString correctText READ correctText NOTIFY recordChanged)
    Q_PROPERTY(bool clockShown READ clockShown NOTIFY recordChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY recordChanged)
    Q_PROPERTY(QStringList conceptLabels READ conceptLabels NOTIFY recordChanged)
    Q_PROPERTY(QVariantList conceptColors READ conceptColors NOTIFY recordChanged)

public:
    static constexpr qreal ringMargin = 2;

    explicit HistoryCardFace(QQuickItem *parent = nullptr);

    QVariant record() const { return m_record; }
    void setRecord(const QVariant &record);
    AppTheme *theme() const { return m_theme; }
    void setTheme(AppTheme *theme);
    bool hovered() const { return m_hovered; }
    void setHovered(bool hovered);
    bool down() const { return m_down; }
    void setDown(bool down);
    bool focusShown() const { return m_focusShown; }
    void setFocusShown(bool shown);
    QColor pageColor() const { return m_pageColor; }
    void setPageColor(const QColor &color);

    qreal margin() const { return ringMargin; }
    qreal cardHeight() const { return m_cardHeight; }
    QString spoken() const { return m_spoken; }
    QColor stripeColor() const { return m_accent; }
    QString typeLabel() const { return m_typeLabel; }
    QString chapter() const { return m_chapter; }
    QString percentText() const { return m_percentText; }
    QColor percentColor() const { return m_percentColor; }
    QString correctText() const { return m_correctText; }
    bool clockShown() const { return !m_dateText.isEmpty(); }
    QString dateText() const { return m_dateText; }
    QStringList conceptLabels() const { return m_conceptLabels; }
    QVariantList conceptColors() const;

Q_SIGNALS:
    void recordChanged();
    void themeChanged();
    void stateChanged();
    void cardHeightChanged();
    void pageColorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void paint(QPainter *painter) const;
    // Where the concept badges go at the current width, and the card's height with them.
    void relayout();
    void paintChrome(QPainter *painter, const QColor &fill, const QColor &focus, const QColor &ring) const;
    void paintBadge(QPainter *painter, const QRectF &rect, const ShapedText &label, const QColor &color,
                    const QColor &surface) const;

    QVariant m_record;
    QPointer<AppTheme> m_theme;
    bool m_hovered = false;
    bool m_down = false;
    bool m_focusShown = false;
    QColor m_pageColor;

    QString m_spoken;
    QColor m_accent;
    QString m_typeLabel;
    QString m_chapter;
    QString m_percentText;
    QColor m_percentColor;
    QString m_correctText;
    QString m_dateText;
    QStringList m_conceptLabels;
    QList<QColor> m_conceptColors;

    // The texts shaped once when the row arrives (the chapter again, elided, when the width
    // changes); badge widths in whole pixels; positions of the concept badges (card coordinates).
    ShapedText m_typeShaped;
    ShapedText m_chapterShaped;
    ShapedText m_chapterShown;
    ShapedText m_percentShaped;
    ShapedText m_correctShaped;
    ShapedText m_dateShaped;
    QList<ShapedText> m_conceptTexts;
    qreal m_typeWidth = 0;
    qreal m_chapterX = 0;
    QList<qreal> m_conceptWidths;
    QList<QPointF> m_conceptAt;
    qreal m_cardHeight = 0;
};
