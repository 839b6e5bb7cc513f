/*
 * Spawns a child with posix_spawn and joins its output and error into one non-blocking pipe, which
 * is drained whenever the test asks whether the child is running. The running, wait and kill paths
 * all end in reaped, which records how the child ended and collects the remaining output. done_
 * keeps a child from being reaped twice.
 */
#include "tests/faults/ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

ChildProcess::ChildProcess(const QString& program, const QStringList& args,
                           const QStringList& extraEnvironment, const QString& stdinFile) {
    int fds[2];
    // If the pipe cannot be made, the object stays unstarted with pid_ -1.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString& a : args)
        argBytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envBytes;
    for (char** e = environ; *e; ++e)
        envBytes.emplace_back(*e);
    for (const QString& e : extraEnvironment)
        envBytes.push_back(e.toUtf8());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors made by dup2 lack O_CLOEXEC, so in the child only stdout and stderr keep the
    // pipe's write end.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    const QByteArray input =
        stdinFile.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(stdinFile);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.constData(), O_RDONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The read end is set non-blocking, so drain returns as soon as no data is waiting.
    pipe_ = fds[0];
    ::fcntl(pipe_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (started() && !done_)
        kill();
    if (pipe_ >= 0)
        ::close(pipe_);
}

void ChildProcess::drain() {
    char buffer[4096];
    ssize_t n = 0;
    // Also called from every running() check, so a chatty child does not block on a full pipe.
    while (pipe_ >= 0 && (n = ::read(pipe_, buffer, sizeof buffer)) > 0)
        output_.append(buffer, n);
}

void ChildProcess::reaped(int status) {
    done_ = true;
    exited_ = WIFEXITED(status);
    exitCode_ = exited_ ? WEXITSTATUS(status) : -1;
    signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    drain();
}

bool ChildProcess::running() {
    if (!started() || done_)
        return false;
    drain();
    int status = 0;
    // WNOHANG returns at once; waitpid gives back the pid only once the child has ended.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped(status);
        return false;
    }
    return true;
}

bool ChildProcess::wait(int timeoutMs) {
    if (PollUntil([this] { return !running(); }, timeoutMs))
        return true;
    kill();
    return false;
}

void ChildProcess::kill() {
    if (!started() || done_)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Blocks until the kill takes effect, so termSignal then reads SIGKILL.
    if (::waitpid(pid_, &status, 0) == pid_)
        reaped(status);
}

QString ChildProcess::output() const {
    return QString::fromUtf8(output_);
}

bool PollUntil(const std::function<bool()>& condition, int timeoutMs, int intervalUs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tried before the first sleep, and the wait can run up to one interval past
    // timeoutMs.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::usleep(intervalUs);
    }
    return true;
}

QString HelperProgram() {
    return QStringLiteral(FAULTS_HELPER);
}
