/*
 * Starts a program with posix_spawn and polls it with a timer instead of blocking on it. Start
 * builds argv from file-name-encoded bytes and spawns the program in a new session, with stdin
 * from /dev/null, an empty signal mask and default signal handlers, then starts the timer. Look
 * reaps the child with a non-blocking waitpid and emits Ended once.
 */
#include "platform/DetachedProgram.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pelmora {
namespace {

constexpr int kLookMilliseconds = 100;

// posix_spawn's attributes and file actions, released with the scope.
class TSpawnSetup
{
public:
    TSpawnSetup()
    {
        posix_spawnattr_init(&Attributes);
        posix_spawn_file_actions_init(&Files);
        sigset_t set;
        sigemptyset(&set);
        posix_spawnattr_setsigmask(&Attributes, &set);
        sigfillset(&set);
        // The child must inherit neither this process's blocked signals nor its ignored ones, so
        // the mask is cleared and every signal is reset to its default action.
        posix_spawnattr_setsigdefault(&Attributes, &set);
        posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_addopen(&Files, 0, "/dev/null", O_RDONLY, 0);
    }
    ~TSpawnSetup()
    {
        posix_spawn_file_actions_destroy(&Files);
        posix_spawnattr_destroy(&Attributes);
    }
    TSpawnSetup(const TSpawnSetup&) = delete;
    TSpawnSetup& operator=(const TSpawnSetup&) = delete;

    posix_spawnattr_t Attributes;
    posix_spawn_file_actions_t Files;
};

}  // namespace

TDetachedProgram::TDetachedProgram(QObject* parent) : QObject(parent)
{
    mLook.setInterval(kLookMilliseconds);
    connect(&mLook, &QTimer::timeout, this, &TDetachedProgram::Look);
}

bool TDetachedProgram::Start(const QString& program, const QStringList& arguments, QString* error)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    // words must stay alive until posix_spawn returns, since argv points into their buffers.
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const TSpawnSetup setup;
    pid_t pid = -1;
    // posix_spawn reports failure through its return value, not errno, which is why strerror takes
    // result.
    const int result = posix_spawn(&pid, argv.front(), &setup.Files, &setup.Attributes, argv.data(), environ);
    if (result != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(result));
        return false;
    }
    mPid = pid;
    mLook.start();
    return true;
}

void TDetachedProgram::Look()
{
    int status = 0;
    const pid_t ended = waitpid(mPid, &status, WNOHANG);
    // Zero means the program is still running; an interrupted call is simply tried again on the
    // next tick.
    if (ended == 0 || (ended < 0 && errno == EINTR))
        return;
    mLook.stop();
    mPid = -1;
    if (ended < 0)
        return;  // reaped elsewhere: how it ended is not known
    emit Ended(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace pelmora
