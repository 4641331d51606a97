/*
 * Checks the order in which a bucketed packet list draws its entries, and how a packet buffer
 * hands out memory from one block. Each drawable adds a letter to a shared log when drawn, so an
 * expected order can be written as a string. A list needs Init for its bucket count and then Clear
 * before it accepts entries; Execute walks the buckets from the highest down and leaves the
 * entries in place. The buffer tests compare addresses with the aligned base, since each
 * allocation starts where the last one ended.
 */
#include "Vrek/Headers/SGpPacket.h"

#include "Platform/PlatDebug.h"
#include "Vrek/Graphic/SGpObj.h"
#include "tests/Vrek/Graphic/SGpPacketBufferProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
// Shared by the tests, so each one that reads it has to empty it first.
std::vector<char> g_drawn;

// A drawable that notes its name when drawn.
struct Mark : SGpObj {
    explicit Mark(char n) : name(n) {}
    void Draw() override { g_drawn.push_back(name); }
    char name;
};

std::string Drawn() {
    return std::string(g_drawn.begin(), g_drawn.end());
}

struct ListTest : ::testing::Test {
    void SetUp() override {
        g_drawn.clear();
        // 6 is a number of bits: 2 to the power 6 gives 64 buckets. A result of 0 means success.
        ASSERT_EQ(list.Init(6), 0);
        list.Clear();
    }
    SGpPacketList list;
};
} // namespace

TEST_F(ListTest, BucketsRunHighestFirstAppendedInOrderPrependedFirst) {
    Mark a('A'), b('B'), c('C'), d('D'), e('E'), f('F'), g('G'), h('H');
    list.Append(5, &a);
    list.Append(5, &b);
    list.Append(5, &c);
    list.Prepend(5, &d);
    list.Append(3, &e);
    list.Append(10, &f);
    // Bucket numbers wrap at 64: 64 & 63 is 0 and -1 & 63 is 63.
    list.Append(64, &g); // bucket 0: last
    list.Append(-1, &h); // bucket 63: first
    list.Execute();
    // H comes from bucket 63 and F from 10, then bucket 5 gives D, A, B, C with the prepended D in
    // front, then E from 3 and G from 0.
    EXPECT_EQ(Drawn(), "HFDABCEG");
    EXPECT_EQ(list.GetBits(), 6);
    EXPECT_EQ(list.GetBucketCount(), 64);
}

TEST_F(ListTest, ExecuteKeepsTheListAndClearEmptiesIt) {
    Mark a('A');
    list.Append(1, &a);
    list.Append(1, &a); // the same drawable twice is drawn twice
    list.Execute();
    list.Execute();
    EXPECT_EQ(Drawn(), "AAAA");
    list.Clear();
    list.Execute();
    EXPECT_EQ(Drawn(), "AAAA");
}

TEST_F(ListTest, LastPrependedRunsFirstAndAnEmptyBucketTakesAPrependAsTail) {
    Mark a('A'), b('B'), c('C');
    list.Prepend(2, &a);
    list.Prepend(2, &b);
    list.Append(2, &c); // after the prepended ones: A became the tail
    list.Execute();
    EXPECT_EQ(Drawn(), "BAC");
}

TEST_F(ListTest, SeventeenthEntryOpensASecondChunkReusedNextFrame) {
    Mark a('A');
    std::vector<SGpPacketEntry*> first, second;
    for (int i = 0; i < 40; ++i)
        first.push_back(list.Append(0, &a));
    // Entries of one chunk lie side by side, and the first chunk holds 16.
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(first[i], first[i - 1] + 1);
    EXPECT_NE(first[16], first[15] + 1); // a new chunk of 32
    for (int i = 17; i < 40; ++i)
        EXPECT_EQ(first[i], first[i - 1] + 1) << i;
    // Clear keeps the chunks and hands them out again from the first. Entry pointers from before
    // it therefore name slots that new entries will take over.
    list.Clear();
    for (int i = 0; i < 40; ++i)
        second.push_back(list.Append(0, &a));
    EXPECT_EQ(first, second);
}

