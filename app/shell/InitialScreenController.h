#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The session gate: reads the stored session and replaces itself with the login screen, the
// teacher screen or the student dashboard.
class InitialScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit InitialScreenController(QObject *parent = nullptr);

    // Runs the check once (the first call); later calls do nothing.
    Q_INVOKABLE void start();
    QCoro::Task<> checkAuth();

private:
    bool m_started = false;
};
