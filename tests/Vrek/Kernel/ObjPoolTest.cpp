/*
 * Checks a pool of fixed slots: where allocation searches, what deletion gives back, and which
 * size changes keep live elements. Alloc searches from a cursor, wraps at the end and leaves the
 * cursor one past the slot it took; delete frees a slot without moving the cursor. Resize and
 * ReleaseAll destroy live elements and set the cursor to 0, while Grow to an equal or larger
 * capacity leaves them in place. Destructors log to g_destroyed, which outlives each test and is
 * cleared before it is read.
 */
#include "Vrek/Kernel/ObjPool.h"

#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SNode.h"
#include "tests/Host/KernelHost.h"
#include "tests/Vrek/Kernel/ObjPoolProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {
std::vector<int> g_destroyed; // tags of destroyed elements, in order

// The destructor override makes destruction visible: its log order shows in which order the pool
// visits its slots.
struct Elem : SNode {
    int tag = 0;
    double payload[5] = {};
    ~Elem() override { g_destroyed.push_back(tag); }
};

// The slot index of an element of pool p.
template <class T> int32_t SlotOf(const ObjPool<T>& p, const T* e) {
    for (int32_t i = 0; i < const_cast<ObjPool<T>&>(p).Capacity(); ++i) {
        if (ObjPoolProbe(p).SlotAt(i) == reinterpret_cast<const uint8_t*>(e)) return i;
    }
    return -1;
}

Elem* Take(ObjPool<Elem>& p, int tag) {
    Elem* e = p.Alloc();
    if (e) e->tag = tag;
    return e;
}
} // namespace

TEST(ObjPool, SlotsAre32ByteMultiplesWithRoomForTheOwnerWord) {
    EXPECT_EQ(ObjPool<Elem>::kSlotSize % 32, 0u);
    EXPECT_GE(ObjPool<Elem>::kSlotSize, sizeof(Elem) + sizeof(void*));
    // The size is rounded up to the next multiple of 32 and no further: an element and owner word
    // of 72 bytes together would take a 96-byte slot.
    EXPECT_LT(ObjPool<Elem>::kSlotSize, sizeof(Elem) + sizeof(void*) + 32);
    ObjPool<Elem> p(7);
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(ObjPoolProbe(p).SlotAt(i)) % 32, 0u);
        if (i > 0) {
            EXPECT_EQ(ObjPoolProbe(p).SlotAt(i) - ObjPoolProbe(p).SlotAt(i - 1),
                      ptrdiff_t(ObjPool<Elem>::kSlotSize));
        }
    }
}

TEST(ObjPool, UnsizedPoolHasNothingToGive) {
    ObjPool<Elem> p;
    EXPECT_EQ(p.Capacity(), 0);
    EXPECT_EQ(p.FreeCount(), 0);
    EXPECT_EQ(p.Alloc(), nullptr);
}

TEST(ObjPool, AllocTakesSlotsFromTheCursorAndStopsWhenFull) {
    g_destroyed.clear();
    ObjPool<Elem> p(4);
    std::vector<Elem*> e;
    for (int i = 0; i < 4; ++i) {
        e.push_back(Take(p, i));
        ASSERT_NE(e.back(), nullptr);
        EXPECT_EQ(SlotOf(p, e.back()), i);
        // The owner word holds the pool's address while the slot is live and null while it is
        // free.
        EXPECT_EQ(ObjPoolElem<Elem>::OwnerWord(ObjPoolProbe(p).SlotAt(i)), &p);
    }
    // Taking slot 3, the last of four, wraps the cursor to 0 rather than leaving it at 4.
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 0);
    EXPECT_EQ(p.FreeCount(), 0);
    EXPECT_EQ(p.Alloc(), nullptr);
    // Slots 1 and 3 given back: the search from cursor 0 takes 1, then (cursor 2) 3.
    delete e[1];
    delete e[3];
    EXPECT_EQ(p.FreeCount(), 2);
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 0); // deletion leaves the cursor alone
    EXPECT_EQ(ObjPoolElem<Elem>::OwnerWord(ObjPoolProbe(p).SlotAt(1)), nullptr);
    EXPECT_EQ(SlotOf(p, Take(p, 11)), 1);
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 2);
    EXPECT_EQ(SlotOf(p, Take(p, 13)), 3);
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 0);
    EXPECT_EQ(g_destroyed, (std::vector<int>{1, 3}));
}