TEST_F(ListTest, ExhaustedPoolRefusesEntriesAndStillDrawsTheOthers) {
    struct Count : SGpObj {
        void Draw() override { ++n; }
        int n = 0;
    } counter;
    // Chunks start at 16 entries and double: 16 + 32 + 64 and so on over 16 chunks is 16 * (2^16 -
    // 1) = 1,048,560 entries.
    const int capacity = 16 * ((1 << 16) - 1);
    for (int i = 0; i < capacity; ++i)
        ASSERT_NE(list.Append(i & 63, &counter), nullptr) << i;
    EXPECT_EQ(list.Append(0, &counter), nullptr);
    EXPECT_EQ(list.Prepend(0, &counter), nullptr);
    list.Execute();
    // Each accepted entry is drawn once; the two refused ones leave no trace in the chains.
    EXPECT_EQ(counter.n, capacity);
}

TEST(SGpPacketList, ClearWithoutInitGivesOneBucket) {
    g_drawn.clear();
    SGpPacketList list;
    Mark a('A'), b('B'), c('C');
    EXPECT_EQ(list.Append(5, &a), nullptr); // never cleared: no chain to enter into
    list.Clear();
    EXPECT_EQ(list.GetBucketCount(), 1);
    // With a single bucket, 63, 0 and 7 all lead to the same chain, so the append order alone
    // decides.
    list.Append(63, &a);
    list.Append(0, &b);
    list.Append(7, &c);
    list.Execute();
    EXPECT_EQ(Drawn(), "ABC");
}

TEST_F(ListTest, SplicedListRunsAfterItsBucketAndBeforeTheNextLowerOne) {
    SGpPacketList inner, later;
    // 2 bits give this list four buckets, and 0 bits give the other one a single bucket.
    ASSERT_EQ(inner.Init(2), 0);
    ASSERT_EQ(later.Init(0), 0);
    inner.Clear();
    later.Clear();
    Mark a('a'), b('b'), x('x'), y('y'), z('z'), s('s'), l('l');
    list.Append(7, &a);
    list.Splice(7, &inner);
    list.Append(7, &b); // still before the nested list
    list.Append(6, &s);
    inner.Append(0, &x); // nested buckets keep their order, filled after splicing
    inner.Append(3, &y);
    inner.Append(1, &z);
    list.Splice(7, &later); // spliced later: runs before the earlier one
    later.Append(0, &l);
    // A list reached from its own chain would run without end.
    list.Splice(7, &list); // into itself: refused
    list.Execute();
    // a and b are bucket 7's own entries, l comes from the list spliced last, y, z and x from the
    // inner buckets 3, 1 and 0, and s from bucket 6.
    EXPECT_EQ(Drawn(), "ablyzxs");
}

TEST_F(ListTest, EntriesAddedWhileExecutingAreDrawnInTheSamePass) {
    struct Spawner : SGpObj {
        void Draw() override {
            g_drawn.push_back('S');
            // Bucket 5 is running at this point, so bucket 1 still lies ahead in the same pass.
            owner->Append(1, child);
            owner->Append(9, child); // a bucket already passed: not reached
        }
        SGpPacketList* owner;
        SGpObj* child;
    } spawner;
    Mark c('c');
    spawner.owner = &list;
    spawner.child = &c;
    list.Append(5, &spawner);
    list.Execute();
    EXPECT_EQ(Drawn(), "Sc");
}

