// A signal handler may call almost nothing, so it writes one byte into a socket pair; a notifier on the other
// end runs the handler from the event loop ("Calling Qt Functions From Unix Signal Handlers" in Qt's notes).
#include "platform/ui/end_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tsr {
namespace {

int gPair[2] = {-1, -1};
QSocketNotifier* gNotifier = nullptr;

void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    (void)!::write(gPair[0], &byte, 1);  // a full pair already holds a wake-up
    errno = saved;
}

} // namespace

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void takeEndSignalsToEventLoop(std::function<void()> onEnd)
{
    if (gPair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPair) != 0) return;
    delete gNotifier;  // the handler of a later call is the one that runs
    auto* notifier = gNotifier = new QSocketNotifier(gPair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onEnd = std::move(onEnd)] {
        char bytes[64];
        while (::read(gPair[1], bytes, sizeof bytes) > 0) {
        }
        if (onEnd) onEnd();
    });
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // interrupted system calls go on
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &sa, nullptr);
}

} // namespace tsr
