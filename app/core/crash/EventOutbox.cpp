/*
 * Keeps error events as one JSON file each, named so that name order is storage order. store()
 * writes atomically and then prunes to capacity, pending() lists files oldest first, and tidy()
 * deletes leftover .tmp files before pruning; store, pending, remove and tidy share one mutex.
 */
#include "core/crash/EventOutbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
const QStringList eventFilter{QStringLiteral("event-*.json")};
}

EventOutbox::EventOutbox(QString directory)
    : m_directory(std::move(directory))
{
}

bool EventOutbox::ensureDirectory() const
{
    QDir dir(m_directory);
    if (dir.exists())
        return true;
    // Owner-only permissions are set only when the directory is created here; an existing
    // directory keeps its mode.
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

QString EventOutbox::fileName(qint64 ms, int sequence, const std::string &eventId) const
{
    // Zero padding keeps name order equal to time order: ms 42, sequence 7, id "ab" gives
    // event-0000000000042-000007-ab.json.
    return QStringLiteral("%1/event-%2-%3-%4.json")
        .arg(m_directory)
        .arg(ms, 13, 10, QLatin1Char('0'))
        .arg(sequence, 6, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(eventId));
}

QString EventOutbox::store(const std::string &eventId, const QByteArray &payload)
{
    std::lock_guard lock(m_mutex);
    if (!ensureDirectory())
        return {};
    const QString path = fileName(QDateTime::currentMSecsSinceEpoch(), ++m_sequence, eventId);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves no partial
    // event file.
    if (file.write(payload) != payload.size() || !file.commit())
        return {};
    pruneLocked();
    return path;
}

QStringList EventOutbox::pending() const
{
    std::lock_guard lock(m_mutex);
    QStringList out;
    const QDir dir(m_directory);
    for (const QString &name : dir.entryList(eventFilter, QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

QByteArray EventOutbox::read(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void EventOutbox::remove(const QString &path)
{
    std::lock_guard lock(m_mutex);
    QFile::remove(path);
}

void EventOutbox::tidy()
{
    std::lock_guard lock(m_mutex);
    QDir dir(m_directory);
    if (!dir.exists())
        return;
    for (const QString &name : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files))
        dir.remove(name);
    pruneLocked();
}

void EventOutbox::pruneLocked()
{
    QDir dir(m_directory);
    QStringList names = dir.entryList(eventFilter, QDir::Files, QDir::Name);
    // Needs the mutex held; names sort oldest first, so with 32 files the two oldest are deleted.
    while (names.size() > capacity)
        dir.remove(names.takeFirst());
}

QString EventOutbox::crashFilePath(const std::string &eventId, qint64 sinceMs) const
{
    // Sequence 0 sorts ahead of the names store() makes in the same millisecond, since store()
    // numbers from 1.
    return fileName(sinceMs, 0, eventId);
}
