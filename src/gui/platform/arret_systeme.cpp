/*
 * Turns SIGTERM and SIGHUP into arretDemande on the event loop. The handler writes a byte into one
 * end of a socket pair, and a QSocketNotifier on the other end calls lire, which drains the bytes
 * and emits. The file-scope pair is shared with the handler, which cannot reach the object.
 */
#include "gui/platform/arret_systeme.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#endif

namespace bolidor {

#ifdef Q_OS_UNIX
namespace {

int tube[2] = {-1, -1};

extern "C" void signalRecu(int) {
    const char octet = 1;
    // Nothing else is safe here; a full pipe already holds a request.
    [[maybe_unused]] const auto n = ::write(tube[0], &octet, 1);
}

}  // namespace
#endif

ArretSysteme::ArretSysteme(QObject* parent) : QObject(parent) {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tube) != 0) {
        return;
    }
    for (const int fd : tube) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notificateur_ = new QSocketNotifier(tube[1], QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this, &ArretSysteme::lire);
    struct sigaction action {};
    action.sa_handler = &signalRecu;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
#endif
}

ArretSysteme::~ArretSysteme() {
#ifdef Q_OS_UNIX
    if (notificateur_ == nullptr) {
        return;
    }
    // The handlers are reset first, so that a late signal never writes into a closed descriptor.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    delete notificateur_;
    ::close(tube[0]);
    ::close(tube[1]);
    tube[0] = tube[1] = -1;
#endif
}

void ArretSysteme::lire() {
#ifdef Q_OS_UNIX
    char octets[16];
    while (::read(tube[1], octets, sizeof octets) > 0) {
    }
#endif
    emit arretDemande();
}

}  // namespace bolidor
