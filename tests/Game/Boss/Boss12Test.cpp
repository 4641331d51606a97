// The stage boss driven through its events on the running Game, led by a scripted barrier:
// the wait for the barrier and the hand-over into the fight, the facing's short turn, hits
// by node and frame, the absorbed breaks and the defeat, the time-out's escape, the first
// phase's timetables counted in emitters taken from the pool, its flowers and its chain.
#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Flower.h"
#include "Game/Boss/BossTables.h"
#include "Game/Boss/HeartShot.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameParamBlock.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/PShot.h"
#include "Game/Stage/EShot.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/StageBossRsc.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Boss/Boss12Fixture.h"
#include "tests/Game/Boss/Boss12FlowerProbe.h"
#include "tests/Game/Boss/Boss12FxProbe.h"
#include "tests/Game/Boss/Boss12Probe.h"
#include "tests/Game/Boss/BossBaseProbe.h"
#include "tests/Game/Boss/BossFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Stage/EShotGenProbe.h"

#include <cmath>
#include <set>

namespace {

using boss12test::ScriptedBarrier;
using bosstest::Attacker;
using bosstest::Calls;
using bosstest::Count;

// Drives a Boss12 by sending it events directly instead of running whole game frames. Make creates
// the boss, Fighting and SecondPhase skip ahead to a phase, and Main or Tick step it. Main sends
// the event alone, so ended children stay in their lists, while Tick also runs PostFrame, which
// removes them. Counts taken from the emitter pool or from child lists depend on which of the two
// was used.
class Boss12Test : public bosstest::BossFixture {
protected:
    // The links must be in place before a boss is created, since the boss obtains its barrier
    // through them. Install also forgets the previous test's barrier and recorded states.
    void BeforeStart() override {
        BossFixture::BeforeStart();
        ScriptedBarrier::Install();
    }
    void SetUp() override {
        BossFixture::SetUp();
        // 37 distinct one-shot patterns in each file, as the boss's files have.
        for (int32_t f = 0; f < 2; ++f) {
            ZrFile z;
            // The record index decides the shot count: in file 0 record 7 has 1 + 7 % 3 = 2 shots,
            // in file 1 it has 1 + 8 % 3 = 3. Tests tell patterns apart by the address of the
            // record, not by these values.
            for (int32_t i = 0; i < 37; ++i) {
                ZrTama t;
                t.count = 1 + (i + f) % 3;
                t.speedMin = t.speedMax = 200;
                z.tama.push_back(t);
            }
            // The image is kept in a member, since Load is given a pointer into it, and so it
            // lives as long as the resource beside it.
            files[f] = WriteZr(z);
            ASSERT_TRUE(zr[f].Load(files[f].data(), files[f].size()));
        }
        // The first file serves the normal play mode and the second the easy one, as the
        // figure-eight test shows by looking for the same record number in both.
        ZakBoss12 = &zr[0];
        ZakBoss12E = &zr[1];
    }
    // Undoes the global state before the base shuts the game down. The mode slot is cleared
    // because one test points it at a resource on its own stack, and the game mode is reset
    // because some tests change it.
    void TearDown() override {
        ZakBoss12 = ZakBoss12E = nullptr;
        ModeResourceSlot(kModeExtreamA, 1) = nullptr;
        ApplyGameMode(*game, 0);
        BossFixture::TearDown();
    }
    // Returns a boss that has been through one game frame, so it is initialised and already has
    // its barrier. The call log is emptied last, which keeps sounds made during creation out of
    // later counts.
    Boss12* Make() {
        auto* boss = new Boss12;
        EXPECT_EQ(holder->AddChildLayer0(boss, 1), 0);
        Frame(); // running from here on
        Calls().clear();
        return boss;
    }
    // A boss already fighting its first phase, without the formation.
    Boss12* Fighting() {
        Boss12* boss = Make();
        // State 2 has no case in the barrier's update, so the barrier stands idle. Left in its
        // formation it would call GoEntrance and GoOpeningTalk on a boss that is already fighting.
        if (ScriptedBarrier* b = ScriptedBarrier::Last()) b->SetState(2);
        boss->GoFight();
        return boss;
    }
    // Sends MAIN n times without PostFrame. The boss's frame count does not advance here and ended
    // children are not removed.
    static void Main(Boss12* boss, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            boss->DispatchEvent(SProc::EVENT_MAIN, 0);
    }
    // A whole frame of the boss's subtree: its MAIN, then the pass that counts its frames
    // and removes its ended children.
    static void Tick(Boss12* boss, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            boss->DispatchEvent(SProc::EVENT_MAIN, 0);
            boss->PostFrame();
        }
    }
    // A boss fighting its second phase (pattern 3 from its start).
    Boss12* SecondPhase() {
        Boss12* boss = Fighting();
        // The second argument is the phase, counted from 0, so 1 is the second phase.
        boss->SetState(BossBase::kFight, 1);
        return boss;
    }
    // Collects the children of one layer that have the wanted type, in list order, so the last
    // entry is the newest child. A missing layer list gives an empty result. The result is a
    // snapshot, which lets a caller kill the children while walking it.
    template <class T> static std::vector<T*> Children(SProc* proc, int32_t layer) {
        std::vector<T*> out;
        SList* list = proc->GetLayerList(layer);
        for (SNode* p = list ? list->GetHead() : nullptr; p; p = p->GetNext())
            if (auto* t = dynamic_cast<T*>(static_cast<SProc*>(p))) out.push_back(t);
        return out;
    }
    // Ends the flowers through Kill instead of through hits, so no attacker, damage or hit points
    // are involved.
    static void KillFlowers(Boss12* boss) {
        for (Boss12::Flower* f : Children<Boss12::Flower>(boss, Boss12::kLayerFlowers))
            f->Kill(1);
    }
    // The body hit by a node this frame; the pass makes each node the other's partner.
    static void Hit(Boss12* boss, HitCircle* by) {
        Boss12Probe(*boss).GetHit()->SetPartner(by);
        by->SetPartner(Boss12Probe(*boss).GetHit());
        // The event carries the body's own node as its argument; the attacker is found through
        // that node's partner, which is why both links are set first.
        boss->HandleUser(HitCircle::kEventContact, EventArg(Boss12Probe(*boss).GetHit()));
    }
    // The same hand-made contact as Hit, with the flower's node in place of the body's and sent
    // straight to the flower.
    static void HitFlower(Boss12::Flower* f, HitCircle* by) {
        Boss12FlowerProbe(*f).GetHit()->SetPartner(by);
        by->SetPartner(Boss12FlowerProbe(*f).GetHit());
        f->HandleUser(HitCircle::kEventContact, EventArg(Boss12FlowerProbe(*f).GetHit()));
    }
    // A net count since CountFrom: an emitter given back to the pool in between would lower it.
    // The tests that use it therefore step with Main or call the boss and chain directly, leaving
    // out the pass that removes ended children.
    int32_t Taken() { return start - EShotGenPool()->FreeCount(); }
    void CountFrom() { start = EShotGenPool()->FreeCount(); }
    // Running emitters under a process's layer 0 firing a pattern.
    static int32_t Firing(SProc* proc, const TamaRecord* pattern) {
        int32_t n = 0;
        SList* list = proc->GetLayerList(0);
        for (SNode* p = list ? list->GetHead() : nullptr; p; p = p->GetNext()) {
            auto* e = dynamic_cast<EShotGen*>(static_cast<SProc*>(p));
            // Adds 1 when the child is an emitter and its pattern is the very record asked for.
            // Comparing addresses keeps equal records of the two files apart.
            n += e && EShotGenProbe(*e).GetPattern() == pattern;
        }
        return n;
    }
    // A player shot of a side's player at the boss, with a power.
    PShot* Shot(Player* p, uint32_t power, int32_t type = 0) {
        // The shots are held through unique_ptr so that their addresses stay put when the vector
        // grows; hit nodes keep raw pointers to them as partners.
        auto& s = shots.emplace_back(std::make_unique<PShot>());
        s->SetShooter(p);
        s->SetShotType(type);
        // The first argument is the hit group, 1 for a player's shot, and the fifth is the power,
        // which is the damage the tests expect.
        s->Setup(1, &s->position.x, 8.0f, nullptr, power, 1);
        return s.get();
    }

