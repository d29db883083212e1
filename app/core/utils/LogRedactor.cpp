/*
 * Keeps a mutex-guarded set of secrets and a message handler that masks them in each log line
 * before passing the line to the previously installed handler.
 */
#include "core/utils/LogRedactor.h"

#include <QMutex>
#include <QSet>
#include <QtGlobal>

namespace {
QMutex g_mutex;
QSet<QString> g_secrets;
QtMessageHandler g_previous = nullptr;
bool g_installed = false;

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString clean = LogRedactor::redact(message);
    if (g_previous)
        g_previous(type, context, clean);
}
} // namespace

namespace LogRedactor {

void install()
{
    // A second install would record this handler as its own previous one, and each line would loop
    // back here.
    if (g_installed)
        return;
    g_installed = true;
    g_previous = qInstallMessageHandler(&onMessage);
}

void addSecret(const QString &secret)
{
    // Short values would redact ordinary words; tokens are long.
    if (secret.size() < 8)
        return;
    // Taken because redact() may run on any thread that logs, while secrets are added.
    QMutexLocker lock(&g_mutex);
    g_secrets.insert(secret);
}

QString redact(QString message)
{
    QMutexLocker lock(&g_mutex);
    // Each secret is replaced in turn under the lock, so addSecret cannot change the set during
    // the loop.
    for (const QString &secret : std::as_const(g_secrets))
        message.replace(secret, QStringLiteral("[redacted]"));
    return message;
}

} // namespace LogRedactor
