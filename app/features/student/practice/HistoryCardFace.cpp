#include "HistoryCardFace.h"

#include "core/theme/AppTheme.h"
#include "features/student/practice/PracticeHistoryController.h"
#include "shared/widgets/TintedIcons.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
// The card's padding and the gaps between its rows and parts.
constexpr qreal padLeft = 20, padRight = 16, padTop = 14, padBottom = 14;
constexpr qreal rowGap = 8, metaRowHeight = 20, badgeGap = 6, iconGap = 6;
constexpr qreal badgePadX = 10, badgePadY = 4;
constexpr qreal radius = 14, stripeWidth = 5;
constexpr int smallIcon = 16, chevronIcon = 18;

// Fonts and their metrics, made once: every card uses the same few.
struct Type
{
    QFont font;
    QFontMetricsF metrics;
    explicit Type(const QFont &f) : font(f), metrics(f) {}
};
const Type &badgeType() { static const Type t(AppTheme::font(11, QFont::DemiBold)); return t; }
const Type &chapterType() { static const Type t(AppTheme::font(14, QFont::DemiBold)); return t; }
const Type &percentType() { static const Type t(AppTheme::font(16, QFont::Bold)); return t; }
const Type &smallType() { static const Type t(AppTheme::bodySmall()); return t; }
const Type &viewType() { static const Type t(AppTheme::font(13, QFont::DemiBold)); return t; }

const QString &viewLabel() { static const QString s = QStringLiteral("View"); return s; }

// A line's height as a Text item takes it: whole pixels.
qreal lineHeight(const Type &type) { return std::ceil(type.metrics.height()); }
qreal badgeHeight() { return lineHeight(badgeType()) + 2 * badgePadY; }
// Whole pixels, so a badge's ends and middle meet without a seam.
qreal badgeWidth(const ShapedText &label) { return std::ceil(label.width() + 2 * badgePadX); }
qreal firstRowHeight()
{
    return std::max({badgeHeight(), lineHeight(chapterType()), lineHeight(percentType())});
}

// `over` laid on `base` at its own opacity (as Qt.tint does).
QColor tint(const QColor &base, const QColor &over)
{
    const float a = over.alphaF();
    if (a >= 1.0f)
        return over;
    if (a <= 0.0f)
        return base;
    const float inv = 1.0f - a;
    return QColor::fromRgbF(over.redF() * a + base.redF() * inv, over.greenF() * a + base.greenF() * inv,
                            over.blueF() * a + base.blueF() * inv, a + inv * base.alphaF());
}

// A badge's label colour on its fill. On the dark theme finding it takes up to a hundred
// contrast checks; a page of cards repeats the same few colours, so each is found once.
QColor legibleInk(const AppTheme &theme, const QColor &color, const QColor &fill)
{
    static QHash<QPair<QRgb, QRgb>, QColor> known;
    static qreal knownDarkness = -1;
    if (theme.darkness() != knownDarkness) {
        known.clear();
        knownDarkness = theme.darkness();
    }
    const QPair<QRgb, QRgb> key(color.rgba(), fill.rgba());
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    return *known.insert(key, theme.legibleOn(color, fill, knownDarkness));
}

const ShapedText &viewText() { static const ShapedText t(viewLabel(), viewType().font); return t; }

// A filled circle `diameter` device pixels wide on a clear ground: its halves are a badge's
// round ends. Antialiased curves are costly to fill; a page repeats the same few badge colours.
QImage badgeEnds(int diameter, const QColor &fill)
{
    static QHash<QPair<int, QRgb>, QImage> cache;
    const QPair<int, QRgb> key(diameter, fill.rgba());
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;
    if (cache.size() >= 64)
        cache.clear(); // a theme change or a new pixel ratio leaves old ones behind
    QImage image(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    painter.end();
    return *cache.insert(key, image);
}

void drawIcon(QPainter *painter, const QString &name, const QString &style, int size, const QColor &color, qreal x,
              qreal y)
{
    // Icons are rendered at the screen's density (the painter's scale).
    const qreal ratio = std::max(1.0, std::abs(painter->deviceTransform().m11()));
    const QImage image = TintedIcons::get(name, style, size, color, ratio);
    if (!image.isNull())
        painter->drawImage(QRectF(x, y, size, size), image);
}

// The face on screen: the picture it is painted into and the texture that shows it.
class FaceNode : public QSGNode
{
public:
    ~FaceNode() override { delete texture; }

    QSGImageNode *image = nullptr;
    QSGTexture *texture = nullptr;
    QImage picture;
};
} // namespace

