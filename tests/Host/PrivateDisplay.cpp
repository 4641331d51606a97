/*
 * Starts an Xvfb process, learns through a pipe which display it chose, and reruns this test
 * program there. Start hands the server the pipe's write end and ReadDisplayNumber waits on the
 * other. RunCasesOnPrivateDisplay sets DISPLAY and a marker variable for the child run, where
 * OnPrivateDisplay reads the marker back. The display is a local of that function, so the server
 * outlives the child run and ends on return.
 */
#include "tests/Host/PrivateDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testhost {

namespace {

constexpr const char* kMarker = "VREK_PRIVATE_DISPLAY";

// What the server writes on the pipe: its display number and a new line, within the bound.
std::string ReadDisplayNumber(int fd, int timeoutMs) {
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waits in slices of at most 100 ms, so the deadline is checked even while the server
        // stays silent.
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0) break; // the server ended without naming a display
        if (c == '\n') return number;
        number += c;
    }
    // A number cut off by the deadline or by the end of the pipe is dropped: only one ended by a
    // new line counts.
    return "";
}

} // namespace

bool PrivateDisplay::Start(int width, int height, std::string* error) {
    // A second Start ends the earlier server first; otherwise its process id would be overwritten
    // and never waited for.
    Stop();
    int fds[2];
    if (pipe(fds) != 0) {
        *error = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    // Only the read end closes on exec. The write end must stay open in Xvfb, which gets its
    // number after -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, the server's exit shows as end of file at once instead of after the
    // full timeout.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        // posix_spawnp returns the error number itself, so the message uses that and not errno.
        m_pid = -1;
        *error = std::string("Xvfb cannot be started: ") + std::strerror(spawned);
        return false;
    }
    const std::string number = ReadDisplayNumber(fds[0], 20000);
    close(fds[0]);
    if (number.empty()) {
        Stop();
        *error = "Xvfb named no display";
        return false;
    }
    m_name = ":" + number;
    return true;
}

void PrivateDisplay::Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // A signal can interrupt the wait; trying again makes sure the ended server is reaped.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    m_name.clear();
}

int RunCasesOnPrivateDisplay(const std::string& filter, int width, int height, std::string* error) {
    PrivateDisplay display;
    if (!display.Start(width, height, error)) return -1;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        *error = "this program's path cannot be read";
        return -1;
    }
    // readlink adds no terminator, which is why one byte of the buffer was held back.
    self[n] = '\0';
    // The single quotes keep the shell from expanding a * in the filter.
    const std::string command = std::string("DISPLAY=") + display.Name() + " " + kMarker + "=1 '" +
                                self + "' --gtest_brief=1 '--gtest_filter=" + filter + "'";
    const int status = std::system(command.c_str());
    // A run ended by a signal gives 128 plus its number, so signal 9 gives 137 and cannot pass for
    // 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool OnPrivateDisplay() {
    const char* v = std::getenv(kMarker);
    return v && *v == '1';
}

} // namespace testhost
