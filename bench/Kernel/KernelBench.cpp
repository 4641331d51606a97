// The kernel's per-frame step over a tree of 10,000 processes, against a baseline of the
// same number of plain virtual calls per event; compare the two as a ratio.
#include "Vrek/Kernel/SKernel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int kGroups = 100;
constexpr int kPerGroup = 99; // 100 group processes + 9,900 leaves = 10,000

// Each handler adds to the leaf's own total, so every event that reaches it leaves a memory write,
// much as Plain::On does in the baseline.
struct Leaf : SProc {
    uint64_t work = 0;
    void HandleDraw(int32_t a) override { work += uint64_t(a) + 1; }
    void HandleBegin(int32_t a) override { work += uint64_t(a) + 2; }
    void HandleMain(int32_t a) override { work += uint64_t(a) + 3; }
    void HandleEnd(int32_t a) override { work += uint64_t(a) + 4; }
    void HandleInit(int32_t) override { SetName("Leaf"); }
};

// A group does no work of its own: it overrides the four frame events to pass each on to its
// leaves with the argument unchanged.
struct Group : SProc {
    void HandleInit(int32_t) override {
        SetName("Group");
        // The leaves are added while the group handles its init event, so the tree is filled from
        // inside the kernel's own dispatch.
        for (int i = 0; i < kPerGroup; ++i)
            AddChildLayer0(new Leaf, 0);
    }
    void HandleDraw(int32_t a) override { SendToChildren(EVENT_DRAW, a); }
    void HandleBegin(int32_t a) override { SendToChildren(EVENT_BEGIN, a); }
    void HandleMain(int32_t a) override { SendToChildren(EVENT_MAIN, a); }
    void HandleEnd(int32_t a) override { SendToChildren(EVENT_END, a); }
};

void BM_KernelStep(benchmark::State& state) {
    KernelDestroy();
    SKernel* k = KernelCreate();
    k->StartRoot(0);
    for (int g = 0; g < kGroups; ++g)
        k->CreateChild(KERNEL_LAYER_GAME, new Group, 0);
    k->StepRoot(); // everything running
    for (auto _ : state)
        k->StepRoot();
    // Counts processes, not events: 100 * (99 + 1) = 10,000 a step, leaving out the root.
    state.SetItemsProcessed(state.iterations() * kGroups * (kPerGroup + 1));
    k->Kill(0);
    k->Dispose();
    KernelDestroy();
}
BENCHMARK(BM_KernelStep);

struct Plain {
    virtual ~Plain() = default;
    virtual void On(int32_t e, int32_t a) { work += uint64_t(e) + uint64_t(a); }
    uint64_t work = 0;
};

void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kGroups * (kPerGroup + 1); ++i)
        items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        // One full pass over the items for each of four events, so 40,000 virtual calls an
        // iteration.
        for (int32_t e = 0; e < 4; ++e) {
            for (auto& p : items)
                p->On(e, 0);
        }
        // Makes the compiler treat the totals as read here, so it cannot drop or merge their
        // writes across iterations.
        benchmark::ClobberMemory();
    }
    // Counts 10,000 items rather than 40,000 calls, matching BM_KernelStep so the two rates divide
    // directly.
    state.SetItemsProcessed(state.iterations() * int64_t(items.size()));
}
BENCHMARK(BM_BaselineVirtualCalls);
} // namespace

BENCHMARK_MAIN();