TEST(ObjPool, SearchWrapsPastTheEnd) {
    ObjPool<Elem> p(4);
    Elem* e[4];
    for (int i = 0; i < 4; ++i)
        e[i] = Take(p, i);
    delete e[0];
    delete e[3];
    // Slots 0 and 3 are free. Taking 0 moves the cursor to 1, and the next search passes the live
    // slots 1 and 2 to reach 3.
    EXPECT_EQ(SlotOf(p, Take(p, 30)), 0); // cursor 0: slot 0 first
    EXPECT_EQ(SlotOf(p, Take(p, 33)), 3);
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 0);
    // Cursor at 3 with slot 3 live and slot 0 free: the search wraps to slot 0.
    ObjPool<Elem> q(4);
    Elem* f[3];
    for (int i = 0; i < 3; ++i)
        f[i] = Take(q, i);
    ASSERT_EQ(ObjPoolProbe(q).Cursor(), 3);
    delete f[0];
    Take(q, 3); // slot 3, cursor wraps to 0
    delete f[1];
    // Slots 0 and 1 are both free now, so the result shows that the search starts at the cursor
    // and not at the slot freed last.
    Elem* g = q.Alloc(); // from cursor 0: slot 0
    EXPECT_EQ(SlotOf(q, g), 0);
    EXPECT_EQ(ObjPoolProbe(q).Cursor(), 1);
}

TEST(ObjPool, ReleaseAllDestroysFromTheHighestSlotAndUnlinks) {
    g_destroyed.clear();
    ObjPool<Elem> p(5);
    SList live;
    for (int i = 0; i < 5; ++i)
        live.PushBack(Take(p, i));
    // The second node is tag 1. Deleting it unlinks it by itself, so the list needs no separate
    // Remove.
    delete static_cast<Elem*>(live.GetHead()->GetNext()); // slot 1, leaves the list
    EXPECT_EQ(live.Count(), 4);
    Take(p, 7); // slot 0 is live; the cursor (0) finds slot 1 free again
    g_destroyed.clear();
    p.ReleaseAll();
    // Tag 7 was taken last but sits in slot 1, so it comes fourth: the order follows slots, not
    // age.
    EXPECT_EQ(g_destroyed, (std::vector<int>{4, 3, 2, 7, 0}));
    EXPECT_EQ(live.Count(), 0);
    EXPECT_EQ(live.GetHead(), nullptr);
    EXPECT_EQ(p.FreeCount(), 5);
    // The cursor stood at 2 after tag 7 was taken, so this shows a reset and not a leftover value.
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 0);
}

TEST(ObjPool, ResizeDestroysLiveElementsEvenAtTheSameCapacity) {
    g_destroyed.clear();
    ObjPool<Elem> p(3);
    Take(p, 1);
    Take(p, 2);
    // Asking for the present capacity is no shortcut: Resize still empties the pool, highest slot
    // first.
    EXPECT_EQ(p.Resize(3), 0);
    EXPECT_EQ(g_destroyed, (std::vector<int>{2, 1}));
    EXPECT_EQ(p.FreeCount(), 3);
    EXPECT_EQ(ObjPoolProbe(p).Cursor(), 0);
    EXPECT_EQ(p.Resize(0), 0);
    EXPECT_EQ(p.Capacity(), 0);
    EXPECT_EQ(p.Alloc(), nullptr);
    // A negative capacity is refused with -1, while 0 above is a valid size that leaves nothing to
    // allocate.
    EXPECT_EQ(p.Resize(-1), -1);
}

namespace {
// Large enough that no address space holds INT32_MAX of them, whatever the overcommit.
struct Big : SNode {
    int tag = 0;
    // 4 MiB an element: about 2^31 of them would need some 2^53 bytes.
    char bytes[1 << 22];
    ~Big() override { g_destroyed.push_back(tag); }
};
} // namespace

TEST(ObjPool, ResizeThatCannotGetMemoryKeepsTheOldCapacityAllFree) {
    g_destroyed.clear();
    auto p = std::make_unique<ObjPool<Big>>(4);
    p->Alloc()->tag = 1;
    // Live elements are destroyed although the call fails, so a caller must drop its pointers
    // whatever Resize returns.
    EXPECT_EQ(p->Resize(INT32_MAX - 1), -1);
    EXPECT_EQ(g_destroyed, std::vector<int>{1});
    EXPECT_EQ(p->Capacity(), 4);
    EXPECT_EQ(p->FreeCount(), 4);
    Big* kept = p->Alloc();
    ASSERT_NE(kept, nullptr);
    // A failed growth leaves everything as it was.
    EXPECT_EQ(p->Grow(INT32_MAX - 1), -1);
    EXPECT_EQ(p->Capacity(), 4);
    // One of the four slots is held by kept, which the failed Grow neither moved nor destroyed.
    EXPECT_EQ(p->FreeCount(), 3);
    EXPECT_EQ(ObjPoolProbe(*p).SlotAt(0), reinterpret_cast<uint8_t*>(kept));
    EXPECT_EQ(ObjPoolElem<Big>::OwnerWord(ObjPoolProbe(*p).SlotAt(0)), p.get());
}