HistoryCardFace::HistoryCardFace(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode *HistoryCardFace::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<FaceNode *>(oldNode);
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty() || !m_theme) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new FaceNode;
        node->image = window()->createImageNode();
        node->image->setFiltering(QSGTexture::Linear);
        node->appendChildNode(node->image);
    }
    // The texture shares the picture's pixels: it goes first, or painting would copy the whole
    // picture before covering all of it. The picture is repainted whole (the card's chrome
    // covers every pixel), so it needs no clearing either.
    delete node->texture;
    node->texture = nullptr;
    // A reused card takes rows of other heights: the picture only grows, and shows the part the
    // card needs. Making a new one for each height cost a fresh allocation, page faults and all,
    // on every change.
    if (node->picture.width() != pixels.width() || node->picture.height() < pixels.height()) {
        const int kept = node->picture.width() == pixels.width() ? node->picture.height() : 0;
        node->picture = QImage(pixels.width(), std::max(pixels.height(), kept), QImage::Format_RGB32);
    }
    // Scaled by the painter, not by a pixel ratio on the picture: the chrome and badges are
    // copied in device pixels after resetting the painter's transform.
    QPainter painter(&node->picture);
    painter.scale(ratio, ratio);
    painter.setClipRect(QRectF(0, 0, width(), height()));
    paint(&painter);
    painter.end();
    node->texture = window()->createTextureFromImage(node->picture);
    node->image->setTexture(node->texture);
    node->image->setSourceRect(QRectF(QPointF(0, 0), pixels));
    node->image->setRect(boundingRect());
    return node;
}

void HistoryCardFace::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        update();
}

void HistoryCardFace::setRecord(const QVariant &record)
{
    m_record = record;
    const auto item = record.value<PracticeHistoryItem>();
    const QVariantMap card = PracticeHistoryController::cardOf(item);
    m_spoken = card.value(QStringLiteral("spoken")).toString();
    m_accent = card.value(QStringLiteral("accent")).value<QColor>();
    m_typeLabel = item.examType();
    m_chapter = item.chapterName();
    m_percentText = card.value(QStringLiteral("percentText")).toString();
    m_percentColor = card.value(QStringLiteral("bandColor")).value<QColor>();
    m_correctText = card.value(QStringLiteral("correctLine")).toString();
    m_dateText = card.value(QStringLiteral("dateText")).toString();
    m_conceptLabels.clear();
    m_conceptColors.clear();
    m_conceptTexts.clear();
    m_conceptWidths.clear();
    for (const QVariant &entry : card.value(QStringLiteral("concepts")).toList()) {
        const QVariantMap map = entry.toMap();
        m_conceptLabels.append(map.value(QStringLiteral("text")).toString());
        m_conceptColors.append(map.value(QStringLiteral("color")).value<QColor>());
        m_conceptTexts.append(ShapedText(m_conceptLabels.constLast(), badgeType().font));
        m_conceptWidths.append(badgeWidth(m_conceptTexts.constLast()));
    }
    m_typeShaped = ShapedText(m_typeLabel, badgeType().font);
    m_typeWidth = badgeWidth(m_typeShaped);
    m_chapterShaped = ShapedText(m_chapter, chapterType().font);
    m_percentShaped = ShapedText(m_percentText, percentType().font);
    m_correctShaped = ShapedText(m_correctText, smallType().font);
    m_dateShaped = ShapedText(m_dateText, smallType().font);
    Q_EMIT recordChanged();
    relayout();
    update();
}

void HistoryCardFace::setTheme(AppTheme *theme)
{
    if (theme == m_theme)
        return;
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    if (m_theme)
        connect(m_theme, &AppTheme::colorsChanged, this, [this] { update(); });
    Q_EMIT themeChanged();
    update();
}

void HistoryCardFace::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    Q_EMIT stateChanged();
    update();
}

void HistoryCardFace::setDown(bool down)
{
    if (down == m_down)
        return;
    m_down = down;
    Q_EMIT stateChanged();
    update();
}

void HistoryCardFace::setPageColor(const QColor &color)
{
    if (color == m_pageColor)
        return;
    m_pageColor = color;
    Q_EMIT pageColorChanged();
    update();
}

void HistoryCardFace::setFocusShown(bool shown)
{
    if (shown == m_focusShown)
        return;
    m_focusShown = shown;
    Q_EMIT stateChanged();
    update();
}

QVariantList HistoryCardFace::conceptColors() const
{
    QVariantList colors;
    for (const QColor &color : m_conceptColors)
        colors.append(color);
    return colors;
}

void HistoryCardFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        relayout();
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void HistoryCardFace::relayout()
{
    // The chapter takes the room between the type badge and the percentage, elided to fit.
    const qreal right = width() - 2 * ringMargin - padRight;
    const qreal percentX = right - m_percentShaped.width();
    m_chapterX = padLeft + m_typeWidth + 10;
    const qreal chapterWidth = std::max<qreal>(0, percentX - 10 - m_chapterX);
    if (m_chapterShaped.width() <= chapterWidth)
        m_chapterShown = m_chapterShaped;
    else if (width() > 0)
        m_chapterShown = ShapedText(chapterType().metrics.elidedText(m_chapter, Qt::ElideRight, chapterWidth),
                                    chapterType().font);
    else
        m_chapterShown = ShapedText(); // no room yet: never the previous row's chapter

    // The badges flow left to right and wrap, as a Flow would.
    const qreal available = width() - 2 * ringMargin - padLeft - padRight;
    const qreal top = padTop + firstRowHeight() + rowGap + metaRowHeight + rowGap;
    const qreal badgeLine = badgeHeight();
    m_conceptAt.clear();
    qreal x = 0, y = 0;
    for (const qreal w : std::as_const(m_conceptWidths)) {
        if (x > 0 && x + w > available) {
            x = 0;
            y += badgeLine + badgeGap;
        }
        m_conceptAt.append(QPointF(padLeft + x, top + y));
        x += w + badgeGap;
    }
    qreal height = padTop + firstRowHeight() + rowGap + metaRowHeight + padBottom;
    if (!m_conceptAt.isEmpty())
        height += rowGap + y + badgeLine;
    if (height != m_cardHeight) {
        m_cardHeight = height;
        Q_EMIT cardHeightChanged();
    }
}

void HistoryCardFace::paintBadge(QPainter *painter, const QRectF &rect, const ShapedText &label, const QColor &color,
                                 const QColor &surface) const
{
    // The fill is the colour's tint over the surface (as the label's contrast is judged). Drawn
    // in device pixels: two halves of a kept circle and a plain fill between them.
    const QColor fill = tint(surface, AppTheme::alpha(color, 0.12));
    const QRect box = painter->deviceTransform().mapRect(rect).toRect();
    const int h = box.height();
    const int left = h / 2, rightPart = h - left;
    const QImage ends = badgeEnds(h, fill);
    painter->save();
    painter->resetTransform();
    painter->drawImage(QRect(box.x(), box.y(), left, h), ends, QRect(0, 0, left, h));
    if (box.width() > h)
        painter->fillRect(QRect(box.x() + left, box.y(), box.width() - h, h), fill);
    painter->drawImage(QRect(box.x() + std::max(left, box.width() - rightPart), box.y(), rightPart, h), ends,
                       QRect(left, 0, rightPart, h));
    painter->restore();
    const QColor ink = m_theme ? legibleInk(*m_theme, color, fill) : color;
    label.draw(painter, QPointF(rect.x() + badgePadX, rect.y() + badgePadY), ink);
}

namespace {
// The card's body, ring, stripe and focus border as one opaque picture on the page's colour,
// kept for the few sizes, exam types and states a page shows. Drawn with antialiased curves they are large path
// fills, which the raster engine splits across its thread pool on every paint; copying a ready
// picture is a plain blit.
QImage cardChrome(const QSize &pixels, qreal ratio, const QColor &page, const QColor &fill, const QColor &stripe,
                  const QColor &focus, const QColor &ring)
{
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6 %7 %8")
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(ratio)
                            .arg(page.rgba())
                            .arg(fill.rgba())
                            .arg(stripe.rgba())
                            .arg(focus.isValid() ? focus.rgba() : 0)
                            .arg(ring.rgba());
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;
    if (cache.size() >= 48)
        cache.clear(); // a window resize or theme change leaves old sizes behind

    // Opaque, in the raster engine's own opaque format: copied line by line, never blended.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(page.rgb());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    const qreal m = HistoryCardFace::ringMargin;
    painter.translate(m, m);
    const qreal w = pixels.width() / ratio - 2 * m;
    const qreal h = pixels.height() / ratio - 2 * m;
    // The soft shadow: a faint ring one pixel out, reaching lower below the card.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 1.5));
    painter.drawRoundedRect(QRectF(-1, -0.5, w + 2, h + 2.5).adjusted(0.75, 0.75, -0.75, -0.75), radius + 0.25,
                            radius + 0.25);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, w, h), radius, radius);
    painter.drawPath(body);
    // The exam type's stripe down the left edge, following the rounded corners.
    painter.setClipPath(body);
    painter.fillRect(QRectF(0, 0, stripeWidth, h), stripe);
    painter.setClipping(false);
    if (focus.isValid()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(focus, 2));
        painter.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), radius - 1, radius - 1);
    }
    painter.end();
    return *cache.insert(key, image);
}
} // namespace

