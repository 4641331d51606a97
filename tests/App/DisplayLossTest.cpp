// The game shown on a display that goes away (its X server stopped), in a window and in full
// screen: the program ends at once with one line that says so and status 1, and leaves its
// saves as they were.
#include "tests/App/ProgramRun.h"
#include "tests/Host/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace programrun;
namespace fs = std::filesystem;

namespace {

// Waits (polling) until done() holds or the time is up.
template <class Done> bool WaitUntil(std::chrono::milliseconds bound, Done done) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The exit status of the child once it has ended within the bound; -1 (and the child
// killed) when it has not.
int StatusWithin(pid_t pid, std::chrono::milliseconds bound) {
    int status = 0;
    if (WaitUntil(bound, [&] { return waitpid(pid, &status, WNOHANG) == pid; }))
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

} // namespace

TEST(DisplayLossTest, TheProgramEndsWithStatusOneWhenItsDisplayGoesAway) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "the program or the data tool is not built";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    for (const int windowSize : {1, 0}) { // a window, full screen
        SCOPED_TRACE(windowSize ? "in a window" : "in full screen");
        testhost::PrivateDisplay display;
        std::string error;
        if (!display.Start(640, 480, &error)) GTEST_SKIP() << error;
        fs::remove(run.Capture(120));
        GameSettings settings = DefaultSettings();
        settings.windowSize = windowSize;
        ASSERT_EQ(SaveSettings(settings, (run.Data() / "VEL3.dat").c_str()), 0);
        const std::string saved = ReadText(run.Data() / "VEL3.dat");

        // Shown and paced, as a player runs it; a frame captured says it is under way.
        const std::string command = "cd / && exec env DISPLAY=" + display.Name() +
                                    " XDG_RUNTIME_DIR=" + run.Root().string() +
                                    " SDL_AUDIODRIVER=dummy VREK_CAPTURE=120 VREK_CAPTURE_DIR=" +
                                    (run.Root() / "capture").string() + " " +
                                    (run.Root() / "bin" / "vel3").string() + " 2>" +
                                    (run.Root() / "trace.txt").string();
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ),
                  0);
        const bool running = WaitUntil(std::chrono::seconds(120), [&] {
            return fs::exists(run.Capture(120)) || waitpid(pid, nullptr, WNOHANG) == pid;
        });
        ASSERT_TRUE(running && fs::exists(run.Capture(120))) << "the game did not get under way\n"
                                                             << run.Trace();

        display.Stop();
        const int status = StatusWithin(pid, std::chrono::seconds(5));
        EXPECT_EQ(status, 1) << "-1: it did not end\n" << run.Trace();
        const std::string trace = run.Trace();
        EXPECT_NE(trace.find("has gone away: the program ends."), std::string::npos) << trace;
        EXPECT_EQ(ReadText(run.Data() / "VEL3.dat"), saved) << "the settings were written";
    }
}
