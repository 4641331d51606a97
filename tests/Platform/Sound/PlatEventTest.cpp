/*
 * Checks events, waits on several events at once, and a thread with a message queue. The event
 * tests run on one thread with waits of 0 or 1 ms, so each result depends only on the order of the
 * calls before it. The thread tests pass control back and forth through events and posted
 * messages. They read what the body recorded only after WaitForExit has succeeded, which is why
 * the plain vector needs no lock.
 */
#include "Platform/Sound/PlatEvent.h"

#include "tests/Platform/Sound/ThreadProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace plat;

namespace {

TEST(PlatEvent, AutoResetIsTakenByOneWaitManualStaysSet) {
    Event autoReset;
    Event manual(true, false);
    EXPECT_FALSE(autoReset.Wait(0));
    autoReset.Set();
    manual.Set();
    EXPECT_TRUE(autoReset.Wait(0));
    EXPECT_FALSE(autoReset.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(1));
    Event initiallySet(false, true);
    EXPECT_TRUE(initiallySet.IsSet());
}

TEST(PlatEvent, WaitForMultipleReturnsTheFirstSignalledOrTimesOut) {
    Event a, b, c;
    Event* all[] = {&a, &b, &c};
    EXPECT_EQ(WaitForMultipleEvents(all, 3, 1), WAIT_TIMEOUT);
    c.Set();
    b.Set();
    // With b and c both set, the lower index wins: the first call returns 1 and takes only b, the
    // second returns 2 for c, and the third finds nothing left.
    EXPECT_EQ(WaitForMultipleEvents(all, 3, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleEvents(all, 3, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleEvents(all, 3, 0), WAIT_TIMEOUT);
    Event* bad[] = {&a, nullptr};
    EXPECT_EQ(WaitForMultipleEvents(bad, 2, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleEvents(all, 0, 0), WAIT_FAILED);
}

TEST(PlatThread, MessagesEventsAndExitHandshake) {
    Event work, ack(true, false);
    std::vector<uint32_t> seen;
    std::atomic<int> woken{0};
    Thread t;
    ASSERT_TRUE(t.Start([&](ThreadQueue& q) -> uint32_t {
        Event* events[] = {&work};
        for (;;) {
            uint32_t r = q.MsgWaitForMultipleEvents(events, 1, 10000);
            // Result 0 is the one event in the array; result 1, the event count, means that a
            // message is queued.
            if (r == WAIT_OBJECT_0) {
                ++woken;
                ack.Set();
            } else if (r == WAIT_OBJECT_0 + 1) {
                ThreadMsg m;
                while (q.PeekMessage(&m, true)) {
                    seen.push_back(m.message);
                    if (m.message == WM_QUIT) return 7;
                    ack.Set();
                }
            }
        }
    }));
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FALSE(t.Start(nullptr)); // one thread at a time
    work.Set();
    ASSERT_TRUE(ack.Wait(5000));
    // The event is manual-reset, so without this the next wait would return at once on the earlier
    // signal, before the message was handled.
    ack.Reset();
    ASSERT_TRUE(t.PostMessage(WM_USER + 100, 3));
    ASSERT_TRUE(ack.Wait(5000));
    ASSERT_TRUE(t.PostMessage(WM_QUIT));
    ASSERT_TRUE(t.WaitForExit(5000));
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(ThreadProbe(t).GetExitCode(), 7u);
    EXPECT_EQ(woken.load(), 1);
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_USER + 100, WM_QUIT}));
    EXPECT_FALSE(t.PostMessage(WM_USER)); // the queue closed with the thread
    // The object can run a thread again.
    ASSERT_TRUE(t.Start([](ThreadQueue&) -> uint32_t { return 1; }));
    EXPECT_TRUE(t.WaitForExit(5000));
    EXPECT_EQ(ThreadProbe(t).GetExitCode(), 1u);
}

TEST(PlatThread, WaitForExitIsBounded) {
    Event release;
    Thread t;
    ASSERT_TRUE(t.Start([&](ThreadQueue&) -> uint32_t {
        release.Wait(10000);
        return 0;
    }));
    EXPECT_FALSE(t.WaitForExit(1));
    release.Set();
    EXPECT_TRUE(t.WaitForExit(10000));
}

} // namespace
