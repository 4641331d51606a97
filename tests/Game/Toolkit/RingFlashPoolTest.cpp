/*
 * Exercises a particle pool by address: SlotOf turns a particle pointer back into a slot index, so
 * the tests can tell which slot Alloc handed out. The particles are also linked into an SList,
 * whose count shows that deleting a particle, resizing the pool or destroying it takes the
 * particle out of its list.
 */
#include "Game/Toolkit/RingFlashPool.h"

#include "Vrek/Kernel/SList.h"
#include "tests/Vrek/Kernel/ObjPoolProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Compares addresses for equality, so a particle must begin exactly where its slot begins;
// otherwise the result is -1.
int32_t SlotOf(RingFlashPool& pool, RingFlashParticle* p) {
    for (int32_t i = 0; i < pool.Capacity(); ++i)
        if (reinterpret_cast<uint8_t*>(p) == ObjPoolProbe(pool).SlotAt(i)) return i;
    return -1;
}

} // namespace

TEST(RingFlashPool, NewPoolHasNoSlots) {
    RingFlashPool pool;
    EXPECT_EQ(pool.Capacity(), 0);
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_EQ(pool.Alloc(), nullptr);
}

TEST(RingFlashPool, TakesSlotsInOrderAndReusesAGivenBackSlot) {
    RingFlashPool pool;
    ASSERT_EQ(pool.Resize(20), 0);
    EXPECT_EQ(pool.FreeCount(), 20);
    EXPECT_EQ(RingFlashPool::kSlotSize % 32, 0u);
    EXPECT_GE(RingFlashPool::kSlotSize, sizeof(RingFlashParticle) + sizeof(void*));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ObjPoolProbe(pool).SlotAt(0)) % 32, 0u);
    SList list;
    std::vector<RingFlashParticle*> taken;
    for (int32_t i = 0; i < 20; ++i) {
        RingFlashParticle* p = pool.Alloc();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(SlotOf(pool, p), i);
        list.PushBack(p);
        taken.push_back(p);
    }
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(ObjPoolProbe(pool).Cursor(), 0);
    EXPECT_EQ(pool.FreeCount(), 0);

    // Plain delete gives the slot back. Slot 5 is then the only free one, so the next Alloc has to
    // find it although the cursor stood at 0.
    delete taken[5];
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(list.GetCount(), 19) << "the particle left its list";
    RingFlashParticle* again = pool.Alloc();
    EXPECT_EQ(SlotOf(pool, again), 5);
    EXPECT_EQ(again->GetList(), nullptr);
    EXPECT_EQ(pool.Alloc(), nullptr);
    list.PushBack(again);

    // Resizing deletes every particle in use, each leaving the list.
    ASSERT_EQ(pool.Resize(20), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 20);
}

TEST(RingFlashPool, DestroyingThePoolReleasesParticlesInUse) {
    // Declared outside the inner scope so that it outlives the pool and can still be read after
    // the pool is destroyed.
    SList list;
    {
        RingFlashPool pool;
        ASSERT_EQ(pool.Resize(3), 0);
        for (int i = 0; i < 3; ++i)
            list.PushBack(pool.Alloc());
        EXPECT_EQ(list.GetCount(), 3);
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
}
