// The swap thread: a swap handed over runs on the thread while the caller goes on, one at a
// time, and the thread binds before its first swap and unbinds after its last.
#include "Platform/Gfx/PlatSwapThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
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

} // namespace

TEST(SwapThread, ASwapRunsOnTheThreadWhileTheCallerGoesOnAndWaitHoldsUntilItEnds) {
    Recorder r;
    r.holdSwaps = true;
    SwapThread swapper;
    ASSERT_TRUE(swapper.Start(r.Calls()));
    EXPECT_TRUE(swapper.Running());
    ASSERT_TRUE(swapper.Swap()); // returns with the swap still held
    WaitFor(r.swapsStarted, 1);
    auto waited = std::async(std::launch::async, [&] { swapper.Wait(); });
    EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "Wait returned while the swap was in flight";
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

TEST(SwapThread, AThreadThatCannotBindEndsAndTakesNoSwap) {
    Recorder r;
    r.bindOk = false;
    SwapThread swapper;
    EXPECT_FALSE(swapper.Start(r.Calls()));
    EXPECT_FALSE(swapper.Running());
    EXPECT_FALSE(swapper.Swap());
    EXPECT_EQ(r.log, std::vector<std::string>{"bind"}); // no unbind: nothing was bound
}