TEST(SGpPacketList, EntryFormsNestIntoTheManagersLists) {
    g_drawn.clear();
    SGpPacketList main, nested;
    main.Init(6);
    main.Clear();
    nested.Init(0);
    nested.Clear();
    // The target names the list that Entry adds to and the default priority, which serves as the
    // bucket number.
    SGpDrawTarget target{&main, &main, 4};
    GpSetDrawTarget(&target);
    Mark a('a'), n('n');
    main.Append(4, &a);
    nested.Append(0, &n);
    nested.Entry(); // default priority 4
    main.Execute();
    EXPECT_EQ(Drawn(), "an");
    // The target is a local, so the global pointer to it must be cleared before the test returns.
    GpSetDrawTarget(nullptr);
}

namespace {
// Collects debug output for as long as it lives and then puts the previous sink back. The sink
// holds this object's address, so a copied or moved Capture would not receive the text.
struct Capture {
    Capture() {
        prev = plat::SetDebugSink([this](const char* s) { out += s; });
    }
    ~Capture() { plat::SetDebugSink(prev); }
    plat::DebugSink prev;
    std::string out;
};
} // namespace

TEST(SGpPacketBuffer, AllocRoundsToTheAlignmentAndRecordsEachAllocation) {
    SGpPacketBuffer buffer;
    // The constructor registers the buffer, so it can be found before Init has run.
    EXPECT_EQ(GetPacketBuffer(), &buffer);
    ASSERT_EQ(buffer.Init(256, 16), 0);
    uint8_t* base = SGpPacketBufferProbe(buffer).Base();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 16, 0u);
    EXPECT_EQ(buffer.Alloc(1), base);
    EXPECT_EQ(SGpPacketBufferProbe(buffer).Cursor(), base + 16);
    // A request for zero bytes gets the current cursor, and the next allocation gets the same
    // address. It is recorded all the same, which is why that address stands in the record twice.
    EXPECT_EQ(buffer.Alloc(0), base + 16); // no room taken
    EXPECT_EQ(SGpPacketBufferProbe(buffer).Cursor(), base + 16);
    EXPECT_EQ(buffer.Alloc(17), base + 16);
    // 17 rounds up to 32, which moves the cursor from 16 to 48.
    EXPECT_EQ(SGpPacketBufferProbe(buffer).Cursor(), base + 48);
    EXPECT_EQ(SGpPacketBufferProbe(buffer).Record(),
              (std::vector<void*>{base, base + 16, base + 16}));
    // Reset rewinds to the base, so addresses handed out earlier will be given out again.
    buffer.Reset();
    EXPECT_TRUE(SGpPacketBufferProbe(buffer).Record().empty());
    EXPECT_EQ(SGpPacketBufferProbe(buffer).Cursor(), base);
}

TEST(SGpPacketBuffer, AllocationThatDoesNotFitFailsWithTheTrace) {
    SGpPacketBuffer buffer;
    ASSERT_EQ(buffer.Init(64, 16), 0);
    ASSERT_NE(buffer.Alloc(16), nullptr);
    Capture c;
    // The cursor is below the end, but 64 bytes no longer fit.
    EXPECT_EQ(buffer.Alloc(64), nullptr);
    // The number in the trace is part of the compared text, so the test fails if that number
    // changes.
    EXPECT_NE(c.out.find("SGpPacket(71) : packet allocation error\n"), std::string::npos);
    EXPECT_EQ(buffer.Alloc(-1), nullptr);
    EXPECT_STREQ(PacketText(-1), "packet allocation error");
    EXPECT_EQ(PacketText(0), nullptr);
}

TEST(SGpPacketBuffer, UninitialisedBufferRefusesAndDestructionUnregisters) {
    {
        SGpPacketBuffer buffer;
        Capture c;
        // Before Init even a request for zero bytes fails, while after it the same request returns
        // an address.
        EXPECT_EQ(buffer.Alloc(0), nullptr);
        EXPECT_EQ(GetPacketBuffer(), &buffer);
    }
    // The registration goes with the buffer, so the lookup returns null and not the address of a
    // dead object.
    EXPECT_EQ(GetPacketBuffer(), nullptr);
}
