// A student's app for AttemptKillTest: opens the attempt of "A1" against the given server and
// then, by mode, answers three questions ("answer3"), answers without end ("churn") or submits
// what it restored ("submit"). It says what it did on stdout, one line at a time, and is killed
// by its parent.
#include "AttemptFixture.h"
#include "shell/AppWiring.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>

using namespace AttemptFixture;
using Phase = AttemptAssignmentController::Phase;

namespace {
void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString mode = args.at(1);
    QFile caFile(args.at(3));
    if (!caFile.open(QIODevice::ReadOnly))
        return 2;
    ApiClientOptions options;
    options.baseUrl = QUrl(args.at(2));
    options.extraCaCertificates = QSslCertificate::fromData(caFile.readAll(), QSsl::Pem);
    ApiClient::configure(options);
    AppWiring::install();

    Navigator navigator;
    Dialogs dialogs;
    Screen screen = open(navigator);
    AttemptAssignmentController &c = *screen.controller;
    if (!waitForPhase(c, Phase::Answering, 20000)) {
        say("not started");
        return 3;
    }
    say("answering " + QByteArray::number(c.answeredCount()));

    int written = 0;
    QObject::connect(&c, &AttemptAssignmentController::autosaveWritten, [&](bool ok) {
        say((ok ? "written " : "failed ") + QByteArray::number(++written));
    });

    if (mode == QLatin1String("answer3")) {
        c.selectAnswer(1, QStringLiteral("B"));
        c.selectAnswer(4, QStringLiteral("C"));
        c.selectAnswer(7, QStringLiteral("D"));
    } else if (mode == QLatin1String("churn")) {
        // A new answer as soon as the last one is asked for: writes always in flight.
        auto *timer = new QTimer(&app);
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, [&c] {
            const int question = 1 + int(QRandomGenerator::global()->bounded(10));
            const QString option = QString(QChar(u'A' + QRandomGenerator::global()->bounded(4)));
            c.selectAnswer(question, option.repeated(1 + int(QRandomGenerator::global()->bounded(200))));
        });
        timer->start();
    } else if (mode == QLatin1String("submit")) {
        c.goToQuestion(c.questionCount() - 1);
        QObject::connect(&navigator, &Navigator::stackChanged, [&] {
            if (navigator.currentScreen() == Screens::result)
                say("submitted");
        });
        c.submit();
    }
    return app.exec();
}