    std::vector<uint8_t> files[2];
    ZakoRsc zr[2];
    std::vector<std::unique_ptr<PShot>> shots;
    // Free emitters at the last CountFrom, the base that Taken subtracts from.
    int32_t start = 0;
};

TEST_F(Boss12Test, WaitsForItsBarrierWhichLeadsItIntoTheFight) {
    EXPECT_NE(GetStageActorFactory(StageActor::Boss12), nullptr);
    Boss12* boss = Make();
    ScriptedBarrier* barrier = ScriptedBarrier::Last();
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->GetParent(), boss);
    EXPECT_EQ(barrier->GetLayer(), Boss12::kLayerBarrier);
    EXPECT_EQ(barrier->initArg, 65536);
    EXPECT_EQ(reinterpret_cast<ScriptedBarrier*>(boss->GetBarrierCompanion()), barrier);
    EXPECT_EQ(boss->GetState(), BossBase::kCreated);
    EXPECT_EQ(boss->GetKind(), BossBase::kStageBoss);
    EXPECT_EQ(ps->bossId, 1);
    EXPECT_EQ(Boss12Probe(*boss).GetPhase(), -1);
    EXPECT_FALSE(Boss12Probe(*boss).IsShown());
    EXPECT_TRUE(Boss12Probe(*boss).GetHit()->IsDisabled());
    EXPECT_FLOAT_EQ(boss->GetPosition()->y, -160.0f);
    // The aim starts at the bottom centre of the field, before any player is seen.
    EXPECT_EQ(Boss12Probe(*boss).GetAim(), SVec4(0.0f, 320.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Boss12Probe(*boss).GetFacing(), -0.25f);
    int32_t entranceAt = -1, fightAt = -1;
    // The loop ends on the update that starts the fight, with 400 as a bound in case it never
    // comes. The two frame numbers are recorded once, at the first update that shows the new
    // state.
    for (int32_t k = 1; k <= 400 && fightAt < 0; ++k) {
        Main(boss);
        if (entranceAt < 0 && boss->GetState() == BossBase::kEntrance) entranceAt = k;
        if (boss->GetState() == BossBase::kFight) fightAt = k;
        // The body shows from its first entrance update, never before.
        EXPECT_EQ(Boss12Probe(*boss).IsShown(), entranceAt > 0 && k > entranceAt) << k;
        // The barrier puts the game into the held phase when it is created, and the hold must last
        // until the update that starts the fight.
        if (fightAt < 0) {
            EXPECT_EQ(game->GetPhase(), Game::kPhaseHeld) << k;
        }
    }
    // One MAIN of hold, then the formation.
    EXPECT_EQ(entranceAt, 1 + ScriptedBarrier::kEntranceAt);
    // The barrier's first update only moves it from state 0 to 1 and restarts its count, so
    // formation frame 323 falls on update 324. The opening talk it asks for there leads into the
    // fight within the same update.
    EXPECT_EQ(fightAt, 1 + ScriptedBarrier::kFormed);
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
    EXPECT_EQ(BossBaseProbe(*boss).GetTimeLimit(), Boss12::kTimeLimit);
    EXPECT_EQ(Boss12Probe(*boss).GetPhase(), 0);
    EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 0);
    EXPECT_FALSE(Boss12Probe(*boss).GetHit()->IsDisabled());
}

TEST_F(Boss12Test, FacingTurnsTheShortWayInSixteenBitTurns) {
    struct Row {
        float facing, target;
        float storedTarget, firstFacing; // after one update
    };
    // The gap is measured after the lift and each update closes a fortieth of it. Row one: 0.05
    // becomes 1.05, the gap is 0.1 and the facing goes to 0.9525. Row two: the facing 0.05 becomes
    // 1.05 and drops to 1.0475. Row three: -0.25 reads as 0.75, the gap of 0.5 is left alone and
    // the facing goes to 0.7375.
    const Row rows[] = {
        // Across 0 both ways: the smaller angle is lifted by a turn.
        {0.95f, 0.05f, 1.05f, 0.95f + 0.1f * 0.025f},
        {0.05f, 0.95f, 0.95f, 1.05f - 0.1f * 0.025f},
        // The rest orientation reads as 0.75; exactly half a turn is not lifted.
        {-0.25f, 0.25f, 0.25f, 0.75f - 0.5f * 0.025f},
    };
    Boss12* boss = Make();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        Boss12Probe(*boss).SetFacingAngles(r.facing, r.target);
        boss->UpdateFacing();
        EXPECT_NEAR(Boss12Probe(*boss).GetFacingTarget(), r.storedTarget, 1e-4f);
        EXPECT_NEAR(Boss12Probe(*boss).GetFacing(), r.firstFacing, 1e-4f);
    }
    // 0.95 towards 0.05 passes through 0 (one turn), never back through 0.5.
    Boss12Probe(*boss).SetFacingAngles(0.95f, 0.05f);
    // The range is tracked over the whole turn because the end angle alone cannot tell which way
    // it went. A facing above 1 proves the crossing: going the long way down from 0.95 it would
    // never get there.
    float lowest = 2.0f, highest = 0.0f;
    for (int32_t i = 0; i < 400; ++i) {
        boss->UpdateFacing();
        lowest = std::min(lowest, Boss12Probe(*boss).GetFacing());
        highest = std::max(highest, Boss12Probe(*boss).GetFacing());
    }
    // The facing may come to rest as 0.05 or as 1.05, so only the fraction is compared. After 400
    // updates the gap of 0.1 has shrunk to a few millionths.
    EXPECT_NEAR(std::fmod(Boss12Probe(*boss).GetFacing(), 1.0f), 0.05f, 1e-3f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highest, 1.0f);
}

TEST_F(Boss12Test, OneHitPerAttackingNodeAFrameAndDeflectionUnderTheShield) {
    Player* p = Join(0);
    Boss12* boss = Fighting();
    PShot* a = Shot(p, 10);
    PShot* b = Shot(p, 10);
    const int32_t hp = boss->GetHp();
    // The stage frame is set by hand, since nothing here advances it, and it is what separates one
    // frame's hits from the next.
    ps->stageFrame = 100;
    // The same node strikes twice in frame 100, and the second contact takes nothing: two hits of
    // 10 cost 10 hit points.
    Hit(boss, a);
    Hit(boss, a);
    EXPECT_EQ(boss->GetHp(), hp - 10);
    Hit(boss, b); // a second node in the same frame counts
    EXPECT_EQ(boss->GetHp(), hp - 20);
    ps->stageFrame = 101;
    Hit(boss, a);
    EXPECT_EQ(boss->GetHp(), hp - 30);
    // Four contacts so far but three counted hits: the repeated one makes no hit sound either.
    EXPECT_EQ(Count("se 92"), 3);
    // Under the shield the hit makes a different sound and leaves the hit points alone. A new
    // frame number is used, so the missing damage cannot be put down to the rule of one hit a
    // frame.
    boss->ShieldOn();
    ps->stageFrame = 102;
    Hit(boss, a);
    EXPECT_EQ(boss->GetHp(), hp - 30);
    EXPECT_EQ(Count("se 93"), 1);
    boss->ShieldOff();
    ps->stageFrame = 103;
    Hit(boss, a);
    EXPECT_EQ(boss->GetHp(), hp - 40);
}

