#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

// The real kestrova-server as a child process on a free port, with its own data folder.
class ServerProcess
{
public:
    explicit ServerProcess(const QStringList &extraArgs = {});
    ~ServerProcess();

    bool start(QString *error); // waits for the "listening" line
    int port() const { return port_; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    std::string caFile() const;
    QString dataDir() const { return dir_.path(); }
    bool isRunning() const { return process_.state() == QProcess::Running; }
    QString log(); // everything the server wrote to stderr so far

private:
    QTemporaryDir dir_;
    QStringList extraArgs_;
    QProcess process_;
    QByteArray stdout_;
    QByteArray stderr_;
    int port_ = 0;
};
