#pragma once
// An X server of the test's own (Xvfb), so that a real window is run as on a desktop. It is
// started by the first test that asks for it, on a display number of the process's own, and
// ended by its process id after the last.
#include <string>

#include <sys/types.h>

namespace testing_support {

class PrivateDisplay {
public:
    static PrivateDisplay& instance();
    // ":N", or empty when no X server could be started here.
    const std::string& name();
    void stop();
    ~PrivateDisplay() { stop(); }

private:
    PrivateDisplay() = default;
    void start();
    void startOn(int display);
    bool _tried = false;
    pid_t _pid = -1;
    std::string _name;
};

} // namespace testing_support
