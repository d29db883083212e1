#pragma once
#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

// An icon made of one picture file per size that reads a file only when a size is asked for,
// and keeps nothing: a window icon is asked for once per window (xcb) or never (offscreen).
class SizedIconEngine : public QIconEngine
{
public:
    struct File {
        int size;
        QString path;
    };
    // `files` from the smallest size to the largest.
    explicit SizedIconEngine(QList<File> files);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The smallest file at least as large as `size`, else the largest.
    const File *fileFor(const QSize &size) const;

    QList<File> m_files;
};
