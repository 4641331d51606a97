/*
 * Checks a heap that hands out movable blocks from one arena: where Alloc places them, how Free
 * joins them and what Compact does to the handles. The tests look at the block list through the
 * probe, either as exact kind and size pairs from ShapeOf or against the general rules in
 * ExpectWellFormed. Fill and Holds write and check a byte pattern, to prove that content survives
 * a move. A handle stays valid across Compact, but an address taken from it earlier does not.
 */
#include "Vrek/Io/SCacheHeap.h"

#include "tests/Vrek/Io/SCacheHeapProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The heap's invariants: address order, contiguous cover of the arena, no free neighbours.
void ExpectWellFormed(const SCacheHeap& heap) {
    // The walk adds up the block sizes, so a gap or an overlap shows as a wrong address at the
    // next block, and a short or long total shows at the end.
    uint8_t* at = SCacheHeapProbe(heap).GetBase();
    bool previousFree = false;
    for (const SCacheBlock& b : SCacheHeapProbe(heap).Blocks()) {
        EXPECT_EQ(b.address, at);
        EXPECT_EQ(b.heap, &heap);
        bool isFree = b.kind == SCacheBlock::FREE;
        EXPECT_FALSE(isFree && previousFree) << "two free neighbours";
        // Free blocks are left out of this rule because an arena such as 1000 bytes is not a
        // multiple of 32.
        EXPECT_TRUE(isFree || b.size % 32 == 0) << "used block of " << b.size;
        previousFree = isFree;
        at += b.size;
    }
    EXPECT_EQ(at, SCacheHeapProbe(heap).GetBase() + SCacheHeapProbe(heap).GetArenaSize());
}

// Leaves out addresses, so a whole heap can be compared with a short list. ExpectWellFormed covers
// the addresses.
struct Shape {
    int32_t kind;
    int32_t size;
    bool operator==(const Shape&) const = default;
};
std::vector<Shape> ShapeOf(const SCacheHeap& heap) {
    std::vector<Shape> s;
    for (const SCacheBlock& b : SCacheHeapProbe(heap).Blocks())
        s.push_back({b.kind, b.size});
    return s;
}
constexpr int32_t F = SCacheBlock::FREE;
constexpr int32_t U = SCacheBlock::USED;

void Fill(SCacheBlock* b, uint8_t seed) {
    auto* p = static_cast<uint8_t*>(b->GetAddress());
    // Only the requested bytes are written, not the padding up to the rounded size. The pattern
    // wraps at 256.
    for (int32_t i = 0; i < b->GetRequestedSize(); ++i)
        p[i] = static_cast<uint8_t>(seed + i);
}
bool Holds(const SCacheBlock* b, uint8_t seed) {
    const auto* p = static_cast<const uint8_t*>(b->GetAddress());
    for (int32_t i = 0; i < b->GetRequestedSize(); ++i) {
        if (p[i] != static_cast<uint8_t>(seed + i)) return false;
    }
    return true;
}

} // namespace

TEST(SCacheHeap, InitMakesOneAlignedFreeBlock) {
    SCacheHeap heap;
    ASSERT_EQ(heap.Init(1000), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(SCacheHeapProbe(heap).GetBase()) % 32, 0u);
    // The arena keeps the full 1000 bytes. Only its start is aligned.
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{F, 1000}}));
    EXPECT_EQ(heap.Init(-1), -1);
    // A second Init starts over with the new size.
    ASSERT_EQ(heap.Init(256), 0);
    // Leaves a block in use, so the next Init has something to discard. Handles from before an
    // Init must not be used after it.
    ASSERT_NE(heap.Alloc(100), nullptr);
    ASSERT_EQ(heap.Init(512), 0);
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{F, 512}}));
}

TEST(SCacheHeap, AllocRoundsUpAndTakesTheLowEnd) {
    SCacheHeap heap;
    ASSERT_EQ(heap.Init(256), 0);
    SCacheBlock* one = heap.Alloc(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->size, 32);
    EXPECT_EQ(one->GetRequestedSize(), 1);
    EXPECT_EQ(one->GetAddress(), SCacheHeapProbe(heap).GetBase());
    // A request for 0 bytes gets a real handle that takes no space, so the next block starts at
    // the same address, 32 past the base.
    SCacheBlock* zero = heap.Alloc(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->size, 0);
    EXPECT_EQ(zero->GetAddress(), SCacheHeapProbe(heap).GetBase() + 32);
    SCacheBlock* exact = heap.Alloc(64);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{U, 32}, {U, 0}, {U, 64}, {F, 160}}));
    // After 32 + 0 + 64 bytes, 160 of the 256 are free, so 161 is one too many.
    EXPECT_EQ(heap.Alloc(161), nullptr);
    EXPECT_EQ(heap.Alloc(-1), nullptr);
    ExpectWellFormed(heap);
}

