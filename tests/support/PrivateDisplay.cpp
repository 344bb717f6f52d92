#include "tests/support/PrivateDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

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
    // Servers that pick their own number race when several start at once (two can take the
    // same one); a number of the process's own, and the next one when it is taken, do not.
    const int first = 2000 + static_cast<int>(getpid() % 20000);
    for (int display = first; display < first + 8 && _name.empty(); ++display) startOn(display);
}

void PrivateDisplay::startOn(int display) {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // Quiet: its own messages are not the test's.
        std::freopen("/dev/null", "w", stderr);
        const std::string name = ":" + std::to_string(display);
        execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "640x800x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (_pid < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts clients; end of file means it died.
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) {
        stop();
        return;
    }
    _name = ":" + std::to_string(std::atoi(buf));
}

} // namespace testing_support