TEST(ObjPool, GrowKeepsLiveElementsWhereTheyAre) {
    g_destroyed.clear();
    ObjPool<Elem> p(3);
    SList live;
    std::vector<Elem*> before;
    for (int i = 0; i < 3; ++i) {
        before.push_back(Take(p, i));
        live.PushBack(before.back());
    }
    // Unlike Resize, Grow to the present capacity keeps the live elements, so the pool is still
    // full.
    EXPECT_EQ(p.Grow(3), 0); // same capacity: nothing changes
    EXPECT_EQ(p.FreeCount(), 0);
    for (int round = 0; round < 3; ++round) {
        int32_t cap = p.Capacity();
        // Capacity runs 3, 8, 13, 18. The pool is full before each growth, so the five free slots
        // counted below are the new ones.
        ASSERT_EQ(p.Grow(cap + 5), 0);
        EXPECT_EQ(p.Capacity(), cap + 5);
        for (int32_t i = cap; i < cap + 5; ++i) {
            EXPECT_EQ(ObjPoolElem<Elem>::OwnerWord(ObjPoolProbe(p).SlotAt(i)), nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(ObjPoolProbe(p).SlotAt(i)) % 32, 0u);
        }
        EXPECT_EQ(p.FreeCount(), 5);
        for (int k = 0; k < 5; ++k)
            live.PushBack(Take(p, 100 + k));
    }
    EXPECT_TRUE(g_destroyed.empty());
    // Slot index, address and tag of the first three must survive three growths, since the list
    // and the caller hold raw pointers to them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SlotOf(p, before[i]), i);
        EXPECT_EQ(before[i]->tag, i);
    }
    EXPECT_EQ(live.Count(), 18);
    int n = 0;
    // Walks the links as well as asking for the count, so a broken chain would show even if the
    // counter were right. 3 elements and three rounds of 5 make 18.
    for (SNode* s = live.GetHead(); s; s = s->GetNext())
        ++n;
    EXPECT_EQ(n, 18);
    // Below the capacity it is a resize: everything goes.
    EXPECT_EQ(p.Grow(2), 0);
    EXPECT_EQ(g_destroyed.size(), 18u);
    EXPECT_EQ(live.Count(), 0);
    EXPECT_EQ(p.Capacity(), 2);
    EXPECT_EQ(p.FreeCount(), 2);
}

TEST(ObjPool, GrowOfAnEmptyPoolSizesIt) {
    ObjPool<Elem> p;
    EXPECT_EQ(p.Grow(6), 0);
    EXPECT_EQ(p.Capacity(), 6);
    EXPECT_EQ(p.FreeCount(), 6);
}

TEST(ObjPool, DestroyingThePoolDestroysItsElements) {
    g_destroyed.clear();
    // Declared outside the block so that it outlives the pool and can show that the dying elements
    // unlinked themselves.
    SList live;
    {
        ObjPool<Elem> p(2);
        live.PushBack(Take(p, 5));
        live.PushBack(Take(p, 6));
    }
    EXPECT_EQ(g_destroyed, (std::vector<int>{6, 5}));
    EXPECT_EQ(live.Count(), 0);
}

TEST(ObjPool, PooledProcessGivesItsSlotBackWhenTheTreeDisposesIt) {
    struct Shot : SProc {
        void HandleInit(int32_t) override { SetName("Shot"); }
    };
    // Declared before the host and so destroyed after it: the slots still exist while the host
    // takes its process tree down.
    ObjPool<Shot> pool(2);
    testhost::KernelHost host;
    ASSERT_EQ(host.StartRoot(), 0);
    Shot* s = pool.Alloc();
    ASSERT_NE(s, nullptr);
    host.Add(KERNEL_LAYER_GAME, s);
    EXPECT_EQ(pool.FreeCount(), 1);
    host.RunFrames(1);
    s->Kill(0);
    // Kill does not free the slot for the caller; the slot is checked after further frames, in
    // which the tree disposes the process. The pool then has both slots free without a delete in
    // this test.
    host.RunFrames(2);
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_EQ(host.Kernel()->LayerChildCount(KERNEL_LAYER_GAME), 0);
}
