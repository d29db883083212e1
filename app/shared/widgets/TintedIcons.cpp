#include "TintedIcons.h"

#include "core/theme/AppTheme.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <cmath>

QImage TintedIcons::get(const QString &name, const QString &style, int size, const QColor &color, qreal pixelRatio)
{
    // Items paint while the scene graph syncs, with the GUI thread waiting, so one painter at a
    // time reads this; a theme change adds at most a few colours.
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1/%2/%3/%4/%5").arg(style, name).arg(size).arg(color.rgba()).arg(pixelRatio);
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;

    const QString path = AppTheme::icon(name, style).toString().mid(3); // "qrc:/..." → ":/..."
    QImageReader reader(path);
    const int pixels = int(std::ceil(size * pixelRatio));
    reader.setScaledSize(QSize(pixels, pixels));
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
        painter.end();
        image.setDevicePixelRatio(pixelRatio);
    }
    cache.insert(key, image);
    return image;
}
