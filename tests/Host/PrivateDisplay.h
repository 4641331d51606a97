#pragma once
// An X server of a test's own (Xvfb), for tests that read the server's pixels, change its
// root window or stop it: on the server the suite shares, another test's window could
// cover the pixels read, and a root property set would reach every test running there.
#include <string>
#include <sys/types.h>

namespace testhost {

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay() { Stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Starts a server with one screen of width x height at 24 bits; false, and why, when
    // none can be started (no Xvfb installed).
    bool Start(int width, int height, std::string* error);
    // The display's name (":N") while the server runs.
    const std::string& Name() const { return m_name; }
    // Ends the server and waits for it; nothing when none runs.
    void Stop();

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// Runs the cases of this test program that match the filter in a process of their own, on a
// private display of that size: the exit status of that run (0 when they passed), or -1
// with the reason when no display could be had.
int RunCasesOnPrivateDisplay(const std::string& filter, int width, int height, std::string* error);

// Whether this process runs on such a display: the cases meant for one skip elsewhere.
bool OnPrivateDisplay();

} // namespace testhost
