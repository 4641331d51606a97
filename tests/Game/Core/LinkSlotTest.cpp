/*
 * Checks slots in a ProbeLinks struct when empty, filled, emptied by null and reset. The fixture
 * sends debug output to Lines(), where the tests count a slot's trace lines. Links<ProbeLinks>()
 * hands out shared state, so the fixture resets it both before and after each test.
 */
#include "Game/Core/LinkSlot.h"

#include "Platform/PlatDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

struct ProbeLinks {
    LinkSlot<int32_t(int32_t)> twice{"twice"};
    LinkSlot<bool()> ready{"ready"};
    LinkSlot<void(int32_t&)> bump{"bump", [](int32_t& n) { ++n; }};
};

class LinkSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Lines().clear();
        // The lambda captures nothing and reaches the store through Lines(); the sink it replaces
        // is held for TearDown.
        m_previous = plat::SetDebugSink([](const char* s) { Lines().emplace_back(s); });
        ResetLinks<ProbeLinks>();
    }
    void TearDown() override {
        ResetLinks<ProbeLinks>();
        plat::SetDebugSink(m_previous);
    }
    int32_t TracesOf(const std::string& name) const {
        int32_t n = 0;
        // Each matching line adds one, however often the text occurs in it.
        for (const std::string& line : Lines())
            n += line.find(name + ": not part of this build") != std::string::npos;
        return n;
    }

private:
    plat::DebugSink m_previous;
};

TEST_F(LinkSlotTest, AnEmptySlotAnswersZeroAndTracesItsNameOnce) {
    ProbeLinks& l = Links<ProbeLinks>();
    EXPECT_EQ(l.twice(21), 0);
    EXPECT_EQ(l.twice(5), 0);
    EXPECT_FALSE(l.ready());
    EXPECT_EQ(TracesOf("twice"), 1);
    EXPECT_EQ(TracesOf("ready"), 1);
}

TEST_F(LinkSlotTest, AFilledSlotCallsItsProviderAndResetBringsTheStartValueBack) {
    ProbeLinks& l = Links<ProbeLinks>();
    int32_t n = 1;
    l.bump(n); // a slot may start filled
    EXPECT_EQ(n, 2);
    l.twice = [](int32_t v) { return 2 * v; };
    EXPECT_EQ(l.twice(21), 42);
    // Null empties even a slot that started filled, so the next call leaves n at 2 and traces.
    l.bump = nullptr;
    l.bump(n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(TracesOf("twice"), 0);
    EXPECT_EQ(TracesOf("bump"), 1);

    ResetLinks<ProbeLinks>();
    // The reference taken before the reset still sees the slots' new state.
    EXPECT_EQ(l.twice.Get(), nullptr);
    l.bump(n);
    EXPECT_EQ(n, 3);
    // Emptied again, a slot traces again.
    l.twice(1);
    EXPECT_EQ(TracesOf("twice"), 1);
}

} // namespace
