#include "tests/support/PrivateDisplay.h"

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace testing_support {

PrivateDisplay& PrivateDisplay::instance() {
    static PrivateDisplay d;
    return d;
}

const std::string& PrivateDisplay::name() {
    if (!_tried) start();
    return _name;
}

void PrivateDisplay::stop() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
}

void PrivateDisplay::start() {
    _tried = true;
    // Servers left to pick their own number race when several start at once (two can take the
    // same one); a number of the process's own, and the next one when it is taken, do not.
    const int first = 1000 + static_cast<int>(getpid() % 30000);
    for (int display = first; display < first + 8 && _name.empty(); ++display) startOn(display);
}

void PrivateDisplay::startOn(int display) {
    const std::string name = ":" + std::to_string(display);
    // An X server started with SIGUSR1 ignored tells its parent it accepts clients by sending
    // it SIGUSR1; SIGCHLD says it died instead (no Xvfb here, or the display is taken). Both
    // are waited for blocked, so neither can come before the wait.
    sigset_t wanted, before;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGUSR1);
    sigaddset(&wanted, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &wanted, &before);
    _pid = fork();
    if (_pid == 0) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        signal(SIGUSR1, SIG_IGN);
        // Quiet: its own messages are not the test's.
        std::freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "640x800x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int signalled = 0;
    if (_pid > 0) sigwait(&wanted, &signalled);
    // Told once is enough: a later SIGUSR1 from it must not end this program.
    signal(SIGUSR1, SIG_IGN);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (signalled == SIGUSR1) _name = name;
    else stop();
}

} // namespace testing_support