TEST_F(Boss12Test, TwoBreaksAreAbsorbedTheLastBreaksTheBarrierAndTheDefeatEndsTheBoss) {
    Player* p = Join(0);
    Boss12* boss = Make();
    Main(boss, 1 + ScriptedBarrier::kFormed);
    ASSERT_EQ(boss->GetState(), BossBase::kFight);
    // The score record counts in tens of points, so a bonus of 5000 shows up as the 500 checked
    // after the defeat.
    game->GetParamBlock()->midBoss[0].words[kBossScore] = 5000;
    // Phases 0 and 1: the barrier absorbs the break and the body deflects meanwhile.
    for (int32_t phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase);
        Calls().clear();
        ps->stageFrame += 2;
        // Twice the remaining hit points ends the phase in one hit.
        Hit(boss, Shot(p, uint32_t(2 * boss->GetHp())));
        EXPECT_EQ(boss->GetState(), BossBase::kBreak);
        EXPECT_EQ(ScriptedBarrier::States().back(), Boss12::kBarrierAbsorb);
        EXPECT_EQ(Count("popup 0 1 1"), 1); // the breaking shot's player is credited
        EXPECT_EQ(Count(phase == 0 ? "stop 111" : "stop 113"), 1);
        // Read after the break, so this is already the amount the next phase starts with. The hits
        // during the absorb must leave it as it is, and the first hit of the new fight is
        // subtracted from it.
        const int32_t hp = boss->GetHp();
        // The barrier absorbs for 121 updates. The first 120 are each followed by a hit that must
        // be deflected, which gives 120 deflection sounds; the 121st update resumes the fight and
        // takes the shield off.
        for (int32_t k = 0; k < ScriptedBarrier::kAbsorb - 1; ++k) {
            Main(boss);
            ps->stageFrame += 1;
            Hit(boss, Shot(p, 50));
        }
        EXPECT_EQ(boss->GetHp(), hp);
        EXPECT_EQ(Count("se 93"), ScriptedBarrier::kAbsorb - 1);
        Main(boss);
        EXPECT_EQ(boss->GetState(), BossBase::kFight);
        EXPECT_EQ(Boss12Probe(*boss).GetPhase(), phase + 1);
        // The second phase opens with pattern 3 and the last one with pattern 5.
        EXPECT_EQ(Boss12Probe(*boss).GetPattern(), phase == 0 ? 3 : 5);
        ps->stageFrame += 1;
        Hit(boss, Shot(p, 50));
        EXPECT_EQ(boss->GetHp(), hp - 50);
    }
    // The last phase: the barrier breaks, the body freezes, the defeat plays out.
    ps->stageFrame += 2;
    Hit(boss, Shot(p, uint32_t(2 * boss->GetHp())));
    EXPECT_TRUE(BossBaseProbe(*boss).IsDefeated());
    EXPECT_EQ(game->GetPlayRecord(0)->score, 500u); // the kill, credited to the shot's player
    EXPECT_EQ(ScriptedBarrier::States().back(), Boss12::kBarrierBreak);
    Main(boss);
    EXPECT_EQ(Boss12Probe(*boss).GetMotion()->GetMotion(), 21);
    // Motion 21 has given way to 22 by now and the motion is stopped, so the body stands frozen
    // until the barrier has broken.
    Main(boss, 15);
    EXPECT_FALSE(Boss12Probe(*boss).IsMotionRunning());
    EXPECT_EQ(Boss12Probe(*boss).GetMotion()->GetMotion(), 22);
    // Completes the barrier's 82 break frames: 1 and 15 updates have been run, and 82 - 16 leaves
    // 66.
    Main(boss, ScriptedBarrier::kBreak - 16);
    // Talks are off: the closing talk hands straight to the barrier's defeat.
    EXPECT_EQ(boss->GetState(), BossBase::kDestruction);
    EXPECT_EQ(ScriptedBarrier::States().back(), 6);
    EXPECT_TRUE(Boss12Probe(*boss).IsMotionRunning());
    // Entering the defeat restarted the barrier's count, so the exit comes on its 60th update from
    // there and the finish on its 120th.
    Main(boss, ScriptedBarrier::kExitAt);
    EXPECT_EQ(boss->GetState(), BossBase::kExit);
    EXPECT_FALSE(Boss12Probe(*boss).IsShown());
    Main(boss, ScriptedBarrier::kFinishAt - ScriptedBarrier::kExitAt);
    EXPECT_EQ(boss->GetState(), BossBase::kFinished);
    EXPECT_EQ(ps->bossState, BossBase::kFinished);
    // The cast picks the process state, which BossBase's own GetState hides. A finished boss has
    // also ended itself as a process.
    EXPECT_EQ(static_cast<SProc*>(boss)->GetState(), SProc::STATE_KILLED);
}

TEST_F(Boss12Test, ABreakClearsTheBulletsButTheLastOneInDirectorsMode) {
    struct Row {
        int32_t gameMode, phase;
        bool cleared;
    };
    // Both conditions must hold for the bullets to stay: game mode 1 and the last phase. The other
    // two rows change one condition each.
    for (const Row& r : {Row{0, 2, true}, Row{1, 2, false}, Row{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << r.gameMode << " phase " << r.phase);
        game->GetSettings()->gameMode = r.gameMode;
        Boss12* boss = Make();
        boss->SetState(BossBase::kFight, r.phase);
        // An emitter fired by the boss stands for the bullets on the field: whether it is killed
        // by the break shows whether the clearing ran.
        EShotGen* e = Boss12::FireFrom(boss, &boss->GetPosition()->x, Boss12::Bullets(), 6, 0);
        ASSERT_NE(e, nullptr);
        boss->SetState(BossBase::kBreak, 0);
        EXPECT_EQ(e->GetState() == SProc::STATE_KILLED, r.cleared);
        // Ends this row's boss so that the next row starts with one of its own.
        boss->Kill(0);
    }
}

TEST_F(Boss12Test, TheTimeOutsEscapeTakesTheDefeatPath) {
    // The escape timer runs only while there is someone to target, so without a player the loop
    // below would run to its bound.
    Join(0);
    Boss12* boss = Fighting();
    boss->SetTimeLimit(3);
    boss->PauseTimers(0);
    int32_t frames = 0;
    while (boss->GetState() == BossBase::kFight && frames < 2000) {
        Main(boss);
        ++frames;
    }
    // Three frames use up the time limit, then come the escape frames, and one more update acts on
    // the expired timer.
    EXPECT_EQ(frames, 3 + BossBase::kEscapeFrames + 1);
    EXPECT_EQ(boss->GetState(), BossBase::kBreak);
    // The fight was still in phase 0. The escape moves the boss to the last phase, so this break
    // is the final one and the barrier breaks instead of absorbing.
    EXPECT_EQ(Boss12Probe(*boss).GetPhase(), 2);
    EXPECT_EQ(ScriptedBarrier::States().back(), Boss12::kBarrierBreak);
    EXPECT_EQ(Count("stop 112"), 1);
    Main(boss);
    EXPECT_EQ(Boss12Probe(*boss).GetMotion()->GetMotion(), 21);
}

TEST_F(Boss12Test, TheFigureEightFiresPairsOnItsTimetableForTwoLaps) {
    struct Row {
        int32_t playMode;
        std::set<int32_t> frames;
        int32_t file;
    };
    // In the normal mode pairs leave in groups of three, 50 frames apart, with a new group every
    // 240 frames: 1, 51, 101, then 241. In the easy mode they leave evenly, every 80 frames.
    // Either way the pattern takes the same number of updates.
    const Row rows[] = {
        {kPlayModeNormal, {1, 51, 101, 241, 291, 341, 481, 531, 581, 721, 771, 821}, 0},
        {kPlayModeEasy, {1, 81, 161, 241, 321, 401, 481, 561, 641, 721, 801, 881}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.playMode);
        ps->playMode = r.playMode;
        Boss12* boss = Fighting();
        std::set<int32_t> fired;
        int32_t frames = 0;
        CountFrom();
        while (Boss12Probe(*boss).GetPattern() == 0 && frames < 2000) {
            // The pattern frame is read before the update, because the update itself moves it on;
            // the sets above hold the frame a pair was fired on.
            const int32_t before = Taken(), at = Boss12Probe(*boss).GetPatternFrame();
            Main(boss);
            if (Taken() != before) {
                fired.insert(at);
                EXPECT_EQ(Taken() - before, 2) << at;
            }
            ++frames;
        }
        EXPECT_EQ(fired, r.frames);
        EXPECT_EQ(frames, 961);
        EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 1);
        // Record 35 is looked up in both files: the mode's own file must have supplied it and the
        // other one must not.
        EXPECT_EQ(Firing(boss, zr[r.file].Tama(35)), 4);
        EXPECT_EQ(Firing(boss, zr[1 - r.file].Tama(35)), 0);
        boss->Kill(0);
    }
}

