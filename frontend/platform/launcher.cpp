#include "launcher.h"

#include "codepage.h"
#include "files.h"
#include "logic/qelerror.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int Get() const { return m_fd; }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

[[noreturn]] void CannotStart(const QString &appName, int error)
{
    throw QelError(QStringLiteral("Failed to excecute program %1. Error Code %2").arg(appName).arg(error));
}

// Starts the program with standard error on errorFd (on /dev/null when it
// is -1) and returns its process id; raises the launcher's error when it
// cannot be started.
pid_t Spawn(const QString &appName, const QString &cmdLine, int errorFd)
{
    // Both names are kept to 79 characters: the callers' fixed name buffers.
    const QByteArray program = Files::Resolve(appName.left(79)).toLocal8Bit();
    const QByteArray argument = cmdLine.left(79).toLocal8Bit();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errorFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // No other handle of ours goes to the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    char *argv[] = {const_cast<char *>(argument.constData()), nullptr};
    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: a name without a slash is taken relative
    // to the current directory, so "MVR.DLL" is the file beside us.
    int error = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0 && pid <= 0)
        error = ECHILD;
    if (error != 0)
        CannotStart(appName, error);
    return pid;
}

void KeepTail(ProgramOutcome &outcome, const char *bytes, qsizetype size)
{
    outcome.errorTail.append(bytes, size);
    const qsizetype over = outcome.errorTail.size() - ProgramOutcome::ErrorTailBound;
    if (over > 0) {
        outcome.errorTail.remove(0, over);
        outcome.errorCut = true;
    }
}

enum class Pipe { Read, Empty, Closed };

// One read of what the pipe holds now; the pipe's read end does not block.
Pipe ReadSome(int fd, ProgramOutcome &outcome)
{
    char buffer[4096];
    for (;;) {
        const ssize_t size = ::read(fd, buffer, sizeof buffer);
        if (size > 0) {
            KeepTail(outcome, buffer, size);
            return Pipe::Read;
        }
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Pipe::Empty;
        return Pipe::Closed;   // end of file, or nothing more to be had
    }
}

// Waits up to the time for bytes (or the end) in the pipe, then reads what
// is there. A failed wait ends the reading.
Pipe ReadWithin(int fd, int milliseconds, ProgramOutcome &outcome)
{
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, milliseconds);
    if (ready < 0)
        return errno == EINTR ? Pipe::Empty : Pipe::Closed;
    return ready == 0 ? Pipe::Empty : ReadSome(fd, outcome);
}

// Starts the program, waits without a time limit for it to end while
// collecting its standard error, and returns how it ended.
ProgramOutcome RunAndCollect(const QString &appName, const QString &cmdLine)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        CannotStart(appName, errno);
    Descriptor reader(ends[0]);
    Descriptor writer(ends[1]);
    ::fcntl(reader.Get(), F_SETFL, ::fcntl(reader.Get(), F_GETFL) | O_NONBLOCK);
    const pid_t pid = Spawn(appName, cmdLine, writer.Get());
    writer.Close();   // the child holds the only write end now

    // The pipe is drained while the program runs, so that it never blocks on
    // a full pipe. The end of the program is looked at between reads, not
    // taken from the pipe's end: a program it started may hold the pipe open.
    ProgramOutcome outcome;
    bool open = true;
    int status = 0;
    for (;;) {
        if (open && ReadWithin(reader.Get(), 50, outcome) == Pipe::Closed)
            open = false;
        const pid_t done = ::waitpid(pid, &status, open ? WNOHANG : 0);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return outcome;   // the wait failed: no outcome to tell
    }
    // Then what is in the pipe now, and no more than a pipe holds (16 reads
    // of 4 KB), so that a program left running cannot keep us reading.
    for (int reads = 0; open && reads < 16; ++reads) {
        if (ReadWithin(reader.Get(), 0, outcome) != Pipe::Read)
            break;
    }

    if (WIFEXITED(status))
        outcome.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signalNumber = WTERMSIG(status);
    return outcome;
}

} // namespace

uint32_t RunProgramAndWait(const QString &appName, const QString &cmdLine, bool wait, ProgramOutcome *ended)
{
    if (!wait) {
        Spawn(appName, cmdLine, -1);
        return 0;
    }
    const ProgramOutcome outcome = RunAndCollect(appName, cmdLine);
    if (ended)
        *ended = outcome;
    if (outcome.signalNumber != 0)
        return 128u + static_cast<uint32_t>(outcome.signalNumber);
    return static_cast<uint32_t>(outcome.exitStatus);
}

QStringList FailureReport(const QString &program, const ProgramOutcome &outcome)
{
    if (!outcome.Failed())
        return {};
    QStringList lines;
    if (outcome.signalNumber != 0) {
        // The signal's description in English, as every other message here.
        const char *description = sigdescr_np(outcome.signalNumber);
        lines << (description ? QStringLiteral(" %1 was ended by signal %2 (%3).")
                                    .arg(program)
                                    .arg(outcome.signalNumber)
                                    .arg(QString::fromLatin1(description))
                              : QStringLiteral(" %1 was ended by signal %2.").arg(program).arg(outcome.signalNumber));
    } else {
        lines << QStringLiteral(" %1 ended with status %2.").arg(program).arg(outcome.exitStatus);
    }
    if (outcome.errorTail.isEmpty())
        return lines;
    QString text = CodePage::Decode(outcome.errorTail);
    if (outcome.errorCut)
        text.prepend(QStringLiteral("..."));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);   // a final line end adds no empty line
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines << line;
    }
    return lines;
}
