/*
 * Serves an icon from one PNG per size. fileFor picks a file for the size asked for, and pixmap
 * decodes that file on every call and only scales it down. paint asks pixmap for device pixels,
 * and actualSize reports the side pixmap gives. clone copies only the file list.
 */
#include "shell/SizedIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

SizedIconEngine::SizedIconEngine(QList<File> files) : m_files(std::move(files)) {}

const SizedIconEngine::File *SizedIconEngine::fileFor(const QSize &size) const
{
    if (m_files.isEmpty())
        return nullptr;
    // The larger side decides. From files of 16 to 256, a 20×40 request takes the 48 file, and
    // anything above 256 takes the 256 file.
    const int wanted = qMax(size.width(), size.height());
    for (const File &file : m_files) {
        if (file.size >= wanted)
            return &file;
    }
    return &m_files.constLast();
}

QPixmap SizedIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    const File *file = fileFor(size);
    if (!file || size.isEmpty())
        return {};
    QImage image(file->path);
    if (image.isNull())
        return {};
    // Down to the size asked for, never up (as actualSize() says).
    if (image.width() > size.width() || image.height() > size.height())
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
}

void SizedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // The logical rect times the device ratio: 32×32 at ratio 2 asks for 64×64, and the ratio tag
    // then draws it back at 32×32.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    picture.setDevicePixelRatio(scale);
    painter->drawPixmap(rect, picture);
}

QSize SizedIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const File *file = fileFor(size);
    if (!file)
        return {};
    // Capped by both the file's size and the smaller requested side, so a 300×200 request with
    // only a 256 file reports 200×200.
    const int side = qMin(file->size, qMin(size.width(), size.height()));
    return {side, side};
}

QList<QSize> SizedIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const File &file : m_files)
        sizes.append(QSize(file.size, file.size));
    return sizes;
}

QIconEngine *SizedIconEngine::clone() const
{
    return new SizedIconEngine(m_files);
}

QString SizedIconEngine::key() const
{
    return QStringLiteral("SizedIconEngine");
}

bool SizedIconEngine::isNull()
{
    return m_files.isEmpty();
}