TEST_F(Boss12Test, HeartVolleysLeaveFromEveryNodeOrEveryOtherInEasyMode) {
    for (int32_t mode : {kPlayModeNormal, kPlayModeEasy}) {
        SCOPED_TRACE(mode);
        ps->playMode = mode;
        Boss12* boss = Fighting();
        CountFrom();
        boss->FireHeartVolley(0);
        // The 38 nodes give 38 emitters, half of them firing file 0's record 7. In the easy mode
        // every other node is left out, which makes 19, and none of them uses that record.
        EXPECT_EQ(Taken(), mode == kPlayModeEasy ? 19 : 38);
        EXPECT_EQ(Firing(boss, zr[0].Tama(7)), mode == kPlayModeEasy ? 0 : 19);
        boss->Kill(0);
    }
}

TEST_F(Boss12Test, TheDashesAfterTheVolleysAlternateFromARandomSideAndDropFlowers) {
    Join(0);
    Boss12* boss = Fighting();
    boss->SetPattern(1);
    std::vector<std::pair<int32_t, int32_t>> dashes; // side, frames
    int32_t frames = 0, flowers = 0;
    bool volleys = false;
    while (frames < 4000) {
        // Step, pattern and flower count are taken before the update, so that the change it makes
        // can be seen afterwards.
        const int32_t step = Boss12Probe(*boss).GetStep(),
                      pattern = Boss12Probe(*boss).GetPattern();
        const int32_t before = boss->LayerChildCount(Boss12::kLayerFlowers);
        Main(boss);
        ++frames;
        if (pattern == 1 && Boss12Probe(*boss).GetPattern() == 2) {
            volleys = true;
            EXPECT_EQ(Boss12Probe(*boss).GetRepeat(), 1);
        }
        // Leaving step 1 for step 2 is the moment a dash begins, and side and duration are settled
        // by then. Each dash is recorded once.
        if (Boss12Probe(*boss).GetPattern() == 2 && step == 1 && Boss12Probe(*boss).GetStep() == 2)
            dashes.emplace_back(Boss12Probe(*boss).GetSide(), Boss12Probe(*boss).GetDuration());
        // Adds 1 when the update created a flower. Without PostFrame no flower leaves the list, so
        // the count can only grow and a flower that ends cannot hide a new one.
        flowers += boss->LayerChildCount(Boss12::kLayerFlowers) > before;
        if (pattern == 2 && Boss12Probe(*boss).GetPattern() == 0) break;
    }
    EXPECT_TRUE(volleys);
    ASSERT_EQ(dashes.size(), 4u);
    for (size_t i = 1; i < dashes.size(); ++i)
        EXPECT_NE(dashes[i].first, dashes[i - 1].first);
    // The first dash has a lower limit of its own, 52 frames against 60 for those that follow.
    EXPECT_GE(dashes[0].second, 52);
    for (size_t i = 1; i < dashes.size(); ++i)
        EXPECT_GE(dashes[i].second, 60);
    EXPECT_EQ(flowers, 4);
    EXPECT_EQ(Count("se 115"), 4);
    // Home again.
    EXPECT_FLOAT_EQ(boss->GetPosition()->y, -160.0f);
}

TEST_F(Boss12Test, AFlowerTakes256DamageAThrownOne118AndFlashesEveryOtherFrame) {
    Player* p = Join(0);
    Boss12* boss = Fighting();
    for (int32_t mode : {Boss12::Flower::kFalling, Boss12::Flower::kThrown}) {
        SCOPED_TRACE(mode);
        auto* f = new Boss12::Flower(mode, boss->GetPosition(), 256, 8.0f, 0, 0);
        // A falling flower lives on layer 2 and a thrown one on layer 0, the layer the spiral test
        // reads its thrown flowers from.
        ASSERT_EQ(boss->CreateChild(mode == 0 ? 2 : 0, f, 0), 0);
        // A flower dies when its hit points fall below 0, not at 0. Starting from 255 it survives
        // 255 damage and dies of one more, which makes 256; a thrown one starts from 117 and takes
        // 118.
        const int32_t last = mode == 0 ? 255 : 117;
        EXPECT_EQ(Boss12FlowerProbe(*f).GetHp(), last);
        HitFlower(f, Shot(p, uint32_t(last)));
        EXPECT_EQ(Boss12FlowerProbe(*f).GetHp(), 0);
        EXPECT_NE(static_cast<SProc*>(f)->GetState(), SProc::STATE_KILLED);
        Calls().clear();
        HitFlower(f, Shot(p, 1));
        EXPECT_EQ(static_cast<SProc*>(f)->GetState(), SProc::STATE_KILLED);
        EXPECT_TRUE(Boss12FlowerProbe(*f).GetHit()->IsDisabled());
        EXPECT_EQ(Count("se 94"), 1);
    }
    // Hit every frame: a tint every other frame.
    auto* f = new Boss12::Flower(Boss12::Flower::kFalling, boss->GetPosition(), 256, 0.0f, 0, 0);
    ASSERT_EQ(boss->CreateChild(2, f, 0), 0);
    Frame();
    PShot* s = Shot(p, 1);
    std::string flashes;
    for (int32_t k = 0; k < 6; ++k) {
        // The shot is the same each time, so the frame number has to move on for its contacts to
        // belong to different frames.
        ps->stageFrame += 1;
        HitFlower(f, s);
        // Read before the draw, because the draw clears the tint.
        flashes += Boss12FlowerProbe(*f).IsFlashing() ? '1' : '0';
        f->DispatchEvent(SProc::EVENT_DRAW, 0); // the draw shows the tint and clears it
        Frame();
    }
    EXPECT_EQ(flashes, "101010");
}

TEST_F(Boss12Test, AFlowersRewardGoesByItsAttackersGroup) {
    struct Row {
        int32_t group, shotType;
        uint32_t score; // tens of points at multiplier level 2
        bool popup;
    };
    // A shot of the player's, and groups 9 and 13, earn the full reward with its popup. The
    // time-stop type and group 2 earn half and no popup, and group 5 earns nothing.
    const Row rows[] = {
        {1, 0, 10000, true},
        {1, PlayerShotNode::kTypeSelfReport, 10000, true},
        {1, PlayerShotNode::kTypeTimeStop, 5000, false},
        {2, 0, 5000, false},
        {9, 0, 10000, true},
        {13, 0, 10000, true},
        {5, 0, 0, false},
    };
    Player* p = Join(0);
    p->GetStatus()->multiplier = 2;
    Attacker attacker(p);
    Boss12* boss = Fighting();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "group " << r.group << " type " << r.shotType);
        // The score is zeroed for each row, since otherwise it would add up over the rows.
        game->GetPlayRecord(0)->score = 0;
        Calls().clear();
        auto* f = new Boss12::Flower(Boss12::Flower::kFalling, boss->GetPosition(), 256, 0, 0, 0);
        ASSERT_EQ(boss->CreateChild(2, f, 0), 0);
        PShot shot;
        HitCircle node;
        HitCircle* by = &node;
        // Group 1 needs a real player shot, whose type and shooter are looked at. The other groups
        // get a plain node, and the player is reached through the attacker set as its owner.
        if (r.group == 1) {
            shot.SetShooter(p);
            shot.SetShotType(r.shotType);
            by = &shot;
        }
        by->Setup(r.group, &shot.position.x, 8.0f, r.group == 1 ? nullptr : &attacker, 300, 1);
        HitFlower(f, by);
        EXPECT_EQ(game->GetPlayRecord(0)->score, r.score);
        EXPECT_EQ(Count("popup 0 2 0"), r.popup ? 1 : 0);
        by->Setup(-1, nullptr, 0.0f, nullptr, 0, 1);
    }
}

