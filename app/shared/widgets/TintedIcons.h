#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// Bundled Material icons as images in one colour, for items that paint. Each icon, style,
// size, colour and pixel ratio is rendered once (the same reader and tint as AppIcon) and kept
// for the run: painted lists draw the same few icons on every row.
class TintedIcons
{
public:
    // The icon at `size` logical pixels, carrying `pixelRatio`; a null image if it cannot be read.
    static QImage get(const QString &name, const QString &style, int size, const QColor &color, qreal pixelRatio);
};
