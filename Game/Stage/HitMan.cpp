/*
 * Finds overlaps between collision groups and reports them to the owners of the nodes. HandleBegin
 * fixes the order of group pairs, and TestGroups picks a test routine by the attacking group.
 * Those routines project circles onto the screen plane, walk the other list and send events
 * through Tell. Repeat hits are limited by contact state kept in the nodes, which AllowRepeatHit
 * reads against the frame number stored at the start of the pass. The player tests also leave the
 * nearest body distance in m_nearest, which DriveMultipliers turns into gauge targets.
 */
#include "Game/Stage/HitMan.h"

#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/PlayerNode.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Vrek/Graphic/SGpShape.h"

#include <cmath>

namespace {

// The groups the pass gives a role, and the draw priority each is projected at.
enum : int32_t {
    kPlayers = 0,
    kPlayerShots = 1,
    kSpecialAttacks = 2,
    kZako = 3,
    kBossBodies = 4,
    kEnemyShots = 6,
    kBossHazards = 7,
    kShootableShots = 8,
    kFamiliars = 9,
    kItems = 10,
    kOni = 11,
    kSatellitesFirst = 12,
    kSatellitesLast = 14,
    kMidBossFirst = 15,
    kMidBossLast = 22,
};

// A circle brought onto the screen plane.
struct Circle {
    float x, y, r;
};

// Perspective scale about the origin: with depth 1000 and z 1000 the scale is 0.5, so a circle at
// (200, 100) with radius 20 becomes (100, 50) with radius 10. At z 0 nothing changes. z must not
// equal -depth, which would divide by zero.
Circle Project(const float* p, float r, float depth) {
    Circle c{p[0], p[1], r};
    if (p[2] != 0.0f) {
        const float s = depth / (depth + p[2]);
        c.x *= s;
        c.y *= s;
        c.r *= s;
    }
    return c;
}

// A sub-circle is scaled when its own z is not 0, by the scale of its node's main z.
Circle ProjectSub(const HitCircleEx::SubCircle& sub, float mainZ, float depth) {
    Circle c{sub.position[0], sub.position[1], sub.radius};
    if (sub.position[2] != 0.0f) {
        const float s = depth / (depth + mainZ);
        c.x *= s;
        c.y *= s;
        c.r *= s;
    }
    return c;
}

// Touching edges count as contact. The axis tests reject distant pairs before the squared test:
// with radii 3 and 2, a dx of 6 fails at once, while dx 3 and dy 4 give 25 <= 25 and overlap.
bool Overlap(const Circle& a, const Circle& b) {
    const float reach = a.r + b.r;
    const float dx = std::fabs(a.x - b.x);
    const float dy = std::fabs(a.y - b.y);
    return dy <= reach && dx <= reach && dx * dx + dy * dy <= reach * reach;
}

bool IsMidBossPart(int32_t g) {
    return g >= kMidBossFirst && g <= kMidBossLast;
}
bool IsSatellite(int32_t g) {
    return g >= kSatellitesFirst && g <= kSatellitesLast;
}

// The sub-circles of a node (none for a plain node or outside the groups that have them).
struct Subs {
    const HitCircleEx* node = nullptr;
    int32_t count = 0;
};
Subs SubsOf(const HitCircle* n, bool groupHasSubs) {
    // The HasSubCircles flag must be tested before the downcast, since a plain HitCircle has no
    // sub-circle array. The empty result has a null node and count 0, so loops bounded by count
    // never dereference it.
    if (!groupHasSubs || !n->HasSubCircles()) return {};
    const auto* ex = static_cast<const HitCircleEx*>(n);
    return {ex, ex->SubCircleCount()};
}
// i must be below s.count; GetSubCircle answers null beyond it, and the result is dereferenced
// here.
Circle ProjectSubOf(const Subs& s, int32_t i, float depth) {
    return ProjectSub(*s.node->GetSubCircle(i), s.node->GetPosition()[2], depth);
}

void SetPartners(HitCircle* a, HitCircle* b) {
    a->SetPartner(b);
    b->SetPartner(a);
}

HitCircle* AsCircle(SNode* n) {
    return static_cast<HitCircle*>(n);
}

// Walks B's list from its head, reading the next node before the visit (which may destroy
// the node it is given) and skipping disabled nodes; a visit answering false ends the walk.
template <class Visit> void WalkB(SList* list, float depth, Visit&& visit) {
    for (SNode* n = list->GetHead(); n;) {
        SNode* next = n->GetNext();
        HitCircle* b = AsCircle(n);
        if (!b->IsDisabled() && !visit(b, Project(b->GetPosition(), b->GetRadius(), depth))) return;
        n = next;
    }
}

float Depth(const Game* game, int32_t priority) {
    return game ? game->LayerDepth(priority) : Game::InitialLayerDepth(priority);
}

// The familiars of characters 14 and 15 (none in this system) also meet groups 6 and 7.
bool MeetsEnemyShots(const HitCircle* a) {
    const Player* player = AttackingPlayer(a->GetOwner());
    if (!player) return false;
    const int32_t id = player->GetStatus()->characterId;
    return id == 14 || id == 15;
}

} // namespace

