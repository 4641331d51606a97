/*
 * Walks the collision groups' lists of circles and picks the nearest acceptable one. A search
 * starts with a best squared distance and no result and carries both through its groups, so a
 * later circle must beat all earlier ones. Stepping to the first or next target already applies
 * the state and rectangle tests, which leaves the loops to compare distances. The results point at
 * the list nodes themselves, not at copies.
 */
#include "Game/Stage/TargetSearch.h"

#include "Game/Core/Game.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/HitMan.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SProc.h"

#include <cfloat>

// The order settles ties: at equal distance the circle of the group listed earlier is kept.
const int32_t EnemyTargetGroups[kEnemyTargetGroupCount] = {3, 4, 15, 16, 17, 18, 19, 20, 21, 22};

namespace {

constexpr float kPlayField[4] = {kScreenLeft, kScreenTop, kScreenRight, kScreenBottom};
constexpr int32_t kMidBossFirst = 15;
constexpr int32_t kMidBossLast = 22;

// Null covers both a group without a list and a list without an accepted circle, so the loops
// below need no test of their own.
HitCircle* HeadTarget(int32_t group, const float* rect) {
    SList* list = HitMan::GroupList(group);
    return list ? FirstTarget(static_cast<HitCircle*>(list->GetHead()), rect) : nullptr;
}

// Keeps the nearer of the accepted nodes of one group below *best (ties keep the first);
// wholly set, only nodes whose circle lies wholly inside the rectangle count.
void NearestInGroup(int32_t group, const SVec4* position, const float* rect, float* best,
                    HitCircle** found, bool wholly = false) {
    for (HitCircle* n = HeadTarget(group, rect); n; n = NextTarget(n, rect)) {
        // The stepping lets circles through that are only partly inside, so the stricter test has
        // to be made here.
        if (wholly && !IsTargetWhollyInRect(n, rect)) continue;
        const float d = TargetDistanceSq(n, position);
        // Strictly less, so with a starting limit of 640000 a circle exactly 800 pixels away is
        // not taken.
        if (d < *best) {
            *best = d;
            *found = n;
        }
    }
}

void NearestEachSideInGroup(int32_t group, const SVec4* position, const float* rect, float best[2],
                            HitCircle* found[2]) {
    for (HitCircle* n = HeadTarget(group, rect); n; n = NextTarget(n, rect)) {
        // The side is the index into both arrays, so a near circle on one side never hides a
        // farther one on the other.
        const int32_t s = TargetSide(n, position);
        const float d = TargetDistanceSq(n, position);
        if (d < best[s]) {
            best[s] = d;
            found[s] = n;
        }
    }
}

} // namespace

// The result stays squared, which spares a square root for each circle: a node 300 across and 400
// down gives 250000, that is 500 pixels.
float TargetDistanceSq(const HitCircle* node, const SVec4* position) {
    const float* p = node->GetPosition();
    const float dx = position->x - p[0];
    const float dy = position->y - p[1];
    return dx * dx + dy * dy;
}

int32_t TargetSide(const HitCircle* node, const SVec4* position) {
    return position->x < node->GetPosition()[0] ? 1 : 0;
}

bool IsTargetRejected(const HitCircle* node) {
    if (node->IsDisabled()) return true;
    const SProc* owner = node->GetOwner();
    // A circle without an owner passes this test and is judged by its own flags alone.
    if (owner && owner->GetState() != SProc::STATE_RUNNING) return true;
    return (node->GetUserWord(0) & HitCircle::kNotATarget) != 0;
}

bool IsTargetRejectedInRect(const HitCircle* node, const float* rect) {
    if (IsTargetRejected(node)) return true;
    if (!rect) rect = kPlayField;
    const float* p = node->GetPosition();
    // With a left edge at 0 and a radius of 10, a node at x = -10 reaches the edge and is kept,
    // while one at x = -11 is rejected.
    const float r = static_cast<float>(node->GetRadiusInt());
    // Strict, so a circle touching an edge from outside still counts.
    return p[0] + r < rect[0] || p[0] - r > rect[2] || p[1] + r < rect[1] || p[1] - r > rect[3];
}

