/*
 * Checks a list that hands out pooled elements and keeps them linked in the order asked for.
 * Taking an element claims a pool slot and links it at the tail or the head; deleting it unlinks
 * it and frees the slot. List order and slot order can differ, so Tags reads the one and SlotOf
 * the other. Destructors write to a log shared by the tests, so a test clears it before reading
 * it.
 */
#include "Vrek/Kernel/LivePool.h"

#include "tests/Vrek/Kernel/ObjPoolProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {
std::vector<int> g_destroyed; // tags of destroyed elements, in order

struct Elem : SNode {
    int tag = 0;
    ~Elem() override { g_destroyed.push_back(tag); }
};

// Passes on the null of a full pool, so a caller that dereferences the result must know a slot is
// free.
Elem* Take(LiveList<Elem>& l, int tag, bool front = false) {
    Elem* e = front ? l.TakeFront() : l.Take();
    if (e) e->tag = tag;
    return e;
}

std::vector<int> Tags(LiveList<Elem>& l) {
    std::vector<int> tags;
    l.ForEach([&](Elem* e) { tags.push_back(e->tag); });
    return tags;
}

// Compares addresses, which works because an element begins at the start of its slot; -1 means e
// lies in no slot of p.
int32_t SlotOf(const ObjPool<Elem>& p, const Elem* e) {
    for (int32_t i = 0; i < const_cast<ObjPool<Elem>&>(p).Capacity(); ++i) {
        if (ObjPoolProbe(p).SlotAt(i) == reinterpret_cast<const uint8_t*>(e)) return i;
    }
    return -1;
}
} // namespace

TEST(LivePool, ListKeepsTakingOrderWhileSlotsComeFromThePoolCursor) {
    LivePool<Elem> p(4);
    Elem* a = Take(p, 1);
    Elem* b = Take(p, 2);
    Take(p, 3);
    Take(p, 0, true); // at the head
    EXPECT_EQ(Tags(p), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(p.Head()->tag, 0);
    EXPECT_EQ(SlotOf(p.Pool(), a), 0);
    EXPECT_EQ(SlotOf(p.Pool(), b), 1);

    delete b; // slot 1 back, off the list
    delete a; // slot 0 back
    EXPECT_EQ(Tags(p), (std::vector<int>{0, 3}));
    // The cursor wrapped after slot 3: the lowest free slot from 0 comes next, and the
    // element still goes to the tail.
    Elem* c = Take(p, 4);
    EXPECT_EQ(SlotOf(p.Pool(), c), 0);
    EXPECT_EQ(Tags(p), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(p.Pool().FreeCount(), 1);
}

TEST(LivePool, FullPoolGivesNullAndLeavesTheListAlone) {
    LivePool<Elem> p(2);
    Elem* a = Take(p, 1);
    ASSERT_NE(Take(p, 2), nullptr);
    // These go to the list directly, since a failed take has no element to tag.
    EXPECT_EQ(p.Take(), nullptr);
    EXPECT_EQ(p.TakeFront(), nullptr);
    EXPECT_EQ(Tags(p), (std::vector<int>{1, 2}));
    delete a;
    EXPECT_NE(Take(p, 3), nullptr);
    EXPECT_EQ(Tags(p), (std::vector<int>{2, 3}));

    LivePool<Elem> unsized;
    EXPECT_EQ(unsized.Take(), nullptr);
    EXPECT_EQ(unsized.Count(), 0);
}

TEST(LivePool, WalkMayDeleteTheElementItIsGiven) {
    LivePool<Elem> p(6);
    for (int i = 1; i <= 6; ++i)
        Take(p, i);
    g_destroyed.clear();
    std::vector<int> seen;
    p.ForEach([&](Elem* e) {
        seen.push_back(e->tag);
        // The walk must know the next element before it hands out e, because e's links are gone
        // after the delete.
        if (e->tag % 2 == 1 || e->tag == 6) delete e; // the head, the middle and the tail
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(g_destroyed, (std::vector<int>{1, 3, 5, 6}));
    EXPECT_EQ(Tags(p), (std::vector<int>{2, 4}));
    EXPECT_EQ(p.Pool().FreeCount(), 4);

    g_destroyed.clear();
    p.FreeAll();
    EXPECT_EQ(g_destroyed, (std::vector<int>{2, 4})) << "head first";
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.Pool().FreeCount(), 6);
}

TEST(LivePool, GrowingThePoolKeepsLiveElementsInPlace) {
    LivePool<Elem> p(2);
    Elem* a = Take(p, 1);
    Take(p, 2);
    ASSERT_EQ(p.Take(), nullptr);
    // Capacity goes from 2 to 3, which adds one free slot; the take after it uses that slot and
    // the next one fails again.
    ASSERT_EQ(p.Pool().Grow(3), 0);
    EXPECT_EQ(SlotOf(p.Pool(), a), 0);
    EXPECT_NE(Take(p, 3), nullptr);
    EXPECT_EQ(Tags(p), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.Take(), nullptr);
}

TEST(LivePool, ListsShareAPoolAndOnlyTheOwningPoolDestroysOnDrop) {
    ObjPool<Elem> shared(3);
    Elem* kept = nullptr;
    {
        LiveList<Elem> first(shared);
        LiveList<Elem> second(shared);
        kept = Take(first, 1);
        Take(second, 2);
        Take(first, 3);
        EXPECT_EQ(second.Take(), nullptr) << "the pool is full across both lists";
        EXPECT_EQ(Tags(first), (std::vector<int>{1, 3}));
        EXPECT_EQ(Tags(second), (std::vector<int>{2}));
        EXPECT_EQ(kept->GetList(), &first.Live());
        g_destroyed.clear();
    }
    // Dropped lists leave their elements to their owners, alive and unlinked.
    EXPECT_TRUE(g_destroyed.empty());
    // Reading kept is still valid here: the shared pool outlives both lists and holds the element
    // until ReleaseAll.
    EXPECT_EQ(kept->GetList(), nullptr);
    EXPECT_EQ(shared.FreeCount(), 0);
    shared.ReleaseAll();

    auto owning = std::make_unique<LivePool<Elem>>(3);
    Take(*owning, 7);
    Take(*owning, 8);
    // Drops the tags that ReleaseAll logged, so that the count below is of the owning pool's two
    // elements.
    g_destroyed.clear();
    owning.reset();
    EXPECT_EQ(g_destroyed.size(), 2u);
}
