#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// A program started as a child process, its standard output and error caught through a pipe
// (a pipe, unlike a file, is not subject to a cap on file sizes the child may run under). The
// test decides when it ends: it waits for it with a time limit or kills it outright.
class ChildProcess {
public:
    // Starts program with args; extraEnvironment holds "NAME=value" entries added to the
    // test's own environment. Standard input comes from stdinFile, else from /dev/null.
    ChildProcess(const QString& program, const QStringList& args,
                 const QStringList& extraEnvironment = {}, const QString& stdinFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running();
    // Waits until the child ends; false when it is still running after timeoutMs (it is then
    // killed, so that no test leaves a process behind).
    bool wait(int timeoutMs);
    // SIGKILL, then reaps it.
    void kill();

    bool exitedNormally() const { return exited_; }
    int exitCode() const { return exitCode_; }
    int termSignal() const { return signal_; }
    QString output() const;

private:
    void reaped(int status);
    void drain();

    pid_t pid_ = -1;
    bool done_ = false;
    bool exited_ = false;
    int exitCode_ = -1;
    int signal_ = 0;
    int pipe_ = -1;
    QByteArray output_;
};

// Polls condition every intervalUs microseconds until it holds or timeoutMs have passed.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs, int intervalUs = 500);

// faults_helper with the given arguments.
QString HelperProgram();
