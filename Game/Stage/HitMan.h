#pragma once
// The collision manager, a persistent process on the Game's layer 0. Once a frame its
// BEGIN runs the collision pass: the group pairs in their fixed order, each contact told
// to the owners as user event 7 with their node (the other node is the node's partner),
// and each player's distance to the nearest enemy body turned into the target of its
// multiplier gauge. It moves, kills and removes nothing itself.
//
// Owners' handlers run inside the pass, mid-walk. Every walk reads the next node before
// a handler runs, so a handler may destroy the node it was told about when the pass is
// done with it (the B side of a pair, such as a cancelled enemy shot) and may disable any
// node; it must not destroy any other node of the two lists being walked.
#include "Game/Effect/PrimDrawable.h"
#include "Game/Stage/HitGroups.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class HitCircle;
class SList;

class HitMan : public SProc {
public:
    static constexpr int32_t kCirclePackets = 1024;
    static constexpr int32_t kLinePackets = 8;
    // The distance no enemy is farther than: 10000 x sqrt 2.
    static constexpr float kFarDistance = 14142.1f;
    static constexpr int32_t kTargetLevel8 = 0x800;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;

    // List i of the group table; null outside 0..22 or while the table is not built.
    static SList* GroupList(int32_t group);

    // One pair of the pass: every node of group a against the list of group b, circles
    // projected at the draw priorities pa and pb.
    void TestGroups(int32_t a, int32_t b, int32_t pa, int32_t pb);

    // The nearest-enemy distance this pass measured for a side (0 or 1).
    float GetNearestDistance(int32_t side) const { return m_nearest[side & 1]; }

    // The contact events the last pass sent.
    int32_t GetPassContacts() const { return m_contacts; }

    // The multiplier target (24.8 fixed) of a player d pixels from the nearest enemy edge.
    static int32_t MultiplierTarget(float scale, float d);
    // max + min / 2: a cheap stand-in for the length of (a, b).
    static float ApproxDistance(float a, float b) { return a > b ? a + b / 2.0f : b + a / 2.0f; }
    // Whether attacker a may hit b again in frame f of a lasting contact. An interval above
    // 1 still gives a hit every second frame, whatever its value: the attacker's handler
    // stamps b's hit frame, so the frame after a refusal finds the stamp two frames old and
    // starts over. Kept as it is, for the balance the attackers were tuned to.
    static bool AllowRepeatHit(const HitCircle& a, HitCircle& b, int32_t f);

private:
    struct Pair;
    template <class Visit> static void WalkB(const Pair& p, Visit&& visit);

    // Runs of the pass: group a against the enemy bodies 3 and 4, the mid-boss parts
    // 15..22, the enemy shots 6, 7 and 8, or the player shots and special attacks 1 and 2.
    void TestAgainstBodies(int32_t a, int32_t pa);
    void TestAgainstMidBoss(int32_t a, int32_t pa);
    void TestAgainstShots(int32_t a, int32_t pa);
    void TestAgainstPlayerSide(int32_t a, int32_t pa);
    void DriveMultipliers();
    // Event 7 to the node's owner when it runs, counted.
    void Tell(HitCircle* node);
    void TestPlayerGroup(HitCircle* a, const Pair& p);
    void TestCircleGroup(HitCircle* a, const Pair& p, bool limiter);
    void TestAttackerGroup(HitCircle* a, const Pair& p);
    void TestBodyGroup(HitCircle* a, const Pair& p, bool attackerOnly);
    void TestShotCancel(HitCircle* a, const Pair& p);

    // The first counts the circles the debug display draws; nothing records one.
    int32_t m_debugCounts[2] = {0, 0};
    SGpObj_World m_circlePackets[kCirclePackets];
    PrimDrawable m_disc;
    float m_nearest[2] = {kFarDistance, kFarDistance};
    SGpObj_World m_linePackets[kLinePackets];
    SGpObj_PrimLineFlat m_lines;
    // The play-state frame counter of the running pass.
    int32_t m_frame = 0;
    int32_t m_contacts = 0;
};