TEST_F(Boss12Test, FlowerCounterFireOnlyInDirectorsModeAndTheExtraPlayModes) {
    ZakoRsc counter;
    ZrFile z;
    z.tama.push_back(ZrTama{});
    std::vector<uint8_t> image = WriteZr(z);
    ASSERT_TRUE(counter.Load(image.data(), image.size()));
    // The slot is global and points at a local resource; TearDown empties it again.
    ModeResourceSlot(kModeExtreamA, 1) = &counter;
    Player* p = Join(0);
    struct Row {
        int32_t gameMode, playMode;
        bool fires;
    };
    // Both the game mode and the play mode must allow it: the first two rows have one of them each
    // and must not fire.
    for (const Row& r : {Row{0, kPlayModeExtra2, false}, Row{1, kPlayModeNormal, false},
                         Row{1, kPlayModeExtra2, true}}) {
        SCOPED_TRACE(testing::Message() << r.gameMode << " " << r.playMode);
        ApplyGameMode(*game, r.gameMode);
        ps->playMode = r.playMode;
        Boss12* boss = Fighting();
        // The last argument, 3, is the flower's slot. The boss keeps the counter origin under the
        // same number, which the end of the loop reads back.
        auto* f = new Boss12::Flower(Boss12::Flower::kFalling, boss->GetPosition(), 256, 0, 0, 3);
        ASSERT_EQ(boss->CreateChild(2, f, 0), 0);
        // Taken before the hit, because the hit kills the flower and the emitter has to start from
        // where it stood.
        const SVec4 at = f->Where();
        // The emitter is looked for on the game's own layer, not among the children of the boss or
        // the flower, so it does not end with either of them.
        const int32_t before = game->LayerChildCount(GAME_LAYER_ESHOT);
        HitFlower(f, Shot(p, 300));
        ASSERT_EQ(game->LayerChildCount(GAME_LAYER_ESHOT) - before, r.fires ? 1 : 0);
        if (!r.fires) continue;
        auto* e = static_cast<EShotGen*>(game->GetLayerList(GAME_LAYER_ESHOT)->GetTail());
        // Its own copy of the point: nothing of the boss or the flower is read later.
        EXPECT_EQ(EShotGenProbe(*e).GetSource(), &EShotGenProbe(*e).GetSourceCopy().x);
        EXPECT_FLOAT_EQ(EShotGenProbe(*e).GetSourceCopy().y, at.y);
        EXPECT_FLOAT_EQ(EShotGenProbe(*e).GetSpeedScale(), 4.0f);
        EXPECT_EQ(EShotGenProbe(*e).GetFixedSpeed(), 0);
        EXPECT_FLOAT_EQ(boss->GetCounterOrigin(3)->y, at.y);
    }
}

TEST_F(Boss12Test, AFlowerOffTheScreenVanishesSilently) {
    Boss12* boss = Fighting();
    // 70 units below the bottom edge is far enough out for the next update to remove the flower.
    SVec4 low(0.0f, ScreenBottom() + 70.0f, 0.0f, 1.0f);
    auto* f = new Boss12::Flower(Boss12::Flower::kFalling, &low, 256, 8.0f, 0, 0);
    ASSERT_EQ(boss->CreateChild(2, f, 0), 0);
    Frame(); // running from here on
    Calls().clear();
    f->DispatchEvent(SProc::EVENT_MAIN, 0);
    EXPECT_EQ(static_cast<SProc*>(f)->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(Count("se 94"), 0);
}

TEST_F(Boss12Test, TheChainSpinsStretchedThrowsWithEasedLinksAndFoldsAway) {
    Boss12* boss = Fighting();
    Boss12Fx& fx = *Boss12Probe(*boss).GetFx();
    for (int32_t k = 0; k < Boss12Fx::kLinks; ++k)
        EXPECT_TRUE(Boss12FxProbe(fx).GetLink(k).hit.IsDisabled());
    fx.SetMode(Boss12Fx::kSpin);
    // It takes 31 updates from the start of the spin until the chain is fully stretched and in its
    // next step.
    for (int32_t i = 0; i < 31; ++i)
        fx.Update();
    EXPECT_EQ(Boss12FxProbe(fx).GetSubStep(), 1);
    for (int32_t k = 0; k < Boss12Fx::kLinks; ++k) {
        // The links stand at equal distances along the chain: link 0 at 7.75, link 4 at 38.75 and
        // link 9, the head, at 77.5. Link 4 is therefore half way out, which the check on the
        // offsets below uses.
        EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(k).reach, 7.75f * float(k + 1)) << k;
        EXPECT_FALSE(Boss12FxProbe(fx).GetLink(k).hit.IsDisabled());
        // Linked with no owner: its contacts reach nobody.
        EXPECT_EQ(Boss12FxProbe(fx).GetLink(k).hit.GetOwner(), nullptr);
        EXPECT_EQ(Boss12FxProbe(fx).GetLink(k).hit.GetGroup(), 7);
    }
    // One turn every 25 frames, all links on one line.
    const SVec2 head = Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).offset;
    const SVec2 link = Boss12FxProbe(fx).GetLink(4).offset;
    EXPECT_NEAR(link.x * 2.0f, head.x, 1e-3f);
    for (int32_t i = 0; i < 25; ++i)
        fx.Update();
    EXPECT_NEAR(Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).offset.x, head.x, 1e-3f);
    EXPECT_NEAR(Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).offset.y, head.y, 1e-3f);
    // One more update must move the head away again; otherwise a chain that had stopped would also
    // pass the two checks above.
    fx.Update();
    EXPECT_GT(std::fabs(Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).offset.x - head.x), 1.0f);
    // The throw: links bunch at the anchor and spread towards the head.
    fx.SetThrow(100.0f, -200.0f);
    for (int32_t k : {0, 4, 9}) {
        // Links 0, 4 and 9 give 0.1, 0.5 and 1.0, so the head, as the tenth link, gets the whole
        // throw vector.
        const float t = float(k + 1) / 10.0f;
        EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(k).throwTarget.x, EaseInSine(0.0f, 100.0f, t));
        EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(k).throwTarget.y, EaseInSine(0.0f, -200.0f, t));
    }
    EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(9).throwTarget.x, 100.0f);
    // A full trail pool adds no afterimage.
    EXPECT_GT(Boss12FxProbe(fx).GetTrail().GetCount(), 0);
    std::vector<TrailSprite*> held;
    // Drains the pool so that the next updates find no free sprite. The afterimages already in the
    // trail may still run out, hence at most as many as before, not exactly as many.
    while (TrailSprite* t = Boss12FxProbe(fx).GetTrailPool().Alloc())
        held.push_back(t);
    const int32_t trails = Boss12FxProbe(fx).GetTrail().GetCount();
    for (int32_t i = 0; i < 3; ++i)
        fx.Update();
    EXPECT_LE(Boss12FxProbe(fx).GetTrail().GetCount(), trails);
    // Deleting a sprite gives it back to the pool, which the throw below draws on and the last
    // check expects to be full again.
    for (TrailSprite* t : held)
        delete t;
    // The throw bursts with the flash; the ring comes at countdown 5.
    CountFrom();
    fx.SetMode(Boss12Fx::kThrow);
    EfxMan* efx = GetEfxMan();
    ASSERT_NE(efx, nullptr);
    int32_t ringAt = -1;
    for (int32_t i = 0; i < 80; ++i) {
        fx.Update();
        // The rings are counted on both sides of Draw alone, since it is the draw that raises the
        // ring and not the update. The check inside also fails on a second ring.
        const int32_t rings = EfxManProbe(*efx).Rings().Count();
        fx.Draw();
        if (EfxManProbe(*efx).Rings().Count() > rings) {
            EXPECT_EQ(ringAt, -1);
            ringAt = Boss12FxProbe(fx).GetFlashCountdown();
        }
    }
    EXPECT_EQ(ringAt, 5);
    EXPECT_EQ(Taken(), 17); // eight pairs, then one more
    // Off: the links stop taking part and the afterimages go back to the pool.
    fx.SetMode(Boss12Fx::kOff);
    for (int32_t k = 0; k < Boss12Fx::kLinks; ++k)
        EXPECT_TRUE(Boss12FxProbe(fx).GetLink(k).hit.IsDisabled());
    EXPECT_EQ(Boss12FxProbe(fx).GetTrail().GetCount(), 0);
    EXPECT_EQ(Boss12FxProbe(fx).GetTrailPool().FreeCount(), Boss12Fx::kTrails);
}

