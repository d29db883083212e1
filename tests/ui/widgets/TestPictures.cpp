/*
 * Builds a one-colour RGB32 image with a darker 6-pixel border inset 3 pixels and encodes it in
 * memory as PNG bytes for picture tests.
 */
#include "TestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray TestPictures::png(QSize size, QColor fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setPen(QPen(fill.darker(160), 6));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(3, 3, -3, -3));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
