// The swap thread: a swap handed over runs on the thread while the caller goes on, one at a
// time, and the thread binds before its first swap and unbinds after its last.
#include "Platform/Gfx/PlatSwapThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

// Calls that log what the thread did, with a swap that holds until the test releases it.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> log;
    std::thread::id thread;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> swapsStarted{0}, inFlight{0}, mostInFlight{0};
    bool holdSwaps = false, bindOk = true;

    void Note(const char* what) {
        std::lock_guard lock(mutex);
        log.push_back(what);
        thread = std::this_thread::get_id();
    }
    SwapThread::Calls Calls() {
        return {[this] {
                    Note("bind");
                    return bindOk;
                },
                [this] {
                    Note("swap");
                    ++swapsStarted;
                    const int now = ++inFlight;
                    if (now > mostInFlight) mostInFlight = now;
                    if (holdSwaps) released.wait();
                    std::this_thread::yield();
                    --inFlight;
                },
                [this] { Note("unbind"); }};
    }
};

void WaitFor(const std::atomic<int>& n, int value) {
    while (n.load() < value)
        std::this_thread::yield();
}

// Starts the thread and hands it a swap, which is held in flight until r.release.
void StartWithASwapHeld(Recorder& r, SwapThread& swapper) {
    r.holdSwaps = true;
    ASSERT_TRUE(swapper.Start(r.Calls()));
    ASSERT_TRUE(swapper.Swap()); // returns with the swap still held
    WaitFor(r.swapsStarted, 1);
}

// Whether a call made on another thread is still waiting a while later.
template <class T> bool StillWaiting(std::future<T>& call) {
    return call.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
}

} // namespace

TEST(SwapThread, ASwapRunsOnTheThreadWhileTheCallerGoesOnAndWaitHoldsUntilItEnds) {
    Recorder r;
    SwapThread swapper;
    StartWithASwapHeld(r, swapper);
    EXPECT_TRUE(swapper.Running());
    auto waited = std::async(std::launch::async, [&] { swapper.Wait(); });
    EXPECT_TRUE(StillWaiting(waited)) << "Wait returned while the swap was in flight";
    r.release.set_value();
    waited.get();
    swapper.Stop();
    EXPECT_FALSE(swapper.Running());
    EXPECT_EQ(r.log, (std::vector<std::string>{"bind", "swap", "unbind"}));
    EXPECT_NE(r.thread, std::this_thread::get_id());
}

TEST(SwapThread, SwapsRunOneAtATimeAndAStopFinishesTheOneHandedOver) {
    Recorder r;
    SwapThread swapper;
    ASSERT_TRUE(swapper.Start(r.Calls()));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(swapper.Swap());
    swapper.Stop(); // the last swap was handed over before the stop
    EXPECT_EQ(r.swapsStarted.load(), 100);
    EXPECT_EQ(r.mostInFlight.load(), 1);
    EXPECT_EQ(r.log.back(), "unbind");
    // A stopped thread takes no swap (the caller swaps) and may start again.
    EXPECT_FALSE(swapper.Swap());
    swapper.Wait(); // nothing in flight, nothing to wait for
    ASSERT_TRUE(swapper.Start(r.Calls()));
    EXPECT_EQ(r.log.back(), "bind");
}

TEST(SwapThread, ASwapHandedOverWhileOneIsInFlightWaitsForIt) {
    Recorder r;
    SwapThread swapper;
    StartWithASwapHeld(r, swapper);
    auto second = std::async(std::launch::async, [&] { return swapper.Swap(); });
    EXPECT_TRUE(StillWaiting(second))
        << "a second swap was handed over while the first was in flight";
    EXPECT_EQ(r.swapsStarted.load(), 1);
    r.release.set_value();
    EXPECT_TRUE(second.get());
    swapper.Stop();
    EXPECT_EQ(r.swapsStarted.load(), 2);
}

// A window change waits for the swap in flight, and the thread starts no other until the
// change is done.
TEST(SwapThread, AWindowChangeWaitsForTheSwapInFlightAndHoldsTheNext) {
    Recorder r;
    SwapThread swapper;
    StartWithASwapHeld(r, swapper);
    auto change = std::async(std::launch::async, [] { WindowChange during; });
    EXPECT_TRUE(StillWaiting(change)) << "the change did not wait for the swap";
    r.release.set_value();
    change.get();

    std::optional<WindowChange> held(std::in_place);
    ASSERT_TRUE(swapper.Swap());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(r.swapsStarted.load(), 1) << "a swap started during the change";
    held.reset();
    swapper.Wait();
    EXPECT_EQ(r.swapsStarted.load(), 2);
}

// The hooks see the thread bind, each swap (which they make themselves) and its end.
TEST(SwapThread, TheHooksSeeTheThreadsStartItsSwapsAndItsEnd) {
    std::vector<std::string> seen;
    std::mutex mutex;
    auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        seen.push_back(what);
    };
    const SwapHooks previous = SetSwapHooks({[&](const std::function<void()>& swap) {
                                                 note("hook");
                                                 swap();
                                             },
                                             [&] { note("started"); }, [&] { note("ended"); }});
    Recorder r;
    SwapThread swapper;
    ASSERT_TRUE(swapper.Start(r.Calls()));
    ASSERT_TRUE(swapper.Swap());
    swapper.Stop();
    SetSwapHooks(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "hook", "ended"}));
    EXPECT_EQ(r.log, (std::vector<std::string>{"bind", "swap", "unbind"}));
}

TEST(SwapThread, AThreadThatCannotBindEndsAndTakesNoSwap) {
    Recorder r;
    r.bindOk = false;
    SwapThread swapper;
    EXPECT_FALSE(swapper.Start(r.Calls()));
    EXPECT_FALSE(swapper.Running());
    EXPECT_FALSE(swapper.Swap());
    EXPECT_EQ(r.log, std::vector<std::string>{"bind"}); // no unbind: nothing was bound
}