TEST(SCacheHeap, AllocIsFirstFit) {
    SCacheHeap heap;
    ASSERT_EQ(heap.Init(320), 0);
    SCacheBlock* a = heap.Alloc(64);
    SCacheBlock* b = heap.Alloc(96);
    SCacheBlock* c = heap.Alloc(32);
    ASSERT_TRUE(a && b && c);
    heap.Free(b);
    // The hole of 96 comes before the free end of 128.
    SCacheBlock* d = heap.Alloc(40);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetAddress(), SCacheHeapProbe(heap).GetBase() + 64);
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{U, 64}, {U, 64}, {F, 32}, {U, 32}, {F, 128}}));
    // Too big for the hole: from the end.
    SCacheBlock* e = heap.Alloc(100);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetAddress(), SCacheHeapProbe(heap).GetBase() + 192);
    ExpectWellFormed(heap);
}

TEST(SCacheHeap, FreeMergesWithFreeNeighbours) {
    struct Case {
        const char* what;
        std::vector<int> frees; // indices of the four used blocks, in order of freeing
        std::vector<Shape> shape;
    };
    // Four blocks of 32 leave 32 free at the end. In "everything", freeing 3 joins that rest to
    // make 64, 0 stays alone, 2 makes the end 96, and 1 closes the gap: 32 + 32 + 96 = 160.
    const Case cases[] = {
        {"middle then first", {1, 0}, {{F, 64}, {U, 32}, {U, 32}, {F, 32}}},
        {"between two free", {0, 2, 1}, {{F, 96}, {U, 32}, {F, 32}}},
        {"next free only", {2, 1}, {{U, 32}, {F, 64}, {U, 32}, {F, 32}}},
        {"last used before the free end", {3}, {{U, 32}, {U, 32}, {U, 32}, {F, 64}}},
        {"everything", {3, 0, 2, 1}, {{F, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCacheHeap heap;
        ASSERT_EQ(heap.Init(160), 0);
        SCacheBlock* used[4];
        for (SCacheBlock*& b : used)
            b = heap.Alloc(32);
        for (int i : c.frees)
            heap.Free(used[i]);
        EXPECT_EQ(ShapeOf(heap), c.shape);
        ExpectWellFormed(heap);
    }
}

TEST(SCacheHeap, FreeIgnoresHandlesItDoesNotOwn) {
    SCacheHeap heap, other;
    ASSERT_EQ(heap.Init(128), 0);
    ASSERT_EQ(other.Init(128), 0);
    SCacheBlock* a = heap.Alloc(32);
    SCacheBlock* b = heap.Alloc(32);
    SCacheBlock* foreign = other.Alloc(32);
    heap.Free(nullptr);
    heap.Free(foreign);
    // With b still in use behind it, a has no free neighbour to merge with, so its descriptor
    // stays in the list and the second Free can look at it.
    heap.Free(a);
    heap.Free(a); // a free descriptor that is still listed
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{F, 32}, {U, 32}, {F, 64}}));
    EXPECT_EQ(ShapeOf(other), (std::vector<Shape>{{U, 32}, {F, 96}}));
    EXPECT_EQ(b->kind, U);
}

TEST(SCacheHeap, CompactKeepsHandlesAndBytes) {
    SCacheHeap heap;
    ASSERT_EQ(heap.Init(2048), 0);
    std::vector<SCacheBlock*> blocks;
    for (int i = 0; i < 8; ++i) {
        // Requests run from 40 to 250 bytes and round up to 1280 in total, so all eight fit. Most
        // leave padding, which must move along with its block.
        blocks.push_back(heap.Alloc(40 + 30 * i));
        ASSERT_NE(blocks.back(), nullptr);
        Fill(blocks.back(), static_cast<uint8_t>(i * 17));
    }
    heap.Free(blocks[0]);
    // Blocks 3 and 4 are neighbours, so Compact has to close a merged hole as well as single ones.
    heap.Free(blocks[3]);
    heap.Free(blocks[4]);
    heap.Free(blocks[6]);
    heap.Compact();
    ExpectWellFormed(heap);
    // Used blocks back to back in their old order, then one free block.
    const std::vector<int> kept = {1, 2, 5, 7};
    uint8_t* at = SCacheHeapProbe(heap).GetBase();
    for (int i : kept) {
        EXPECT_EQ(blocks[i]->GetAddress(), at) << i;
        EXPECT_TRUE(Holds(blocks[i], static_cast<uint8_t>(i * 17))) << i;
        at += blocks[i]->size;
    }
    // One block more than those kept: the free rest of 2048 - 672 = 1376 bytes.
    ASSERT_EQ(SCacheHeapProbe(heap).Blocks().size(), kept.size() + 1);
    EXPECT_EQ(SCacheHeapProbe(heap).Blocks().back().kind, F);
    EXPECT_EQ(SCacheHeapProbe(heap).Blocks().back().address, at);
    // A handle still frees its block after the move.
    heap.Free(blocks[2]);
    ExpectWellFormed(heap);
}

