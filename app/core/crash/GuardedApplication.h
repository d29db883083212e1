#pragma once
#include "core/crash/FireAndForget.h"

#include <QEvent>
#include <QObject>

// The application class with one catch around every event handler: whatever an event handler
// throws is reported and dropped there, never thrown through the Qt event loop.
// Use as GuardedApplication<QGuiApplication> app(argc, argv);
template<typename Application>
class GuardedApplication : public Application
{
public:
    using Application::Application;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return Application::notify(receiver, event);
        } catch (...) {
            reportCaughtException(std::current_exception(), "event handler");
            return false;
        }
    }
};
