#include "core/storage/SecureStore.h"
#include "core/storage/StoreError.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>
#include <QTimer>
#include "support/AwaitTask.h"

using namespace std::chrono_literals;
using TestSupport::awaitTask;

// A Secret Service that answers every call, but only after `delay` and with an error: like a
// keyring whose unlock prompt the user dismisses long after the app stopped waiting.
class LateSecretService : public QDBusVirtualObject
{
public:
    explicit LateSecretService(std::chrono::milliseconds delay) : m_delay(delay) {}

    int calls = 0;
    int answered = 0;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        ++calls;
        QTimer::singleShot(m_delay, this, [this, message, connection] {
            connection.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("Prompt dismissed")));
            ++answered;
        });
        return true;
    }

private:
    std::chrono::milliseconds m_delay;
};

// Runs on a private session bus of its own (no keyring there), where it plays the Secret Service.
class SecureStoreLateAnswerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lateAnswerAfterGivingUp()
    {
        auto bus = QDBusConnection::sessionBus();
        LateSecretService service(600ms);
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &service, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.secrets")));

        SecureStore store(QStringLiteral("KestrovaLateAnswer"), 0, 200ms);
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(store.read(QStringLiteral("token"))));
        QVERIFY(service.calls > 0);
        QCOMPARE(service.answered, 0); // it really gave up before the answer came

        // The answers now reach the abandoned job, which must still be there to take them.
        QTRY_VERIFY_WITH_TIMEOUT(service.answered == service.calls, 10000);
        // Time, not state: nothing shows that the abandoned job has taken its answer.
        QTest::qWait(500);
        // And the store keeps working (failing the same way) afterwards.
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(store.write(QStringLiteral("token"), QStringLiteral("x"))));
        QTRY_VERIFY_WITH_TIMEOUT(service.answered == service.calls, 10000);
        // Time, not state: as above.
        QTest::qWait(500);
    }
};

QTEST_GUILESS_MAIN(SecureStoreLateAnswerTest)
#include "SecureStoreLateAnswerTest.moc"