struct HitMan::Pair {
    SList* listB;
    int32_t groupB;
    float depthA;
    float depthB;
    bool bHasSubs; // group 3 or 15..22
    // B is an enemy body (3, 4, 15..22): the players measure their distance to it.
    bool bIsBody;
};

template <class Visit> void HitMan::WalkB(const Pair& p, Visit&& visit) {
    ::WalkB(p.listB, p.depthB, visit);
}

void HitMan::Tell(HitCircle* node) {
    // Checked before counting so that m_contacts grows only for events really sent; NotifyOwner
    // repeats the test but reports nothing back.
    if (!node->OwnerRunning()) return;
    ++m_contacts;
    node->NotifyOwner();
}

SList* HitMan::GroupList(int32_t group) {
    HitGroups* groups = GetHitGroups();
    if (!groups || group < 0 || group >= kHitGroupCount) return nullptr;
    return &groups->lists[group];
}

void HitMan::HandleInit(int32_t) {
    SetName("HitMan");
    const SVec4 centre(1.0f, 0.5f, 0.0f, 0.15f);
    const SVec4 rim(1.0f, 0.5f, 0.0f, 0.95f);
    SGpShape(&m_disc.GetPrim()).BuildRing(0.0f, 1.0f, 0.0f, 0.0f, &centre, &rim, 8);
    m_lines.Reserve(64, 2);
    m_debugCounts[0] = 0;
    m_debugCounts[1] = 0;
    SetResult(0);
}

void HitMan::HandleDraw(int32_t) {
    Game* game = Game::Instance();
    const int32_t phase = game->GetPlayState()->stagePhase;
    if (phase < 2 || phase > 20) return;
    // The counter may exceed the packet array, so the loop is clamped to its 1024 entries.
    const int32_t n = m_debugCounts[0] < kCirclePackets ? m_debugCounts[0] : kCirclePackets;
    for (int32_t i = 0; i < n; ++i) {
        m_circlePackets[i].Entry();
        m_disc.Entry();
    }
    if (n <= 0) return;
    GpWorldPresetPackets[1].Entry();
    m_linePackets[0].Entry();
    m_lines.Entry();
}