TEST_F(Boss12Test, TheGardenIsPlantedByItsTableAndTheSwaysFireUnlessInEasyMode) {
    struct Planted {
        float x;
        int32_t shotDelay, slot, wait;
    };
    struct Row {
        int32_t playMode;
        std::vector<Planted> garden;
        std::set<int32_t> volleys; // sway frames firing patterns 19 and 20
    };
    // The slots number the flowers from left to right and not in planting order: -210 has slot 0
    // and 210 slot 5. The easy mode leaves out the outer two and numbers the rest afresh, so -150
    // moves from slot 1 to 0. The normal sway fires every 66 frames from frame 1.
    const Row rows[] = {
        {kPlayModeNormal,
         {{-210, 10, 0, 62},
          {90, 20, 3, 60},
          {-150, 15, 1, 56},
          {150, 15, 4, 56},
          {210, 10, 5, 62},
          {-90, 20, 2, 60}},
         {1, 67, 133, 199}},
        {kPlayModeEasy,
         {{90, 20, 2, 60}, {-150, 15, 0, 56}, {150, 15, 3, 56}, {-90, 20, 1, 60}},
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.playMode);
        ps->playMode = r.playMode;
        Boss12* boss = SecondPhase();
        EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 3);
        EXPECT_EQ(Boss12Probe(*boss).GetStep(), -1);
        EXPECT_FLOAT_EQ(Boss12Probe(*boss).GetMoveTarget().y,
                        Boss12Probe(*boss).GetHome().y - 70.0f);
        Calls().clear();
        int32_t frames = 0;
        while (Boss12Probe(*boss).GetStep() < 1 && frames < 400) {
            Tick(boss);
            ++frames;
        }
        // 121 frames of rising, then one planting frame every other frame.
        EXPECT_EQ(frames, 121 + (r.playMode == kPlayModeEasy ? 9 : 13));
        // The planting makes its sound once, not once a flower.
        EXPECT_EQ(Count("se 115"), 1);
        const auto garden = Children<Boss12::Flower>(boss, Boss12::kLayerFlowers);
        ASSERT_EQ(garden.size(), r.garden.size());
        for (size_t i = 0; i < garden.size(); ++i) {
            EXPECT_EQ(Boss12FlowerProbe(*garden[i]).GetMode(), Boss12::Flower::kGarden);
            EXPECT_FLOAT_EQ(Boss12FlowerProbe(*garden[i]).GetParam(), r.garden[i].x) << i;
            EXPECT_EQ(Boss12FlowerProbe(*garden[i]).GetShotDelay(), r.garden[i].shotDelay) << i;
            EXPECT_EQ(Boss12FlowerProbe(*garden[i]).GetSlot(), r.garden[i].slot) << i;
            EXPECT_EQ(Boss12FlowerProbe(*garden[i]).GetWait(), r.garden[i].wait) << i;
        }
        Tick(boss); // the sway's roll
        ASSERT_EQ(Boss12Probe(*boss).GetStep(), 2);
        // The roll gives 300 frames give or take 25, and a width of 20 give or take 1.
        EXPECT_GE(Boss12Probe(*boss).GetDuration(), 275);
        EXPECT_LE(Boss12Probe(*boss).GetDuration(), 325);
        EXPECT_GE(Boss12Probe(*boss).GetAmpX(), 19.0f);
        EXPECT_LE(Boss12Probe(*boss).GetAmpX(), 21.0f);
        std::set<int32_t> fired;
        while (Boss12Probe(*boss).GetStep() == 2) {
            const int32_t at = Boss12Probe(*boss).GetPatternFrame();
            // Running emitters are counted just before and just after MAIN, with PostFrame held
            // back until after the comparison. Emitters that end would otherwise leave the list in
            // the same step and could hide new ones.
            const int32_t before = Firing(boss, zr[0].Tama(19));
            const int32_t second = Firing(boss, zr[0].Tama(20));
            Main(boss);
            if (Firing(boss, zr[0].Tama(19)) > before) {
                fired.insert(at);
                EXPECT_GT(Firing(boss, zr[0].Tama(20)), second) << at;
            }
            boss->PostFrame();
        }
        EXPECT_EQ(fired, r.volleys);
        EXPECT_EQ(Boss12Probe(*boss).GetRepeat(), 1);
        boss->Kill(0);
    }
}

TEST_F(Boss12Test, TheSwaysEndInAForcedClearingWithoutARingFiveAtFirstFourAfterTheVolleys) {
    for (bool afterVolleys : {false, true}) {
        SCOPED_TRACE(afterVolleys);
        Boss12* boss = SecondPhase();
        if (afterVolleys) {
            // Reaches the garden by way of the volleys, which hand over with the repeat count at
            // 1. That uses up one sway, so four are left instead of five.
            boss->SetPattern(1);
            while (Boss12Probe(*boss).GetPattern() == 1)
                Tick(boss);
            ASSERT_EQ(Boss12Probe(*boss).GetPattern(), 3);
            EXPECT_EQ(Boss12Probe(*boss).GetRepeat(), 1);
        }
        Calls().clear();
        int32_t sways = 0, frames = 0;
        while (Boss12Probe(*boss).GetPattern() == 3 && frames < 3000) {
            const int32_t step = Boss12Probe(*boss).GetStep();
            Tick(boss);
            // Going from step 2 to step 3 marks the end of one sway.
            sways += step == 2 && Boss12Probe(*boss).GetStep() == 3;
            ++frames;
        }
        EXPECT_EQ(sways, afterVolleys ? 4 : 5);
        EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 4);
        // The garden was cleared by the pattern itself and not shot down, so no ring wave is
        // counted.
        EXPECT_EQ(Boss12Probe(*boss).GetRingWaves(), 0);
        EXPECT_FALSE(Boss12Probe(*boss).IsRingAllowed());
        EXPECT_EQ(boss->LayerChildCount(Boss12::kLayerFlowers), 0);
        // The garden exploded; the ring never came.
        EXPECT_EQ(Count("se 94"), 6);
        EXPECT_EQ(Count("se 115"), 1);
        boss->Kill(0);
    }
}

TEST_F(Boss12Test, AGardenShotDownEarlyRaisesOneRingAndTheRingShotDownEndsThePattern) {
    Boss12* boss = SecondPhase();
    while (Boss12Probe(*boss).GetStep() < 2)
        Tick(boss);
    KillFlowers(boss);
    // Drops the sound of the planting, so that the one counted below belongs to the ring.
    Calls().clear();
    for (int32_t i = 0; i < 4 && Boss12Probe(*boss).GetRingWaves() == 0; ++i)
        Tick(boss);
    ASSERT_EQ(Boss12Probe(*boss).GetRingWaves(), 1);
    EXPECT_EQ(Count("se 115"), 1);
    EXPECT_FLOAT_EQ(Boss12Probe(*boss).GetMoveTarget().y, Boss12Probe(*boss).GetHome().y + 20.0f);
    std::vector<std::pair<int32_t, float>> ring;
    for (Boss12::Flower* f : Children<Boss12::Flower>(boss, Boss12::kLayerFlowers))
        ring.emplace_back(Boss12FlowerProbe(*f).GetMode(), Boss12FlowerProbe(*f).GetAngle());
    // Eight flowers stand an eighth of a turn apart, with modes 2 and 3 taking turns. Multiples of
    // 0.125 are exact as floats, which makes the plain comparison of the lists valid.
    const std::vector<std::pair<int32_t, float>> expected = {
        {2, 0.0f}, {3, 0.125f}, {2, 0.25f}, {3, 0.375f},
        {2, 0.5f}, {3, 0.625f}, {2, 0.75f}, {3, 0.875f},
    };
    EXPECT_EQ(ring, expected);
    // The ring does not come back: clearing it passes to the chain.
    KillFlowers(boss);
    for (int32_t i = 0; i < 4 && Boss12Probe(*boss).GetPattern() == 3; ++i)
        Tick(boss);
    EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 4);
    // The wave count goes to 2 although one ring was raised: clearing that ring counts as well and
    // ends the pattern instead of planting again.
    EXPECT_EQ(Boss12Probe(*boss).GetRingWaves(), 2);
    EXPECT_EQ(boss->LayerChildCount(Boss12::kLayerFlowers), 0);
    EXPECT_EQ(Count("se 115"), 1);
}

