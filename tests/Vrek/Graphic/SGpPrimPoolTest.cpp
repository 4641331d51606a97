/*
 * Allocates sprite records from a shared fixed-size pool and checks the slots used, the free count
 * and the lists the records are linked into. Deleting a record gives its slot back and takes it
 * out of its list, so the two stay in step. Resizing and extending act on the same pool, and each
 * test sets the size it needs first or relies on the start size.
 */
#include "Vrek/Graphic/SGpPrimPool.h"

#include "Vrek/Kernel/SList.h"
#include "tests/Vrek/Kernel/ObjPoolProbe.h"

#include <gtest/gtest.h>

namespace {

struct PrimPool : ::testing::Test {
    // The pool outlives the test, and the check for the start size of 1024 relies on this reset.
    void TearDown() override { GpSpritePoolResize(1024); }
};

// Finds a record's slot by comparing addresses, giving -1 when the record is not from this pool.
int32_t SlotOf(ObjPool<PrimEntryA>& pool, PrimEntryA* e) {
    for (int32_t i = 0; i < pool.Capacity(); ++i)
        if (ObjPoolProbe(pool).SlotAt(i) == reinterpret_cast<uint8_t*>(e)) return i;
    return -1;
}

TEST_F(PrimPool, StartsWith1024AndWrapsItsCursor) {
    EXPECT_EQ(GpSpritePoolCapacity(), 1024);
    EXPECT_EQ(GpSpritePoolBCapacity(), 1024);
    GpSpritePoolResize(4);
    ObjPool<PrimEntryA>& pool = PrimPoolA();
    PrimEntryA* e[4];
    for (int i = 0; i < 4; ++i) {
        e[i] = pool.Alloc();
        ASSERT_NE(e[i], nullptr);
        EXPECT_EQ(SlotOf(pool, e[i]), i);
    }
    EXPECT_EQ(ObjPoolProbe(pool).Cursor(), 0);
    EXPECT_EQ(pool.FreeCount(), 0);
    delete e[1];
    EXPECT_EQ(pool.FreeCount(), 1);
    PrimEntryA* again = pool.Alloc();
    // The cursor is back at slot 0, which is in use, so the search moves on to slot 1, just freed.
    EXPECT_EQ(SlotOf(pool, again), 1);
    EXPECT_EQ(pool.Alloc(), nullptr);
    // A fresh record reads its position through its own field.
    EXPECT_EQ(again->posPtr, &again->position.x);
}

TEST_F(PrimPool, DeletingARecordUnlinksIt) {
    SList list;
    PrimEntryA* a = PrimPoolA().Alloc();
    PrimEntryA* b = PrimPoolA().Alloc();
    list.PushBack(a);
    list.PushBack(b);
    const int32_t free = PrimPoolA().FreeCount();
    delete a;
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), b);
    EXPECT_EQ(PrimPoolA().FreeCount(), free + 1);
    // Releasing the pool deletes the remaining record too, which empties the list without touching
    // it directly.
    PrimPoolA().ReleaseAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(PrimPool, GrowKeepsLiveRecordsAndSmallerGrowResets) {
    GpSpritePoolResize(8);
    SList list;
    std::vector<PrimEntryA*> live;
    for (int i = 0; i < 5; ++i) {
        PrimEntryA* e = PrimPoolA().Alloc();
        e->rotation = float(i);
        list.PushBack(e);
        live.push_back(e);
    }
    const int32_t free = PrimPoolA().FreeCount();
    GpSpritePoolExtend(GpSpritePoolCapacity() + 512);
    EXPECT_EQ(GpSpritePoolCapacity(), 520);
    // 3 of the 8 slots were free, so 515 are free now.
    EXPECT_EQ(PrimPoolA().FreeCount(), free + 512);
    int i = 0;
    for (SNode* n = list.GetHead(); n; n = n->GetNext(), ++i) {
        // The addresses must match as well as the values, because lists and callers hold plain
        // pointers to the records.
        EXPECT_EQ(n, live[size_t(i)]);
        EXPECT_EQ(static_cast<PrimEntryA*>(n)->rotation, float(i));
    }
    EXPECT_EQ(i, 5);
    // Growing below the capacity resizes: every record deleted, every slot free.
    GpSpritePoolExtend(16);
    EXPECT_EQ(GpSpritePoolCapacity(), 16);
    EXPECT_EQ(PrimPoolA().FreeCount(), 16);
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