void HitMan::HandleBegin(int32_t) {
    // The collision tests and benchmark run the pass without a Game.
    Game* game = Game::Instance();
    // Without a Game the frame stays 0, so AllowRepeatHit sees every such pass as the same frame.
    m_frame = game ? game->GetPlayState()->stageFrame : 0;
    // TestPlayerGroup only lowers these values, so they must be reset first. A side that meets no
    // body keeps the far distance, which MultiplierTarget maps to 256, level 1.
    m_nearest[0] = m_nearest[1] = kFarDistance;
    m_contacts = 0;

    TestAgainstBodies(kPlayers, kPrioFieldSolid);
    TestAgainstMidBoss(kPlayers, kPrioFieldSolid);
    TestAgainstShots(kPlayers, kPrioFieldSolid);

    // Must follow the three player runs above, because it reads the distances they measured.
    DriveMultipliers();

    TestAgainstBodies(kFamiliars, kPrioFieldGlow);
    TestAgainstMidBoss(kFamiliars, kPrioFieldGlow);
    TestAgainstShots(kFamiliars, kPrioFieldGlow);
    for (int32_t a = kSatellitesFirst; a <= kSatellitesLast; ++a) {
        TestAgainstBodies(a, kPrioFieldGlow);
        TestAgainstShots(a, kPrioFieldGlow);
        TestAgainstMidBoss(a, kPrioFieldGlow);
    }

    // From here the enemies are the A side and the player's shots and special attacks are B, so
    // the hit interval consulted is the enemy's and the contact count lives on the shot.
    TestAgainstPlayerSide(kZako, kPrioModelClear);
    TestAgainstPlayerSide(kBossBodies, kPrioModelClear);
    for (int32_t g = kMidBossFirst; g <= kMidBossLast; ++g)
        TestAgainstPlayerSide(g, kPrioModelClear);
    TestAgainstPlayerSide(kShootableShots, kPrioFieldFront);

    TestGroups(kItems, kPlayers, kPrioField, kPrioFieldSolid);
    TestGroups(kOni, kPlayers, kPrioFieldGlow, kPrioFieldSolid);

    // Shots cancel enemy shots only while time is stopped; in other frames these two pairs are not
    // walked.
    if (game && game->IsTimeStopped()) {
        TestGroups(kPlayerShots, kEnemyShots, kPrioField, kPrioFieldFront);
        TestGroups(kPlayerShots, kBossHazards, kPrioField, kPrioFieldFront);
    }
}

void HitMan::TestAgainstBodies(int32_t a, int32_t pa) {
    TestGroups(a, kZako, pa, kPrioModelClear);
    TestGroups(a, kBossBodies, pa, kPrioModelClear);
}

void HitMan::TestAgainstMidBoss(int32_t a, int32_t pa) {
    for (int32_t g = kMidBossFirst; g <= kMidBossLast; ++g)
        TestGroups(a, g, pa, kPrioModelClear);
}

void HitMan::TestAgainstShots(int32_t a, int32_t pa) {
    TestGroups(a, kEnemyShots, pa, kPrioFieldFront);
    TestGroups(a, kBossHazards, pa, kPrioFieldFront);
    TestGroups(a, kShootableShots, pa, kPrioFieldFront);
}

void HitMan::TestAgainstPlayerSide(int32_t a, int32_t pa) {
    TestGroups(a, kPlayerShots, pa, kPrioField);
    TestGroups(a, kSpecialAttacks, pa, kPrioField);
}

void HitMan::DriveMultipliers() {
    Game* game = Game::Instance();
    SList* players = GroupList(kPlayers);
    if (!game || !players) return;
    int32_t& flags = game->GetPlayState()->loopSoundFlags;
    // Bits 0 and 1 stand for the two sides. Both are cleared every frame and set again below only
    // at multiplier 8, so a side that drops below 8 or has no player loses its flag.
    flags &= ~3;
    for (SNode* n = players->GetHead(); n;) {
        SNode* next = n->GetNext();
        if (auto* player = PlayerOfNode(AsCircle(n))) {
            PlayerStatus* status = player->GetStatus();
            const int32_t side = status->side & 1;
            // Tension asks for the full target whatever the distance, except in attack mode 2,
            // where the measured distance still decides.
            const int32_t target = status->tension && player->GetAttackMode() != 2
                                       ? kTargetLevel8
                                       : MultiplierTarget(1.0f, m_nearest[side]);
            player->UpdateMultiplier(target);
            if (status->multiplier == 8) flags |= 1 << side;
        }
        n = next;
    }
}

// Each threshold crossed inward adds a level, and the position between two thresholds gives the
// fraction. With scale 1 and d 195, the 215 threshold is passed (level 2) and 195 lies halfway
// from 215 to 175, so the result is 512 + 128 = 640, or 2.5 in 24.8 fixed point. At 35 or closer
// the loop ends and level 8 is returned.
int32_t HitMan::MultiplierTarget(float scale, float d) {
    static constexpr float kThresholds[] = {215.0f, 175.0f, 140.0f, 110.0f, 80.0f, 55.0f, 35.0f};
    // The clamp keeps the fraction of the outermost band from going negative, so the result never
    // falls below 256.
    if (d > kFarDistance) d = kFarDistance;
    if (d < 0.0f) d = 0.0f;
    float outer = kFarDistance;
    int32_t level = 1;
    for (float threshold : kThresholds) {
        const float t = scale * threshold;
        if (d > t)
            return 256 * level + static_cast<int32_t>(256.0f * (1.0f - (d - t) / (outer - t)));
        outer = t;
        ++level;
    }
    return kTargetLevel8;
}