// Looks at the geometry only; NearestInGroup calls it on circles that have already passed the
// state tests. With a left edge at 0, a radius of 10 needs an x of at least 10.
bool IsTargetWhollyInRect(const HitCircle* node, const float* rect) {
    if (!rect) rect = kPlayField;
    const float* p = node->GetPosition();
    const float r = static_cast<float>(node->GetRadiusInt());
    return p[0] - r >= rect[0] && p[0] + r <= rect[2] && p[1] - r >= rect[1] && p[1] + r <= rect[3];
}

HitCircle* FirstTarget(HitCircle* node, const float* rect) {
    // The given node may itself be the answer; running off the end of the list gives null.
    while (node && IsTargetRejectedInRect(node, rect))
        node = static_cast<HitCircle*>(node->GetNext());
    return node;
}

HitCircle* NextTarget(HitCircle* node, const float* rect) {
    // Starting from the successor is what moves a loop on, as FirstTarget would return an accepted
    // node again.
    return node ? FirstTarget(static_cast<HitCircle*>(node->GetNext()), rect) : nullptr;
}

HitCircle* FindNearestTarget(const SVec4* position, float* distance, const float* rect,
                             int32_t mode) {
    // Starting at the squared limit is what enforces the range; no other distance check follows.
    float best = kTargetRangeSq;
    HitCircle* found = nullptr;
    for (int32_t group : EnemyTargetGroups)
        NearestInGroup(group, position, rect, &best, &found, mode == kTargetWhollyInside);
    // *distance is left untouched when nothing is found, so the caller must test the returned node
    // before reading it.
    if (found && distance) *distance = SqrtF(TargetDistanceSq(found, position));
    return found;
}

void FindNearestTargetEachSide(const SVec4* position, HitCircle** left, HitCircle** right,
                               const float* rect, int32_t) {
    float best[2] = {kTargetRangeSq, kTargetRangeSq};
    HitCircle* found[2] = {nullptr, nullptr};
    for (int32_t group : EnemyTargetGroups)
        NearestEachSideInGroup(group, position, rect, best, found);
    *left = found[0];
    *right = found[1];
}

HitCircle* FindNearestInGroup(int32_t group, const SVec4* position, const float* rect) {
    float best = FLT_MAX;
    HitCircle* found = nullptr;
    NearestInGroup(group, position, rect, &best, &found);
    return found;
}

HitCircle* FindNearestMidBossPart(const SVec4* position, const float* rect) {
    float best = FLT_MAX;
    HitCircle* found = nullptr;
    // One best distance runs through all eight groups, so the result is the nearest part overall,
    // and a tie goes to the lower group.
    for (int32_t group = kMidBossFirst; group <= kMidBossLast; ++group)
        NearestInGroup(group, position, rect, &best, &found);
    return found;
}

void FindNearestInGroupEachSide(int32_t group, const SVec4* position, HitCircle** left,
                                HitCircle** right, const float* rect) {
    float best[2] = {kTargetRangeSq, kTargetRangeSq};
    HitCircle* found[2] = {nullptr, nullptr};
    NearestEachSideInGroup(group, position, rect, best, found);
    *left = found[0];
    *right = found[1];
}

const float* FindNearestTargetPosition(const SVec4* position, const float* rect) {
    // Mode 0 also accepts circles partly inside the rectangle, and the 800-pixel limit applies.
    HitCircle* found = FindNearestTarget(position, nullptr, rect, 0);
    return found ? found->GetPosition() : nullptr;
}

int32_t CountZakoCircles() {
    // A group without a list counts as 0; none of the target tests is applied.
    SList* list = HitMan::GroupList(3);
    return list ? list->GetCount() : 0;
}
