// One collision pass over a busy scene (2 players, 64 small enemies of seven circles, 128
// player shots, 2,048 enemy shots of which 256 shootable, 512 items), against a baseline
// that runs the same pair tests over flat arrays. The counter ratio_to_flat is the pass's
// time over the baseline's, both measured in this run.
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/PlayerNode.h"
#include "Game/Stage/PlayerShotNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kZako = 64;
// With the body circle these make seven circles for each enemy.
constexpr int32_t kSubs = 6;
constexpr int32_t kPlayerShots = 128;
constexpr int32_t kEnemyShots = 1792;
constexpr int32_t kShootable = 256;
constexpr int32_t kItems = 512;

class BenchPlayer : public PlayerBase {
public:
    void StopLoopSounds() override {}
};

struct Flat {
    float x, y, r;
};

// A fixed scene from a small generator of its own.
struct SceneGen {
    uint32_t state = 12345;
    // Takes bits 8 to 23 of the state, since the low bits of such a generator repeat after short
    // cycles. Dividing by 65535 lets both 0 and 1 come out, so X() spans -240 to 240 with both
    // ends included.
    float Unit() {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    }
    float X() { return Unit() * 480.0f - 240.0f; }
    float Y() { return Unit() * 640.0f - 320.0f; }
};

// Holds each circle twice, as a node for the pass and as a plain copy for the baseline. Both must
// be filled with the same numbers, or the two timings would cover different work.
struct Scene {
    std::vector<SVec4> points; // every centre; reserved up front so pointers stay
    std::vector<std::unique_ptr<BenchPlayer>> players;
    std::vector<std::unique_ptr<HitCircle>> nodes;
    // The same circles as flat arrays.
    std::vector<Flat> fPlayers, fZako, fSubs, fShots, fEnemyShots, fShootable, fItems;

    Scene() {
        Resident<HitGroups>().Build();
        // The scene uses 2 + 64 + 384 + 128 + 1792 + 256 + 512 = 3138 centres. Raising the counts
        // past 8192 would make the vector reallocate and leave the nodes with dangling pointers.
        points.reserve(8192);
        SceneGen g;
        for (int32_t side = 0; side < 2; ++side) {
            players.push_back(std::make_unique<BenchPlayer>());
            // The index equals the place in fPlayers, so nearest[side] can be compared with
            // GetNearestDistance(side).
            players.back()->SetFactoryIndex(side);
            Add(0, g.X(), g.Y(), 1.0f, players.back().get(), fPlayers);
        }
        for (int32_t i = 0; i < kZako; ++i) {
            // The cast holds because Add makes a HitCircleEx for group 3.
            auto* body = static_cast<HitCircleEx*>(Add(3, g.X(), g.Y(), 30.0f, nullptr, fZako));
            const float* c = body->GetPosition();
            for (int32_t s = 0; s < kSubs; ++s) {
                SVec4& p = points.emplace_back(c[0] + g.Unit() * 120.0f - 60.0f,
                                               c[1] + g.Unit() * 60.0f - 30.0f, 0.0f, 1.0f);
                const float r = 15.0f + g.Unit() * 20.0f;
                body->AddSubCircle(&p.x, r);
                // Six entries go in per enemy, in enemy order, and FlatPass depends on that: enemy
                // 2 owns entries 12 to 17.
                fSubs.push_back({p.x, p.y, r});
            }
        }
        for (int32_t i = 0; i < kPlayerShots; ++i)
            Add(1, g.X(), g.Y(), 12.0f, nullptr, fShots);
        for (int32_t i = 0; i < kEnemyShots; ++i)
            Add(6, g.X(), g.Y(), 4.0f, nullptr, fEnemyShots);
        for (int32_t i = 0; i < kShootable; ++i)
            Add(8, g.X(), g.Y(), 8.0f, nullptr, fShootable);
        for (int32_t i = 0; i < kItems; ++i)
            Add(10, g.X(), g.Y(), 24.0f, nullptr, fItems);
    }
    ~Scene() {
        // Members are destroyed only after this body has run, so the nodes are cleared by hand to
        // go before the groups are dropped.
        nodes.clear();
        Resident<HitGroups>().Drop();
    }
    // Picks the node type from the group, then enters the circle in both forms. The returned
    // pointer is borrowed, as nodes keeps ownership. For group 0 the owner must be a BenchPlayer,
    // because it is cast without a check.
    HitCircle* Add(int32_t group, float x, float y, float r, SProc* owner,
                   std::vector<Flat>& flat) {
        std::unique_ptr<HitCircle> n;
        if (group == 3)
            n = std::make_unique<HitCircleEx>();
        else if (group == 1)
            n = std::make_unique<PlayerShotNode>();
        else if (group == 0)
            n = std::make_unique<PlayerNode>(static_cast<BenchPlayer*>(owner));
        else
            n = std::make_unique<HitCircle>();
        SVec4& p = points.emplace_back(x, y, 0.0f, 1.0f);
        n->Setup(group, &p.x, r, owner, 10, 1);
        flat.push_back({x, y, r});
        nodes.push_back(std::move(n));
        return nodes.back().get();
    }
};