// Changes b's contact count as well as answering, so call it only for a proven overlap and act on
// the answer. Interval 1 bypasses all limiting. The hit frame is only read here; without a stamp
// from elsewhere the refusals below do not arise.
bool HitMan::AllowRepeatHit(const HitCircle& a, HitCircle& b, int32_t f) {
    if (a.GetHitInterval() == 1) return true;
    // A different last partner means a new contact, which hits at once. The callers pair the nodes
    // after this returns true, and that pairing is what later calls recognise.
    if (b.GetPartner() != &a) {
        b.SetContactCount(1);
        return true;
    }
    // One pass can ask twice about the same pair, as TestAttackerGroup does for the main circle
    // and then a sub-circle; a stamp from this frame refuses the second.
    if (b.GetHitFrame() == f) return false;
    // Example with interval 3 and a hit stamped at frame 10 with count 1: frame 11 raises the
    // count to 2 and refuses. If nothing stamps b again, frame 12 no longer matches f - 1 and
    // falls through to a fresh hit.
    if (b.GetHitFrame() == f - 1) {
        int32_t c = b.GetContactCount();
        if (c == 0) {
            b.SetContactCount(1);
            return true;
        }
        ++c;
        if (c == a.GetHitInterval()) c = 0;
        b.SetContactCount(static_cast<uint16_t>(c));
        return false;
    }
    b.SetContactCount(1);
    return true;
}

void HitMan::TestGroups(int32_t a, int32_t b, int32_t pa, int32_t pb) {
    SList* listA = GroupList(a);
    SList* listB = GroupList(b);
    // An empty list on either side ends the pair before any depth is looked up.
    if (!listA || !listB || !listA->GetHead() || !listB->GetHead()) return;
    const Game* game = Game::Instance();
    const bool hasSubs = b == kZako || IsMidBossPart(b);
    const Pair pair{listB,           b,       Depth(game, pa),
                    Depth(game, pb), hasSubs, hasSubs || b == kBossBodies};
    const bool enemyShots = b == kEnemyShots || b == kBossHazards;
    for (SNode* n = listA->GetHead(); n;) {
        SNode* next = n->GetNext();
        HitCircle* node = AsCircle(n);
        const bool enabled = !node->IsDisabled();
        // Players are passed on even when disabled, because their distance to the bodies is still
        // measured; TestPlayerGroup handles the disabled state itself.
        if (a == kPlayers) {
            TestPlayerGroup(node, pair);
        } else if (a == kPlayerShots) {
            if (enabled && PlayerShotType(node) == PlayerShotNode::kTypeTimeStop)
                TestShotCancel(node, pair);
        } else if (a == kZako || IsMidBossPart(a)) {
            if (enabled) TestBodyGroup(node, pair, false);
        } else if (a == kBossBodies || a == kShootableShots) {
            if (enabled) TestCircleGroup(node, pair, true);
        } else if (a == kFamiliars) {
            // The character check covers groups 6 and 7 only. Shootable shots, group 8, are not in
            // enemyShots, so every enabled familiar meets them.
            if (enabled && (!enemyShots || MeetsEnemyShots(node))) TestAttackerGroup(node, pair);
        } else if (a == kItems) {
            if (enabled) TestAttackerGroup(node, pair);
        } else if (a == kOni) {
            // No enabled test is needed here, since TestCircleGroup ends its walk at once for a
            // disabled node.
            TestCircleGroup(node, pair, false);
        } else if (IsSatellite(a)) {
            if (enabled && (!enemyShots || MeetsEnemyShots(node))) TestBodyGroup(node, pair, true);
        }
        n = next;
    }
}