TEST(SCacheHeap, CompactOfAFullHeapAppendsAnEmptyFreeBlock) {
    SCacheHeap heap;
    ASSERT_EQ(heap.Init(64), 0);
    SCacheBlock* a = heap.Alloc(32);
    SCacheBlock* b = heap.Alloc(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{U, 32}, {U, 32}}));
    heap.Compact();
    // Compact ends the list with a free block even when no space is left, so code that walks the
    // list must accept a free block of size 0.
    EXPECT_EQ(ShapeOf(heap), (std::vector<Shape>{{U, 32}, {U, 32}, {F, 0}}));
    // One block alone is left as it is.
    SCacheHeap single;
    ASSERT_EQ(single.Init(64), 0);
    ASSERT_NE(single.Alloc(64), nullptr);
    single.Compact();
    EXPECT_EQ(ShapeOf(single), (std::vector<Shape>{{U, 64}}));
}

TEST(SCacheHeap, CompactMovesThroughTheHook) {
    struct CountingHeap : SCacheHeap {
        void OnMove(SCacheBlock* block, void* to) override {
            // The distance is taken while the block still has its old address, so this must come
            // before the base call that carries on with the move.
            moves.push_back(static_cast<uint8_t*>(block->GetAddress()) - static_cast<uint8_t*>(to));
            SCacheHeap::OnMove(block, to);
        }
        void OnAlloc(SCacheBlock*) override { ++allocs; }
        void OnFree(SCacheBlock*) override { ++frees; }
        std::vector<ptrdiff_t> moves;
        int allocs = 0, frees = 0;
    };
    CountingHeap heap;
    ASSERT_EQ(heap.Init(512), 0);
    SCacheBlock* a = heap.Alloc(32);
    // It moves from offset 32 to 0 while being 160 bytes long, so source and target share 128
    // bytes and the copy must allow for overlap.
    SCacheBlock* b = heap.Alloc(160); // overlaps its own old place once moved
    SCacheBlock* c = heap.Alloc(64);
    SCacheBlock* d = heap.Alloc(32);
    Fill(b, 3);
    Fill(d, 9);
    heap.Free(a);
    heap.Free(c);
    heap.Compact();
    // b moves by a's size, d by a's and c's: one move each.
    EXPECT_EQ(heap.moves, (std::vector<ptrdiff_t>{32, 96}));
    // Compact itself must not count as allocating or freeing: the numbers are those of the four
    // Alloc and two Free calls above.
    EXPECT_EQ(heap.allocs, 4);
    EXPECT_EQ(heap.frees, 2);
    EXPECT_TRUE(Holds(b, 3));
    EXPECT_TRUE(Holds(d, 9));
    ExpectWellFormed(heap);
}

TEST(SCacheHeap, CompactThenAllocFindsTheJoinedSpace) {
    SCacheHeap heap;
    ASSERT_EQ(heap.Init(128), 0);
    SCacheBlock* a = heap.Alloc(32);
    SCacheBlock* b = heap.Alloc(32);
    SCacheBlock* c = heap.Alloc(32);
    ASSERT_NE(heap.Alloc(32), nullptr);
    heap.Free(a);
    heap.Free(c);
    // 64 bytes are free in total, but in two holes of 32. Alloc does not compact by itself, so the
    // caller has to.
    EXPECT_EQ(heap.Alloc(64), nullptr);
    heap.Compact();
    SCacheBlock* e = heap.Alloc(64);
    ASSERT_NE(e, nullptr);
    // The two blocks still in use now fill the first 64 bytes, and the joined space follows them.
    EXPECT_EQ(e->GetAddress(), SCacheHeapProbe(heap).GetBase() + 64);
    EXPECT_EQ(b->GetAddress(), SCacheHeapProbe(heap).GetBase());
    ExpectWellFormed(heap);
}
