#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <mutex>
#include <string>

// Error events waiting to be sent, one file each in a directory of their own. Holds at most
// `capacity` events: storing one more drops the oldest. The directory is made on first use.
class EventOutbox
{
public:
    static constexpr int capacity = 30;

    explicit EventOutbox(QString directory);

    QString directory() const { return m_directory; }
    // Returns the file name, or an empty string if it could not be written.
    QString store(const std::string &eventId, const QByteArray &payload);
    QStringList pending() const; // file paths, oldest first
    QByteArray read(const QString &path) const;
    void remove(const QString &path);
    // Deletes half-written files and keeps the newest `capacity` events.
    void tidy();

    // The file a crash handler writes for the given event, named so that it sorts as stored
    // at `sinceMs`; the handler first writes `<path>.tmp` and renames it when complete.
    QString crashFilePath(const std::string &eventId, qint64 sinceMs) const;
    bool ensureDirectory() const;

private:
    QString fileName(qint64 ms, int sequence, const std::string &eventId) const;
    void pruneLocked();

    QString m_directory;
    mutable std::mutex m_mutex;
    int m_sequence = 0;
};