void HitMan::TestPlayerGroup(HitCircle* a, const Pair& p) {
    Player* player = PlayerOfNode(a);
    if (!player) return;
    const int32_t side = player->GetStatus()->side & 1;
    const Circle ca = Project(a->GetPosition(), a->GetRadius(), p.depthA);
    // Kept local until the walk ends, so that a contact can discard this list's measurement
    // without touching what earlier lists gave.
    float best = kFarDistance;
    bool measured = true;
    WalkB(p, [&](HitCircle* b, const Circle& cb) {
        const float dx = std::fabs(ca.x - cb.x);
        const float dy = std::fabs(ca.y - cb.y);
        if (p.bIsBody && dy <= cb.r + kFarDistance && dx <= cb.r + kFarDistance) {
            // The distance runs to the body's edge: dx 30, dy 40 and radius 10 give 40 + 15 - 10 =
            // 45. A player inside the circle comes out negative and is clamped to 0.
            float d = ApproxDistance(dx, dy) - cb.r;
            if (d < 0.0f) d = 0.0f;
            if (d < best) best = d;
        }
        // The player is a point against main circles.
        if (dx * dx + dy * dy <= cb.r * cb.r) {
            // A disabled or invincible player's contact drops what this list measured.
            if (a->IsDisabled() || player->IsInvincible()) return measured = false;
            if (a->OwnerRunning()) {
                // Only the player's partner is set. Writing b's partner would make AllowRepeatHit
                // take the next hit from b's current attacker for a new contact.
                a->SetPartner(b);
                Tell(a);
            }
        }
        // Sub-circles do not shorten the measured distance, and here the player's own radius
        // counts. Each one touched sends its own event, so one body can report several contacts. b
        // is read again after the main contact's event, so that handler must not destroy it.
        const Subs subs = SubsOf(b, p.bHasSubs);
        for (int32_t i = 0; i < subs.count; ++i) {
            if (!Overlap(ca, ProjectSubOf(subs, i, p.depthB))) continue;
            // Here the list is done, but what it measured counts.
            if (a->IsDisabled() || player->IsInvincible()) return false;
            if (a->OwnerRunning()) {
                a->SetPartner(b);
                Tell(a);
            }
        }
        return true;
    });
    if (measured && best < m_nearest[side]) m_nearest[side] = best;
}

void HitMan::TestCircleGroup(HitCircle* a, const Pair& p, bool limiter) {
    const Circle ca = Project(a->GetPosition(), a->GetRadius(), p.depthA);
    WalkB(p, [&](HitCircle* b, const Circle& cb) {
        if (a->IsDisabled()) return false;
        // The overlap is tested first because AllowRepeatHit would otherwise alter the contact
        // count of nodes that never touched.
        if (!Overlap(ca, cb) || (limiter && !AllowRepeatHit(*a, *b, m_frame))) return true;
        if (a->OwnerRunning()) {
            SetPartners(a, b);
            // A shot of type 114 keeps its contact from the body or shot it touched.
            const bool told = (p.groupB == kPlayerShots &&
                               PlayerShotType(b) != PlayerShotNode::kTypeSelfReport) ||
                              p.groupB == kSpecialAttacks;
            if (told) Tell(a);
        }
        if (b->OwnerRunning()) {
            // Paired again because a's handler may have changed either partner. b is told last,
            // since its handler may destroy it; only a is read afterwards.
            SetPartners(a, b);
            Tell(b);
        }
        return !a->IsDisabled();
    });
}