TEST_F(Boss12Test, TheThrowLandsWhereTheLineThroughTheAimMeetsTheInsetField) {
    // The inset field spans x -176..176 and y -256..256.
    struct Row {
        SVec2 from, aim, expected;
    };
    // The result is an offset from the boss, not a point. In row two the way down is 256 + 160 =
    // 416 and the direction (-50, 200), so x is -50 * 416 / 200 = -104. In row three the direction
    // (100, 100) would give x = 416; it is cut to 176 and y shrinks with it. In row four -300 to
    // -40 is cut at x = -176, so y is -176 * 40 / 300 = -23.4667.
    const Row rows[] = {
        {{0, -160}, {0, 320}, {0, 416}},              // straight down
        {{0, -160}, {-50, 40}, {-104, 416}},          // to the bottom edge
        {{0, -160}, {100, -60}, {176, 176}},          // clamped at the right edge
        {{0, -160}, {-300, -200}, {-176, -23.4667f}}, // upwards, clamped at the left
        {{0, -160}, {50, -160}, {176, 0}},            // level: sideways to the edge
        {{0, -160}, {-50, -160}, {-176, 0}},
        {{20, -160}, {20, -160}, {0, 416}},    // on the boss: straight down
        {{-185, -160}, {-185, 100}, {0, 416}}, // a vertical line outside the inset
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.aim.x << "," << r.aim.y);
        const SVec2 t = Boss12::ThrowVector(r.from, r.aim);
        EXPECT_NEAR(t.x, r.expected.x, 1e-3f);
        EXPECT_NEAR(t.y, r.expected.y, 1e-3f);
    }
}

TEST_F(Boss12Test, ThreeChainThrowsAtAPlayerThenTheVolleysWithTheChainOff) {
    Player* p = Join(0);
    // Writes through the player's own position, off the centre line, so that an aim at the
    // starting point (0, 320) would be noticed.
    float* at = p->GetPosition();
    at[0] = 60.0f;
    at[1] = 200.0f;
    Boss12* boss = SecondPhase();
    boss->SetPattern(4);
    Boss12Fx& fx = *Boss12Probe(*boss).GetFx();
    int32_t throws = 0, frames = 0;
    while (Boss12Probe(*boss).GetPattern() == 4 && frames < 5000) {
        // The chain's mode and the boss's step are read before the update, so a throw is counted
        // once, at the change of mode, and the step is the one it was released from.
        const int32_t mode = Boss12FxProbe(fx).GetMode(), step = Boss12Probe(*boss).GetStep();
        Tick(boss);
        ++frames;
        if (mode != Boss12Fx::kThrow && Boss12FxProbe(fx).GetMode() == Boss12Fx::kThrow) {
            ++throws;
            EXPECT_EQ(step, 5);
            EXPECT_FLOAT_EQ(Boss12Probe(*boss).GetAim().x, 60.0f);
            EXPECT_FLOAT_EQ(Boss12Probe(*boss).GetAim().y, 200.0f);
            // The boss's position after the update still serves as the origin of the throw, as the
            // exact match with the head's target confirms.
            const SVec2 pos(boss->GetPosition()->x, boss->GetPosition()->y);
            const SVec2 t = Boss12::ThrowVector(pos, SVec2(60.0f, 200.0f));
            EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).throwTarget.x, t.x);
            EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).throwTarget.y, t.y);
            EXPECT_EQ(Boss12FxProbe(fx).GetFrame(), 0); // not updated in the throw's frame
        }
    }
    EXPECT_EQ(throws, 3);
    EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 1);
    EXPECT_EQ(Boss12FxProbe(fx).GetMode(), Boss12Fx::kOff);
    // Back to the rest orientation (a whole turn, masked to 0).
    EXPECT_NEAR(std::fmod(Boss12Probe(*boss).GetFacingTarget() + 2.0f, 1.0f), 0.0f, 1e-4f);
}

TEST_F(Boss12Test, WithNoPlayerTheChainTurnsHalfAwayAndUsesTheLastAim) {
    Boss12* boss = SecondPhase();
    boss->SetPattern(4);
    Boss12Fx& fx = *Boss12Probe(*boss).GetFx();
    // Step 5 is the one the throw is released from, and the target is already chosen when it is
    // reached; -1 means nobody was found.
    while (Boss12Probe(*boss).GetStep() != 5)
        Tick(boss);
    EXPECT_EQ(Boss12Probe(*boss).GetTargetPlayer(), -1);
    Tick(boss);
    EXPECT_EQ(Boss12Probe(*boss).GetStep(), 5);
    // 0.25 turn as facing: a target a full turn from the rest one's.
    EXPECT_NEAR(std::fmod(Boss12Probe(*boss).GetFacingTarget() + 2.0f, 1.0f), 0.0f, 1e-4f);
    while (Boss12FxProbe(fx).GetMode() != Boss12Fx::kThrow)
        Tick(boss);
    // Nobody was ever seen, so the aim still has its starting value (0, 320), and the throw vector
    // is worked out from that point.
    EXPECT_FLOAT_EQ(Boss12Probe(*boss).GetAim().y, 320.0f);
    const SVec2 t = Boss12::ThrowVector(SVec2(boss->GetPosition()->x, boss->GetPosition()->y),
                                        SVec2(0.0f, 320.0f));
    EXPECT_FLOAT_EQ(Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).throwTarget.y, t.y);
}

TEST_F(Boss12Test, AnEarlyArrivalWindsTheChainUpAtOnce) {
    Boss12* boss = SecondPhase();
    boss->SetPattern(4);
    while (Boss12Probe(*boss).GetStep() != 2)
        Tick(boss);
    Tick(boss, 5);
    ASSERT_EQ(Boss12Probe(*boss).GetStep(), 2);
    // Puts the boss 0.3 units off its goal on both axes, close enough to count as arrived long
    // before the move would have ended.
    boss->SetPosition(Boss12Probe(*boss).GetMoveTarget().x + 0.3f,
                      Boss12Probe(*boss).GetMoveTarget().y - 0.3f);
    Tick(boss);
    EXPECT_EQ(Boss12Probe(*boss).GetStep(), 3);
    EXPECT_EQ(Boss12FxProbe(*Boss12Probe(*boss).GetFx()).GetMode(), Boss12Fx::kSpin);
    // The wind-up motion plays and ends, so the pattern goes on.
    int32_t frames = 0;
    while (Boss12Probe(*boss).GetStep() == 3 && frames < 200) {
        Tick(boss);
        ++frames;
    }
    EXPECT_EQ(Boss12Probe(*boss).GetStep(), 4);
    // The bound shows that the step ends with its motion.
    EXPECT_LT(frames, 60);
}

