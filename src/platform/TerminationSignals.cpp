/*
 * A socket pair turns the signals into an event-loop signal: the handler writes one byte to one
 * end, and a notifier on the other end calls Drain, which emits TerminationRequested. The pair is
 * global because a signal handler can reach no object.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pelmora {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int gSignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

void SetHandlers(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

}  // namespace

TTerminationSignals::TTerminationSignals(QObject* parent)
    : QObject(parent)
{
    // On failure no handler is set and mNotifier stays null, so the destructor does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalPipe) != 0)
        return;
    mNotifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Drain);
    SetHandlers(OnSignal);
}

TTerminationSignals::~TTerminationSignals()
{
    if (!mNotifier)
        return;
    // Default handlers go back before the pair closes, so a late signal never writes to a closed
    // descriptor.
    SetHandlers(SIG_DFL);
    delete mNotifier;
    ::close(gSignalPipe[0]);
    ::close(gSignalPipe[1]);
    gSignalPipe[0] = gSignalPipe[1] = -1;
}

void TTerminationSignals::Drain()
{
    char bytes[16];
    while (::read(gSignalPipe[1], bytes, sizeof bytes) > 0) {
    }
    emit TerminationRequested();
}

}  // namespace pelmora