// Only a is told, but both nodes are paired, because the limiter recognises a lasting contact by
// b's partner. a's handler may disable a but must not destroy it, since a is read straight after.
void HitMan::TestAttackerGroup(HitCircle* a, const Pair& p) {
    const Circle ca = Project(a->GetPosition(), a->GetRadius(), p.depthA);
    WalkB(p, [&](HitCircle* b, const Circle& cb) {
        if (Overlap(ca, cb)) {
            // A refusal on the main circle also skips the sub-circles, so they cannot bring in a
            // hit the limiter has just denied.
            if (!AllowRepeatHit(*a, *b, m_frame)) return true;
            if (a->OwnerRunning()) {
                SetPartners(a, b);
                Tell(a);
            }
            // A handler that disables the attacker, such as one used up by its hit, ends the walk
            // before it can reach another node.
            if (a->IsDisabled()) return false;
        }
        const Subs subs = SubsOf(b, p.bHasSubs);
        for (int32_t i = 0; i < subs.count; ++i) {
            if (!Overlap(ca, ProjectSubOf(subs, i, p.depthB))) continue;
            // The first touching sub-circle decides for the whole node. This loop also runs after
            // an accepted main hit, so with interval 1 the same b can be reported twice in one
            // walk.
            if (AllowRepeatHit(*a, *b, m_frame) && a->OwnerRunning()) {
                SetPartners(a, b);
                Tell(a);
                return !a->IsDisabled();
            }
            break;
        }
        return true;
    });
}

void HitMan::TestBodyGroup(HitCircle* a, const Pair& p, bool attackerOnly) {
    const Circle ca = Project(a->GetPosition(), a->GetRadius(), p.depthA);
    // A's sub-circles are projected once for the whole list.
    const Subs subsA = SubsOf(a, true);
    // The array needs no bounds check because AddSubCircle never lets a node hold more than
    // kMaxSubCircles entries.
    Circle projectedA[HitCircleEx::kMaxSubCircles];
    for (int32_t i = 0; i < subsA.count; ++i)
        projectedA[i] = ProjectSubOf(subsA, i, p.depthA);
    // Sub-circles of B meet A's sub-circles for B in group 3 or 12..22.
    const bool subsMeetSubs = p.groupB == kZako || IsSatellite(p.groupB) || IsMidBossPart(p.groupB);

    WalkB(p, [&](HitCircle* b, const Circle& cb) {
        // Repeated for each b because a handler told earlier in the walk may have disabled a.
        if (a->IsDisabled()) return false;
        const Subs subsB = SubsOf(b, subsMeetSubs);
        // All circle combinations feed one flag and the search stops at the first overlap, so a
        // pair gives at most one contact here however many circles touch.
        bool contact = false;
        for (int32_t i = 0; i < subsA.count && !contact; ++i) {
            contact = Overlap(projectedA[i], cb);
            for (int32_t j = 0; j < subsB.count && !contact; ++j)
                contact = Overlap(projectedA[i], ProjectSubOf(subsB, j, p.depthB));
        }
        if (!contact) contact = Overlap(ca, cb);
        if (!contact && p.bHasSubs) {
            for (int32_t j = 0; j < subsB.count && !contact; ++j)
                contact = Overlap(ca, ProjectSubOf(subsB, j, p.depthB));
        }
        if (!contact || !AllowRepeatHit(*a, *b, m_frame)) return true;
        if (a->OwnerRunning()) {
            SetPartners(a, b);
            Tell(a);
        }
        // Satellites pass attackerOnly, so the node they touch is paired for the limiter but its
        // owner gets no event from this routine.
        if (!attackerOnly && b->OwnerRunning()) {
            SetPartners(a, b);
            Tell(b);
        }
        return true;
    });
}

// Each cancelled shot is told during the walk, the player's shot once after it. Touching five
// shots with running owners thus sends five events to them and one to a, whose partner is the last
// shot touched.
void HitMan::TestShotCancel(HitCircle* a, const Pair& p) {
    const Circle ca = Project(a->GetPosition(), a->GetRadius(), p.depthA);
    bool touched = false;
    WalkB(p, [&](HitCircle* b, const Circle& cb) {
        if (!(b->GetUserWord(0) & HitCircle::kCancellable) || !Overlap(ca, cb)) return true;
        if (a->OwnerRunning()) {
            // Must come before Tell(b): SetPartner copies b's group and owner, which cannot be
            // read once b is destroyed.
            a->SetPartner(b);
            touched = true;
        }
        // The shot's manager may destroy b here; b is not read again.
        if (b->OwnerRunning()) {
            b->SetPartner(a);
            Tell(b);
        }
        return !a->IsDisabled();
    });
    // By now the partner may be gone, so a's handler must use the copied partner group and owner
    // instead of following the pointer.
    if (touched) Tell(a);
}