// The box test rejects distant pairs before any multiplication. Touching counts as contact: radii
// 12 and 8 give a reach of 20, and offsets 12 and 16 give 144 + 256 = 400, which equals 20
// squared.
inline bool Overlap(const Flat& a, const Flat& b) {
    const float reach = a.r + b.r;
    const float dx = std::fabs(a.x - b.x);
    const float dy = std::fabs(a.y - b.y);
    return dy <= reach && dx <= reach && dx * dx + dy * dy <= reach * reach;
}

// The same pair tests as the pass, with nobody to tell: the count of contacts stands in.
int32_t FlatPass(const Scene& s, float nearest[2]) {
    int32_t contacts = 0;
    for (int32_t side = 0; side < 2; ++side) {
        const Flat& p = s.fPlayers[side];
        // This stays the answer when no enemy is in range.
        float best = HitMan::kFarDistance;
        for (int32_t i = 0; i < kZako; ++i) {
            const Flat& b = s.fZako[i];
            const float dx = std::fabs(p.x - b.x);
            const float dy = std::fabs(p.y - b.y);
            if (dy <= b.r + HitMan::kFarDistance && dx <= b.r + HitMan::kFarDistance) {
                // Distance to the body's edge, not its centre: 50 away from a radius of 30 gives
                // 20, and a player inside gives 0. The benchmark compares the result exactly, so
                // this arithmetic must yield the same float as the pass.
                float d = HitMan::ApproxDistance(dx, dy) - b.r;
                if (d < 0.0f) d = 0.0f;
                if (d < best) best = d;
            }
            // The player counts as a point here and against shots, so 30.5 away from a radius of
            // 30 is no contact. The sub circles below do add the player's radius.
            if (dx * dx + dy * dy <= b.r * b.r) ++contacts;
            for (int32_t k = 0; k < kSubs; ++k)
                contacts += Overlap(p, s.fSubs[i * kSubs + k]);
        }
        nearest[side] = best;
        for (const std::vector<Flat>* shots : {&s.fEnemyShots, &s.fShootable}) {
            for (const Flat& b : *shots) {
                const float dx = std::fabs(p.x - b.x);
                const float dy = std::fabs(p.y - b.y);
                contacts += dx * dx + dy * dy <= b.r * b.r;
            }
        }
    }
    for (int32_t i = 0; i < kZako; ++i) {
        const Flat& a = s.fZako[i];
        for (const Flat& b : s.fShots) {
            bool contact = false;
            // Stops at the first sub circle hit, and the body is tried only when none was, so an
            // enemy and a shot add at most one contact.
            for (int32_t k = 0; k < kSubs && !contact; ++k)
                contact = Overlap(s.fSubs[i * kSubs + k], b);
            contacts += contact || Overlap(a, b);
        }
    }
    for (const Flat& a : s.fShootable)
        for (const Flat& b : s.fShots)
            contacts += Overlap(a, b);
    for (const Flat& a : s.fItems)
        for (const Flat& b : s.fPlayers)
            contacts += Overlap(a, b);
    return contacts;
}

void BM_CollisionPass(benchmark::State& state) {
    Scene scene;
    HitMan man;
    using Clock = std::chrono::steady_clock;
    // The benchmark's own timing covers only the loop below, so a separate clock gives two totals
    // that can be divided.
    const auto passStart = Clock::now();
    for (auto _ : state) {
        man.HandleBegin(0);
        benchmark::DoNotOptimize(man.GetNearestDistance(0));
    }
    const double passNs =
        std::chrono::duration<double, std::nano>(Clock::now() - passStart).count();
    const auto flatStart = Clock::now();
    float nearest[2];
    // Runs as often as the pass did, which makes the ratio of the totals also the ratio per pass.
    for (int64_t i = 0; i < state.iterations(); ++i) {
        benchmark::DoNotOptimize(FlatPass(scene, nearest));
        benchmark::ClobberMemory();
    }
    const double flatNs =
        std::chrono::duration<double, std::nano>(Clock::now() - flatStart).count();
    state.counters["ratio_to_flat"] = passNs / flatNs;
    // Nanoseconds for all runs become microseconds for one: 3,000,000 ns over 1000 iterations
    // gives 3.
    state.counters["flat_us"] = flatNs / 1000.0 / static_cast<double>(state.iterations());
    // Both measured the same distances.
    if (nearest[0] != man.GetNearestDistance(0) || nearest[1] != man.GetNearestDistance(1))
        state.SkipWithError("the baseline measured other distances");
}
BENCHMARK(BM_CollisionPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
