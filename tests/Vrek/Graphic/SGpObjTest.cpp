/*
 * Checks which packet list an object enters, and in what order the entries are drawn. Each object
 * appends its letter to a shared log when drawn, so the log after executing a list is its draw
 * order. The fixture points the global draw target at its own lists, and clears it afterwards so
 * that no pointer to them stays behind.
 */
#include "Vrek/Graphic/SGpObj.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string g_log;

struct Named : SGpObj {
    explicit Named(char n) : name(n) {}
    void Draw() override { g_log += name; }
    char name;
};

struct EntryTest : ::testing::Test {
    void SetUp() override {
        g_log.clear();
        main.Init(6);
        main.Clear();
        other.Init(6);
        other.Clear();
        target = {&main, &main, 0};
        GpSetDrawTarget(&target);
    }
    void TearDown() override { GpSetDrawTarget(nullptr); }
    SGpPacketList main, other;
    SGpDrawTarget target;
};
} // namespace

TEST_F(EntryTest, FrontEntryAtTheDefaultPriorityDrawsBeforeAnEarlierEntry) {
    Named a('A'), b('B');
    a.Entry();
    b.EntryFront();
    main.Execute();
    EXPECT_EQ(g_log, "BA");
}

// Higher priorities draw first: c at 9, f at 3, then priority 2, where d was put in front of a,
// giving "cfda". In the other list e goes in front of b at the same priority, giving "eb".
TEST_F(EntryTest, EachFormChoosesItsListBucketAndPlace) {
    Named a('a'), b('b'), c('c'), d('d'), e('e'), f('f');
    target.defaultPriority = 3;
    a.EntryList(nullptr, 2); // main list, appended
    b.EntryList(&other, 2);  // the list given
    c.EntryPrio(9);
    d.EntryFrontPrio(2);
    e.EntryFrontList(&other, 2);
    f.Entry(); // default priority 3
    main.Execute();
    EXPECT_EQ(g_log, "cfda");
    g_log.clear();
    other.Execute();
    EXPECT_EQ(g_log, "eb");
    // A target list other than the main list takes the forms that name no list.
    target.targetList = &other;
    g_log.clear();
    other.Clear();
    a.EntryPrio(1);
    // A null list still means the main list here, so b is missing from the other list's log.
    b.EntryList(nullptr, 1);
    other.Execute();
    EXPECT_EQ(g_log, "a");
}

TEST_F(EntryTest, NotEnteredNotDrawnAndNoManagerEntersNothing) {
    Named a('A');
    a.Entry();
    a.Entry();
    main.Execute();
    EXPECT_EQ(g_log, "AA");
    main.Clear();
    main.Execute();
    EXPECT_EQ(g_log, "AA");
    GpSetDrawTarget(nullptr);
    a.Entry();
    a.EntryFrontPrio(1);
    a.EntryList(nullptr, 1);
    main.Execute();
    EXPECT_EQ(g_log, "AA");
}