void HistoryCardFace::paintChrome(QPainter *painter, const QColor &fill, const QColor &focus, const QColor &ring) const
{
    // In device pixels, so a high-density screen's scale does not turn the copy into a
    // transformed draw.
    const QRect target = painter->deviceTransform().mapRect(QRectF(-ringMargin, -ringMargin, width(), height())).toAlignedRect();
    const qreal ratio = target.width() / width();
    const QImage chrome = cardChrome(target.size(), ratio, m_pageColor, fill, m_accent, focus, ring);
    painter->save();
    painter->resetTransform();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(target.topLeft(), chrome);
    painter->restore();
}

void HistoryCardFace::paint(QPainter *painter) const
{
    if (!m_theme)
        return;
    const AppTheme &theme = *m_theme;
    const bool dark = theme.dark();
    const QColor surface = theme.surface();
    const QColor onBrand = AppTheme::onBrand();
    const QColor accentInk = dark ? tint(m_accent, AppTheme::alpha(onBrand, 0.55)) : m_accent;
    const QColor brandInk = dark ? tint(AppTheme::brand(), AppTheme::alpha(onBrand, 0.5)) : AppTheme::brand();
    const QColor secondary = theme.secondaryText();

    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(ringMargin, ringMargin);
    const qreal w = width() - 2 * ringMargin;

    const QColor fill = m_down      ? tint(surface, AppTheme::alpha(theme.text(), 0.06))
                        : m_hovered ? tint(surface, AppTheme::alpha(theme.text(), 0.03))
                                    : surface;
    paintChrome(painter, fill, m_focusShown ? brandInk : QColor(), AppTheme::alpha(AppTheme::ink(), dark ? 0.3 : 0.09));

    // First row: type badge, chapter (elided), percentage on the right, all top-aligned.
    const qreal right = w - padRight;
    paintBadge(painter, QRectF(padLeft, padTop, m_typeWidth, badgeHeight()), m_typeShaped, accentInk, surface);
    m_percentShaped.draw(painter, QPointF(right - m_percentShaped.width(), padTop), m_percentColor);
    m_chapterShown.draw(painter, QPointF(m_chapterX, padTop), theme.text());

    // Second row: count and date on the left, "View ›" on the right, centred in 20 px.
    const qreal rowTop = padTop + firstRowHeight() + rowGap;
    const qreal leftHeight = std::max<qreal>(smallIcon, lineHeight(smallType()));
    const qreal leftTop = rowTop + (metaRowHeight - leftHeight) / 2;
    drawIcon(painter, QStringLiteral("quiz"), QStringLiteral("outlined"), smallIcon, secondary, padLeft, leftTop);
    qreal x = padLeft + smallIcon + iconGap;
    m_correctShaped.draw(painter, QPointF(x, leftTop), secondary);
    if (clockShown()) {
        x += m_correctShaped.width() + iconGap + 8 + iconGap;
        drawIcon(painter, QStringLiteral("access_time"), QStringLiteral("round"), smallIcon, secondary, x, leftTop);
        x += smallIcon + iconGap;
        m_dateShaped.draw(painter, QPointF(x, leftTop), secondary);
    }
    const qreal viewHeight = lineHeight(viewType());
    const qreal rightHeight = std::max<qreal>(chevronIcon, viewHeight);
    const qreal rightTop = rowTop + (metaRowHeight - rightHeight) / 2;
    viewText().draw(painter, QPointF(right - chevronIcon - viewText().width(), rightTop + (rightHeight - viewHeight) / 2),
                    brandInk);
    drawIcon(painter, QStringLiteral("chevron_right"), QStringLiteral("round"), chevronIcon, brandInk, right - chevronIcon,
             rightTop + (rightHeight - chevronIcon) / 2);

    // The first four concept tallies.
    for (int i = 0; i < m_conceptAt.size(); ++i)
        paintBadge(painter, QRectF(m_conceptAt.at(i), QSizeF(m_conceptWidths.at(i), badgeHeight())),
                   m_conceptTexts.at(i), m_conceptColors.at(i), surface);
}