TEST_F(Boss12Test, TheSpiralReleasesHeartsOnTheBossFramesAndThrowsFlowersByItsTable) {
    struct Row {
        int32_t playMode, heartEvery;
        bool flowers;
    };
    for (const Row& r : {Row{kPlayModeNormal, 45, true}, Row{kPlayModeEasy, 65, false}}) {
        SCOPED_TRACE(r.playMode);
        ps->playMode = r.playMode;
        Boss12* boss = Fighting();
        boss->SetState(BossBase::kFight, 2);
        EXPECT_EQ(Boss12Probe(*boss).GetPattern(), 5);
        std::vector<int32_t> hearts;                   // boss frames since the spiral's start
        std::vector<std::pair<int32_t, float>> thrown; // circling frame, spread
        int32_t frames = 0;
        // The repeat count holds the frames spent circling here, and 1800 of them are enough to
        // reach the last row of the throwing table.
        while (Boss12Probe(*boss).GetRepeat() < 1800 && frames < 3000) {
            const int32_t shots = int32_t(Children<HeartShot>(boss, 0).size());
            const int32_t flowers = int32_t(Children<Boss12::Flower>(boss, 0).size());
            Main(boss);
            if (int32_t(Children<HeartShot>(boss, 0).size()) > shots)
                hearts.push_back(int32_t(boss->GetFrameCount()) -
                                 Boss12Probe(*boss).GetSpiralStart());
            const auto now = Children<Boss12::Flower>(boss, 0);
            if (int32_t(now.size()) > flowers)
                thrown.emplace_back(Boss12Probe(*boss).GetRepeat(),
                                    Boss12FlowerProbe(*now.back()).GetAngle());
            // Runs after the readings, since it advances the boss's frame count and the heart
            // frames must be those MAIN saw.
            boss->PostFrame();
            ++frames;
            // One lap of the half-height ellipse per 360 frames.
            if (Boss12Probe(*boss).GetStep() > 1 && Boss12Probe(*boss).GetDuration() % 90 == 1) {
                // The radius the position was taken with, before this frame's widening.
                const float r0 =
                    (Boss12Probe(*boss).GetRadius() - 0.0125f * Boss12Probe(*boss).GetAmpX()) /
                    0.9875f;
                // The duration has already moved on, so the position belongs to the value before
                // it. At 91 the angle is 90 / 360, a quarter turn, where x is at home and y is
                // half the radius away.
                const float a = float(Boss12Probe(*boss).GetDuration() - 1) / 360.0f;
                EXPECT_NEAR(boss->GetPosition()->x - Boss12Probe(*boss).GetHome().x,
                            CosTurn(a) * r0, 1e-2f);
                EXPECT_NEAR(boss->GetPosition()->y - Boss12Probe(*boss).GetHome().y,
                            SinTurn(a) * r0 * 0.5f, 1e-2f);
            }
        }
        ASSERT_GT(hearts.size(), 10u);
        for (size_t i = 0; i < hearts.size(); ++i)
            EXPECT_EQ(hearts[i], int32_t(i) * r.heartEvery) << i;
        if (!r.flowers) {
            EXPECT_TRUE(thrown.empty());
            boss->Kill(0);
            continue;
        }
        ASSERT_FALSE(thrown.empty());
        EXPECT_EQ(thrown[0], std::make_pair(601, 0.0f));
        for (size_t i = 1; i < thrown.size(); ++i) {
            const int32_t at = thrown[i].first, gap = at - thrown[i - 1].first;
            // The gaps are 80, then 30, then 15 frames, and the spread widens from 0 to 0.125 and
            // 0.25. From 601 in steps of 80 the throw after 1001 falls on 1081, the first frame of
            // the faster row; steps of 30 from there reach 1681, the first of the last row.
            const auto [every, spread] = at <= 1080   ? std::make_pair(80, 0.0f)
                                         : at <= 1680 ? std::make_pair(30, 0.125f)
                                                      : std::make_pair(15, 0.25f);
            // The first of a faster row comes as soon as its count is reached.
            if (at > 1080 && thrown[i - 1].first <= 1080)
                EXPECT_LE(gap, 80) << at;
            else if (at > 1680 && thrown[i - 1].first <= 1680)
                EXPECT_LE(gap, 30) << at;
            else
                EXPECT_EQ(gap, every) << at;
            EXPECT_FLOAT_EQ(thrown[i].second, spread) << at;
        }
        // Makes sure that the last row was reached, as the loop above would pass without it.
        EXPECT_GT(thrown.back().first, 1680);
        boss->Kill(0);
    }
}

TEST_F(Boss12Test, AHeartShotFiresFourVolleysOfNineteenFromTheOddNodesThenEnds) {
    BuildPlayScreenSprites(); // the shots' sprite requests
    Boss12* boss = Fighting();
    // Gives each node a place of its own, so the x of a shot tells which node fired it.
    for (int32_t i = 0; i < Boss12::kNodes; ++i)
        boss->GetNode(i)->GetWorldMatrix()->SetTranslation(float(i), float(-i), 0.0f);
    EShotMan* man = GetEShotMan();
    ASSERT_NE(man, nullptr);
    auto* shot = new HeartShot;
    ASSERT_EQ(boss->AddChildLayer0(shot, 0), 0);
    EXPECT_STREQ(shot->GetName(), "HeartShot");
    Frame(); // running from here on
    std::vector<int32_t> volleyAt;
    for (int32_t f = 0; f < 31; ++f) {
        const int32_t before = man->Shots().Count();
        // The shot must still be alive before each of the 31 updates; it ends during the last one,
        // together with its fourth volley.
        ASSERT_NE(static_cast<SProc*>(shot)->GetState(), SProc::STATE_KILLED) << f;
        shot->DispatchEvent(SProc::EVENT_MAIN, 0);
        if (man->Shots().Count() != before) {
            EXPECT_EQ(man->Shots().Count() - before, 19) << f;
            volleyAt.push_back(f);
        }
    }
    EXPECT_EQ(volleyAt, (std::vector<int32_t>{0, 10, 20, 30}));
    EXPECT_EQ(static_cast<SProc*>(shot)->GetState(), SProc::STATE_KILLED);
    // The speeds grow by volley; node 19 fires straight down, node 1 almost up, all kind 0.
    std::vector<EShot*> fired;
    man->Shots().ForEach([&](EShot* e) { fired.push_back(e); });
    ASSERT_EQ(fired.size(), 76u);
    for (int32_t v = 0; v < 4; ++v) {
        // The odd nodes fire in order, 1, 3, 5 and so on, so entry 9 of a volley is node 2 * 9 + 1
        // = 19.
        EShot* low = fired[size_t(v * 19 + 9)];
        EXPECT_FLOAT_EQ(low->position.x, 19.0f);
        EXPECT_NEAR(low->velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(low->velocity.y, HeartShot::kSpeeds[v], 1e-4f);
        EXPECT_EQ(low->kind, 0);
    }
    const float a1 = AngleTurns(fired[0]->velocity.y, fired[0]->velocity.x);
    const float a3 = AngleTurns(fired[1]->velocity.y, fired[1]->velocity.x);
    // The first two shots come from nodes 1 and 3, two nodes apart out of 38. Adding 2 before
    // taking the fraction keeps a negative difference from giving a negative result.
    EXPECT_NEAR(std::fmod(a1 - a3 + 2.0f, 1.0f), 2.0f / 38.0f, 1e-4f);
    EXPECT_LT(fired[0]->velocity.y, -2.4f);
    // A full pool drops only the refused shots.
    man->ClearAll(false);
    Frame();
    std::vector<EShot*> held;
    // Leaves five free shots for a volley that asks for 19, so five are fired and the pool ends up
    // empty.
    while (man->ShotPool().FreeCount() > 5)
        held.push_back(man->ShotPool().Alloc());
    auto* second = new HeartShot;
    ASSERT_EQ(boss->AddChildLayer0(second, 0), 0);
    Frame();
    second->DispatchEvent(SProc::EVENT_MAIN, 0);
    EXPECT_EQ(man->ShotPool().FreeCount(), 0);
    // The later volleys find nothing in the pool, and the process must still end on its usual
    // update.
    for (int32_t f = 1; f < 31; ++f)
        second->DispatchEvent(SProc::EVENT_MAIN, 0);
    EXPECT_EQ(static_cast<SProc*>(second)->GetState(), SProc::STATE_KILLED);
    for (EShot* e : held)
        delete e;
}

} // namespace
