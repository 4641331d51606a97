// The mid-boss's parts driven through their events on the running Game: hit acceptance
// and flashes per play frame, the break rewards by attacker, the order the sides wake
// their weapons and the final volley, each weapon's cadence and aim, the core's circles
// after breaks, hit switching, the damage-over-time mark, and the hit flash's packets.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFlash.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageBossRsc.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Boss/Boss11PartProbe.h"
#include "tests/Game/Boss/Boss11Probe.h"
#include "tests/Game/Boss/BossFixture.h"
#include "tests/Game/Boss/BossPartProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Core/NodeTintProcProbe.h"
#include "tests/Game/Stage/EShotGenProbe.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"

#include <cmath>
#include <memory>
#include <set>

namespace {

using bosstest::Attacker;
using bosstest::BossFixture;
using bosstest::Calls;
using bosstest::Count;
using bosstest::ItemKinds;

// Slots of the parts.
enum : int32_t {
    kCore = 0,
    kLauncher0,
    kLauncher1,
    kTurret0,
    kTurret1,
    kSpreader0,
    kSpreader1,
    kArmor0,
    kArmor1
};

// An emitter a part or the body started.
struct Shot {
    const float* source;
    const TamaRecord* pattern;
    int32_t angle; // 16.16 turns
};

class Boss11PartsTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        LoadMidBossShots();
        GpResetDeviceCache();
        GpSetDevice(&dev);
        // The kit's two models of the body: the parts' nodes are its frames.
        LoadModel(&MdlBoss11Ns, "k3_b11ns");
        LoadModel(&MdlBoss11, "k3_b11");
    }
    void TearDown() override {
        GpSetDevice(nullptr);
        MdlBoss11 = MdlBoss11Ns = nullptr;
        BossFixture::TearDown();
    }
    void LoadModel(SRsc** slot, const char* name) {
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInModel(std::string("Root/Enemy/boss_11/") + name + ".bma", &file,
                                      &companion));
        const std::string bma = WriteModelFile(file);
        auto& model = models.emplace_back(std::make_unique<SRsc_Model_Ex>());
        ASSERT_EQ(model->BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                       nullptr, 0, false, SRsc_Model_Ex::LoadMatrix(7208, 0, 0, 0)),
                  0);
        *slot = model.get();
    }
    // A mid-boss at the first frame of its fight, hits enabled on every part.
    Boss11* Fight() {
        auto* boss = new Boss11;
        EXPECT_EQ(holder->AddChildLayer0(boss, 0), 0);
        Frame();
        Main(boss, 361);
        EXPECT_EQ(boss->GetState(), BossBase::kFight);
        Calls().clear();
        seen.clear();
        return boss;
    }
    static void Main(SProc* proc, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            proc->DispatchEvent(SProc::EVENT_MAIN, 0);
    }
    // A contact as the collision pass delivers it: the part's node, its partner the
    // attacker.
    static void Hit(Boss11Part* part, HitCircle* attacker) {
        BossPartProbe(*part).GetNode()->SetPartner(attacker);
        attacker->SetPartner(BossPartProbe(*part).GetNode());
        part->DispatchEvent(HitCircle::kEventContact, EventArg(BossPartProbe(*part).GetNode()));
    }
    // A player shot of side 0's player.
    void Aim(PlayerShotNode* shot, int32_t power, int32_t type = 0) {
        shot->Setup(1, at, 4.0f, nullptr, static_cast<uint32_t>(power), 1);
        shot->SetShooter(game->GetPlayer(0));
        shot->SetShotType(type);
    }
    // The flashes of a part still on its nodes.
    static int32_t Flashes(Boss11Part* part) {
        int32_t n = 0;
        SList* layer = part->GetLayerList(1);
        for (SNode* s = layer ? layer->GetHead() : nullptr; s; s = s->GetNext())
            n += static_cast<SProc*>(s)->GetState() < SProc::STATE_KILLED ? 1 : 0;
        return n;
    }
    // The emitters the body started since the last call.
    std::vector<Shot> NewShots(Boss11* boss) {
        std::vector<Shot> out;
        SList* layer = boss->GetLayerList(1);
        for (SNode* s = layer ? layer->GetHead() : nullptr; s; s = s->GetNext())
            if (auto* e = dynamic_cast<EShotGen*>(static_cast<SProc*>(s));
                e && seen.insert(e).second)
                out.push_back({EShotGenProbe(*e).GetSource(), EShotGenProbe(*e).GetPattern(),
                               EShotGenProbe(*e).GetAngleOffset()});
        return out;
    }
    const float* Node(Boss11* boss, int32_t n) { return boss->GetNodeMatrix(n)->GetTranslation(); }
    uint32_t Score() { return game->GetPlayRecord(0)->score * 10u; }

    plat::RecordingDevice dev;
    std::vector<std::unique_ptr<SRsc_Model_Ex>> models;
    std::set<EShotGen*> seen;
    float at[4] = {0, 0, 0, 1};
};

TEST_F(Boss11PartsTest, HitsCountOncePerAttackerAndFrameAndFlashOncePerFrame) {
    Join(0);
    Boss11* boss = Fight();
    auto* core = boss->GetPart(kCore);
    auto* launcher = boss->GetPart(kLauncher0);
    ASSERT_EQ(BossPartProbe(*core).GetCircleCount(), 8);
    ASSERT_EQ(BossPartProbe(*launcher).GetHp(), 700);
    ps->stageFrame = 100;
    PlayerShotNode a, b;
    Aim(&a, 10);
    Aim(&b, 20);
    // One shot over two of the core's circles is told twice: it damages once.
    const int32_t hp = boss->GetHp();
    Hit(core, &a);
    Hit(core, &a);
    EXPECT_EQ(boss->GetHp(), hp - 10);
    EXPECT_EQ(Flashes(core), 9) << "one flash a core node";
    EXPECT_EQ(Count("se 92"), 1);
    // Two shots on a launcher in one frame both take their power; one flash set.
    Hit(launcher, &a);
    Hit(launcher, &b);
    EXPECT_EQ(BossPartProbe(*launcher).GetHp(), 670);
    EXPECT_EQ(Flashes(launcher), 1);
    EXPECT_EQ(boss->GetHp(), hp - 10) << "a weapon's damage is its own";
    // The next play frame the same shot counts and flashes again. (A flash runs, and
    // meets DRAW, from the post-frame pass after its making.)
    launcher->PostFrameChildren();
    ps->stageFrame = 101;
    Hit(launcher, &a);
    EXPECT_EQ(BossPartProbe(*launcher).GetHp(), 660);
    EXPECT_EQ(Flashes(launcher), 2);
    // The first flash goes in the DRAW of frame 102, the second in that of 103.
    launcher->DispatchEvent(SProc::EVENT_DRAW, 0);
    launcher->PostFrameChildren();
    EXPECT_EQ(Flashes(launcher), 2);
    ps->stageFrame = 102;
    launcher->DispatchEvent(SProc::EVENT_DRAW, 0);
    EXPECT_EQ(Flashes(launcher), 1);
    ps->stageFrame = 103;
    launcher->DispatchEvent(SProc::EVENT_DRAW, 0);
    EXPECT_EQ(Flashes(launcher), 0);
    // The first armor sounds its own hits; its damage is silent.
    Calls().clear();
    Hit(boss->GetPart(kArmor0), &a);
    EXPECT_EQ(Count("se 92"), 1);
    EXPECT_EQ(BossPartProbe(*boss->GetPart(kArmor0)).GetHp(), 1490);
    // A contact through another node is none of the part's.
    HitCircle other;
    other.SetPartner(&b);
    ps->stageFrame = 104;
    launcher->DispatchEvent(HitCircle::kEventContact, EventArg(&other));
    EXPECT_EQ(BossPartProbe(*launcher).GetHp(), 660);
}

TEST_F(Boss11PartsTest, ABrokenPartPaysByItsAttackerAndAForcedBreakPaysNothing) {
    struct Row {
        int32_t group;
        int32_t shotType;
        int32_t dropKind; // -1 none
        bool popup;
        uint32_t score; // at multiplier level 3
    };
    const Row rows[] = {
        {1, 0, Item::kHoming, true, 600000},
        {1, PlayerShotNode::kTypeSelfReport, Item::kOwned, true, 600000},
        {1, PlayerShotNode::kTypeTimeStop, -1, false, 200000},
        {2, 0, -1, false, 200000},
        {9, 0, Item::kOwned, true, 600000},
        {12, 0, Item::kOwned, true, 600000},
        {13, 0, Item::kOwned, true, 600000},
        {14, 0, Item::kOwned, true, 600000},
        // No player attacks through another group: nobody is paid.
        {5, 0, -1, false, 0},
    };
    Player* p = Join(0);
    Attacker attacker(p);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "group " << r.group << " type " << r.shotType);
        GetItemMan()->KillAll();
        Boss11* boss = Fight();
        p->GetStatus()->multiplier = 3;
        game->GetPlayRecord(0)->score = 0;
        PlayerShotNode shot;
        HitCircle node;
        HitCircle* hit = &node;
        if (r.group == 1) {
            Aim(&shot, 1000, r.shotType);
            hit = &shot;
        } else {
            node.Setup(r.group, at, 4.0f, &attacker, 1000, 1);
        }
        Calls().clear();
        Hit(boss->GetPart(kLauncher0), hit);
        EXPECT_EQ(boss->GetPart(kLauncher0)->GetState(), Boss11Part::kBroken);
        std::map<int32_t, int32_t> expected;
        // 25 items; the item manager gives small ones once per multiplier level.
        if (r.dropKind >= 0) expected[r.dropKind] = r.dropKind == Item::kOwned ? 75 : 25;
        EXPECT_EQ(ItemKinds(), expected);
        EXPECT_EQ(Count("popup 0 3 1"), r.popup ? 1 : 0);
        EXPECT_EQ(Score(), r.score);
        // Broken, the part takes no second reward from a late contact.
        ps->stageFrame += 1;
        Hit(boss->GetPart(kLauncher0), hit);
        EXPECT_EQ(Score(), r.score);
        boss->Kill(0);
        Frame();
    }
    // The mid-boss's defeat forces the break of a dormant turret: no score, no items.
    GetItemMan()->KillAll();
    Boss11* boss = Fight();
    game->GetPlayRecord(0)->score = 0;
    boss->GetPart(kTurret0)->SetState(Boss11Part::kBreaking);
    EXPECT_EQ(boss->GetPart(kTurret0)->GetState(), Boss11Part::kBroken);
    EXPECT_EQ(Score(), 0u);
    EXPECT_TRUE(ItemKinds().empty());
}

TEST_F(Boss11PartsTest, EachSideWakesTurretSpreaderLauncherAndTheVolleyFollowsTheSixth) {
    Join(0);
    Boss11* boss = Fight();
    while (Boss11Probe(*boss).GetPattern() == 0)
        Main(boss);
    Main(boss);
    auto state = [&](int32_t slot) { return boss->GetPart(slot)->GetState(); };
    EXPECT_EQ(state(kTurret0), Boss11Part::kActive);
    EXPECT_EQ(state(kTurret1), Boss11Part::kActive);
    EXPECT_EQ(state(kSpreader0), Boss11Part::kDormant);
    PlayerShotNode shot;
    Aim(&shot, 100000);
    auto breakPart = [&](int32_t slot) {
        ps->stageFrame += 1;
        Hit(boss->GetPart(slot), &shot);
        ASSERT_EQ(state(slot), Boss11Part::kBroken) << slot;
    };
    breakPart(kTurret0);
    Main(boss);
    EXPECT_EQ(state(kSpreader0), Boss11Part::kActive);
    EXPECT_EQ(state(kTurret1), Boss11Part::kActive);
    EXPECT_EQ(state(kSpreader1), Boss11Part::kDormant);
    // A part broken before its turn is passed over in the same frame.
    breakPart(kTurret1);
    breakPart(kSpreader1);
    Main(boss);
    EXPECT_EQ(state(kLauncher1), Boss11Part::kActive);
    for (int32_t slot : {kSpreader0, kLauncher0, kLauncher1})
        breakPart(slot);
    // All six out in pattern 1: no volley until pattern 3.
    NewShots(boss);
    Main(boss, 120);
    for (const Shot& s : NewShots(boss))
        EXPECT_NE(s.pattern, midBossShots.Tama(16));
    for (int32_t phase = 0; phase < 2; ++phase) {
        boss->Damage(2 * boss->GetHp(), nullptr, nullptr);
        while (boss->GetState() == BossBase::kBreak)
            Main(boss);
    }
    ASSERT_EQ(Boss11Probe(*boss).GetPattern(), 3);
    std::vector<int32_t> volleys;
    for (int32_t n = 1; n <= 200; ++n) {
        Main(boss);
        int32_t ports = 0;
        for (const Shot& s : NewShots(boss))
            ports += s.pattern == midBossShots.Tama(16) ? 1 : 0;
        if (ports) {
            EXPECT_EQ(ports, 4);
            volleys.push_back(n);
        }
    }
    EXPECT_EQ(volleys, (std::vector<int32_t>{61, 122, 183}));
}

TEST_F(Boss11PartsTest, LauncherBurstsOnItsFortySixthMainThenEveryFortyFiveFromEachMuzzle) {
    Boss11* boss = Fight();
    boss->GetPart(kLauncher0)->SetState(Boss11Part::kActive);
    std::vector<int32_t> at;
    std::vector<const float*> from;
    for (int32_t n = 1; n <= 190; ++n) {
        Main(boss);
        std::vector<Shot> burst;
        for (const Shot& s : NewShots(boss))
            if (s.source != Node(boss, Boss11::kNodeMuzzle)) burst.push_back(s);
        if (burst.empty()) continue;
        at.push_back(n);
        ASSERT_EQ(burst.size(), 3u);
        EXPECT_EQ(burst[0].pattern, midBossShots.Tama(2));
        EXPECT_EQ(burst[1].pattern, midBossShots.Tama(2));
        EXPECT_EQ(burst[2].pattern, midBossShots.Tama(1));
        // A fan a degree and a half wide around one random direction.
        EXPECT_NEAR(burst[0].angle - burst[2].angle, 65536 / 240, 1);
        EXPECT_NEAR(burst[2].angle - burst[1].angle, 65536 / 240, 1);
        from.push_back(burst[0].source);
    }
    EXPECT_EQ(at, (std::vector<int32_t>{46, 91, 136, 181}));
    EXPECT_EQ(from, (std::vector<const float*>{Node(boss, 42), Node(boss, 43), Node(boss, 44),
                                               Node(boss, 42)}));
}

TEST_F(Boss11PartsTest, TurretTurnsAtMostAStepAFrameAndFiresOnceACycle) {
    Player* p = Join(0);
    Boss11* boss = Fight();
    // The gun sits at the origin (nothing drawn); the player 0.1 turn off straight down.
    SVec4* pos = BossBase::GetPlayerPosition(0);
    pos->x = 200.0f * SinTurn(0.1f);
    pos->y = 200.0f * CosTurn(0.1f);
    const SVec4 origin(0, 0, 0, 1);
    ASSERT_NEAR(Boss11::AimAngle(&origin, pos), 0.1f, 1e-5f);
    auto* turret = dynamic_cast<Boss11::Turret*>(boss->GetPart(kTurret0));
    ASSERT_NE(turret, nullptr);
    EXPECT_FLOAT_EQ(Boss11TurretProbe(*turret).GetTargetPos().y, 320.0f);
    turret->SetState(Boss11Part::kActive);
    int32_t reached = -1;
    std::vector<int32_t> fired;
    for (int32_t n = 1; n <= 160; ++n) {
        if (n == 100) ps->playMode = kPlayModeEasy;
        Main(boss);
        if (reached < 0 &&
            Boss11TurretProbe(*turret).GetAimAngle() == Boss11::AimAngle(&origin, pos))
            reached = n;
        for (const Shot& s : NewShots(boss)) {
            if (s.source != Node(boss, 48)) continue;
            fired.push_back(n);
            EXPECT_EQ(s.pattern, midBossShots.Tama(n < 100 ? 3 : 19)) << n;
        }
    }
    EXPECT_EQ(Boss11TurretProbe(*turret).GetTarget(), 0);
    // Twelve steps of 0.008, then the snap.
    EXPECT_EQ(reached, 13);
    EXPECT_EQ(fired, (std::vector<int32_t>{76, 152}));
    // A target that leaves play: the turret looks again each frame, aiming where it was.
    p->GetStatus()->state = PlayerStatus::kOut;
    const SVec4 last = Boss11TurretProbe(*turret).GetTargetPos();
    Main(boss, 5);
    EXPECT_EQ(Boss11TurretProbe(*turret).GetTarget(), -1);
    EXPECT_FLOAT_EQ(Boss11TurretProbe(*turret).GetTargetPos().x, last.x);
}

TEST_F(Boss11PartsTest, SpreaderFiresItsFanAfterSixtyOneMainsThenEverySixty) {
    Boss11* boss = Fight();
    boss->GetPart(kSpreader0)->SetState(Boss11Part::kActive);
    std::vector<int32_t> at;
    for (int32_t n = 1; n <= 181; ++n) {
        if (n == 100) ps->playMode = kPlayModeEasy;
        Main(boss);
        std::vector<Shot> fan;
        for (const Shot& s : NewShots(boss))
            if (s.source != Node(boss, Boss11::kNodeMuzzle)) fan.push_back(s);
        if (fan.empty()) continue;
        at.push_back(n);
        // The centre gun always; the side guns a fifteenth of a turn out, not in mode 2.
        ASSERT_EQ(fan.size(), n < 100 ? 3u : 1u);
        EXPECT_EQ(fan[0].source, Node(boss, 50));
        EXPECT_EQ(fan[0].pattern, midBossShots.Tama(4));
        if (fan.size() == 3) {
            EXPECT_EQ(fan[1].source, Node(boss, 51));
            EXPECT_EQ(fan[2].source, Node(boss, 52));
            EXPECT_NEAR(fan[1].angle - fan[0].angle, -65536 / 24, 1);
            EXPECT_NEAR(fan[2].angle - fan[0].angle, 65536 / 24, 1);
        }
    }
    EXPECT_EQ(at, (std::vector<int32_t>{61, 121, 181}));
}

// Nobody in play: the spreader keeps its start point, the bottom centre of the field, and
// its fan flies there.
TEST_F(Boss11PartsTest, WithoutAPlayerTheSpreaderAimsAtTheBottomCentre) {
    Boss11* boss = Fight();
    auto* spreader = dynamic_cast<Boss11::Spreader*>(boss->GetPart(kSpreader0));
    ASSERT_NE(spreader, nullptr);
    const SVec4 bottom(0.0f, 320.0f, 0.0f, 0.0f);
    EXPECT_EQ(Boss11SpreaderProbe(*spreader).GetTargetPos(), bottom);
    spreader->SetState(Boss11Part::kActive);
    std::vector<Shot> fan;
    for (int32_t n = 1; n <= 61 && fan.empty(); ++n) {
        Main(boss);
        for (const Shot& s : NewShots(boss))
            if (s.source == Node(boss, 50)) fan.push_back(s);
    }
    ASSERT_EQ(fan.size(), 1u);
    // The gun sits at the origin (nothing drawn).
    const SVec4 origin(0, 0, 0, 1);
    EXPECT_EQ(fan[0].angle, TurnsToFixed16(Boss11::AimAngle(&origin, &bottom)));
    EXPECT_EQ(Boss11SpreaderProbe(*spreader).GetTargetPos(), bottom);
}

TEST_F(Boss11PartsTest, BreaksWidenTheCoreAndLeaveTheirNodesOutOfTheFight) {
    Join(0);
    Boss11* boss = Fight();
    auto* core = boss->GetPart(kCore);
    PlayerShotNode shot;
    Aim(&shot, 100000);
    for (int32_t slot : {kLauncher0, kLauncher1, kTurret0, kTurret1, kArmor0, kSpreader0}) {
        ps->stageFrame += 1;
        Hit(boss->GetPart(slot), &shot);
        EXPECT_EQ(boss->GetPart(slot)->GetState(), Boss11Part::kBroken) << slot;
        EXPECT_FALSE(BossPartProbe(*boss->GetPart(slot)).IsHitEnabled()) << slot;
    }
    EXPECT_EQ(BossPartProbe(*core).GetCircleCount(), 15);
    EXPECT_EQ(BossPartProbe(*core).GetNode()->SubCircleCount(), 14);
    EXPECT_EQ(BossPartProbe(*core).GetCirclePos(8),
              BossPartProbe(*boss->GetPart(kLauncher0)).GetCirclePos(0));
    EXPECT_FLOAT_EQ(BossPartProbe(*core).GetCircleRadius(8), 30.0f);
    EXPECT_FLOAT_EQ(BossPartProbe(*core).GetCircleRadius(14), 17.0f);
    // A phase break and the fight's return: the broken stay out, the rest come back.
    boss->DisableHit();
    EXPECT_FALSE(BossPartProbe(*boss->GetPart(kSpreader1)).IsHitEnabled());
    boss->EnableHit();
    EXPECT_TRUE(BossPartProbe(*core).IsHitEnabled());
    EXPECT_TRUE(BossPartProbe(*boss->GetPart(kSpreader1)).IsHitEnabled());
    for (int32_t slot : {kLauncher0, kLauncher1, kTurret0, kTurret1, kArmor0, kSpreader0})
        EXPECT_FALSE(BossPartProbe(*boss->GetPart(slot)).IsHitEnabled()) << slot;
    // The second armor has no circle and never breaks: forced, it only stores the state.
    auto* armor = boss->GetPart(kArmor1);
    EXPECT_EQ(BossPartProbe(*armor).GetCircleCount(), 0);
    armor->SetState(Boss11Part::kBreaking);
    Main(boss);
    EXPECT_EQ(armor->GetState(), Boss11Part::kBreaking);
    // A broken launcher or turret restarts the part loop and tilts the body.
    EXPECT_EQ(Count("stop 98"), 4);
    EXPECT_EQ(Count("se 98"), 4);
    EXPECT_EQ(Count("se 96"), 6);
}

TEST_F(Boss11PartsTest, TheMarkTicksThirtyTimesAndStopsWhenItsPlayerLeavesTheView) {
    Player* p = Join(0);
    Attacker attacker(p);
    HitCircle marker;
    marker.Setup(9, at, 4.0f, &attacker, 0, 1);
    *GameProbe(*game).GetSidePoint(0) = SVec4(0.0f, 200.0f, 0.0f, 1.0f);
    Boss11* boss = Fight();
    // On the core: thirty ticks of 75 into the mid-boss, one every 60 frames.
    auto* core = boss->GetPart(kCore);
    const int32_t hp = boss->GetHp();
    core->DispatchEvent(BossPart::kEventMark, EventArg(&marker));
    ASSERT_TRUE(BossPartProbe(*core).IsMarked());
    EXPECT_EQ(BossPartProbe(*core).GetMarkSide(), 0);
    // Its glow: the green at once, half of it fifteen frames after a tick.
    core->DispatchEvent(SProc::EVENT_DRAW, 0);
    ASSERT_EQ(Flashes(core), 9);
    auto* glow = dynamic_cast<PartFlash*>(static_cast<SProc*>(core->GetLayerList(1)->GetHead()));
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(NodeTintProcProbe(*glow).GetColour().y, 0.75f);
    Main(core, 59);
    EXPECT_EQ(boss->GetHp(), hp);
    Main(core);
    EXPECT_EQ(boss->GetHp(), hp - 75);
    Main(core, 1800 - 60);
    EXPECT_EQ(boss->GetHp(), hp - 30 * 75);
    EXPECT_TRUE(BossPartProbe(*core).IsMarked());
    Main(core, 200);
    EXPECT_FALSE(BossPartProbe(*core).IsMarked());
    EXPECT_EQ(boss->GetHp(), hp - 30 * 75);

    // On a spreader (400 hit points): the sixth tick breaks it and pays the marking side
    // its score unscaled, with no items.
    p->GetStatus()->multiplier = 3;
    auto* spreader = boss->GetPart(kSpreader0);
    spreader->DispatchEvent(BossPart::kEventMark, EventArg(&marker));
    Main(spreader, 6 * 60);
    EXPECT_EQ(spreader->GetState(), Boss11Part::kBroken);
    EXPECT_FALSE(BossPartProbe(*spreader).IsMarked());
    EXPECT_EQ(Score(), 70000u);
    EXPECT_TRUE(ItemKinds().empty());

    // Leaving the view stops it at once, and it does not come back.
    auto* turret = boss->GetPart(kTurret0);
    turret->DispatchEvent(BossPart::kEventMark, EventArg(&marker));
    Main(turret, 30);
    GameProbe(*game).GetSidePoint(0)->x = 400.0f;
    Main(turret);
    EXPECT_FALSE(BossPartProbe(*turret).IsMarked());
    EXPECT_EQ(BossPartProbe(*turret).GetMarkSide(), -1);
    GameProbe(*game).GetSidePoint(0)->x = 0.0f;
    Main(turret, 120);
    EXPECT_EQ(BossPartProbe(*turret).GetHp(), 600);
    // A broken part takes no mark.
    spreader->DispatchEvent(BossPart::kEventMark, EventArg(&marker));
    EXPECT_FALSE(BossPartProbe(*spreader).IsMarked());
}

TEST_F(Boss11PartsTest, GreenFlashesComeFromTheSeventhCharactersSpecialAttack) {
    Player* p = Join(0);
    Attacker attacker(p);
    Boss11* boss = Fight();
    HitCircle bomb;
    bomb.Setup(2, at, 4.0f, &attacker, 10, 1);
    p->GetStatus()->character = 6;
    EXPECT_TRUE(BossPart::IsGreenHit(&bomb));
    auto* launcher = boss->GetPart(kLauncher0);
    Hit(launcher, &bomb);
    auto* flash =
        dynamic_cast<PartFlash*>(static_cast<SProc*>(launcher->GetLayerList(1)->GetHead()));
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(NodeTintProcProbe(*flash).GetColour().x, 0.125f);
    EXPECT_FLOAT_EQ(NodeTintProcProbe(*flash).GetColour().y, 0.75f);
    p->GetStatus()->character = 8;
    EXPECT_FALSE(BossPart::IsGreenHit(&bomb));
    HitCircle familiar;
    familiar.Setup(9, at, 4.0f, &attacker, 10, 1);
    p->GetStatus()->character = 6;
    EXPECT_FALSE(BossPart::IsGreenHit(&familiar)) << "only a special attack";
}

// A drawable that notes the texture factor it is drawn with.
class FactorProbe : public SGpObj {
public:
    void Draw() override { seen.push_back(*GpGetTextureFactor()); }
    std::vector<SVec4> seen;
};

TEST_F(BossFixture, APartFlashTintsItsNodeForTwoPlayFramesAndNestsInsideNewerOnes) {
    plat::RecordingDevice dev;
    GpResetDeviceCache();
    GpSetDevice(&dev);
    SGpFrame node;
    FactorProbe probe;
    node.Attach(&probe);
    auto drawn = [&] {
        probe.seen.clear();
        node.Draw();
        return probe.seen.back();
    };
    const SVec4 none = drawn();
    ps->stageFrame = 40;
    const SVec4 green(0.125f, 0.75f, 0.125f, 1.0f), black(0, 0, 0, 1);
    auto* older = new PartFlash(&node, &node, &green);
    ASSERT_EQ(holder->CreateChild(0, older, 0), 0);
    holder->PostFrameChildren();
    EXPECT_FLOAT_EQ(drawn().y, 0.75f);
    ps->stageFrame = 41;
    auto* newer = new PartFlash(&node, &node, nullptr);
    ASSERT_EQ(holder->CreateChild(0, newer, 0), 0);
    holder->PostFrameChildren();
    EXPECT_FLOAT_EQ(NodeTintProcProbe(*newer).GetColour().x, PartFlash::kGrey);
    // The newer pair wraps the older: the node shows the older colour.
    ASSERT_EQ(node.GetAttachedCount(), 5);
    EXPECT_EQ(node.GetAttached(0), NodeTintProcProbe(*newer).GetPush());
    EXPECT_EQ(node.GetAttached(4), NodeTintProcProbe(*newer).GetPop());
    EXPECT_FLOAT_EQ(drawn().x, 0.125f);
    holder->SendToChildren(SProc::EVENT_DRAW, 0);
    EXPECT_EQ(older->GetState(), SProc::STATE_RUNNING) << "frame 41 = made + 1";
    ps->stageFrame = 42;
    holder->SendToChildren(SProc::EVENT_DRAW, 0);
    EXPECT_EQ(older->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(newer->GetState(), SProc::STATE_RUNNING);
    // Each took only its own packets off.
    ASSERT_EQ(node.GetAttachedCount(), 3);
    EXPECT_EQ(node.GetAttached(0), NodeTintProcProbe(*newer).GetPush());
    EXPECT_FLOAT_EQ(drawn().z, PartFlash::kGrey);
    ps->stageFrame = 43;
    holder->SendToChildren(SProc::EVENT_DRAW, 0);
    EXPECT_EQ(node.GetAttachedCount(), 1);
    EXPECT_EQ(drawn().x, none.x);
    // Black is a colour: no tint at all, not grey.
    auto* dark = new PartFlash(&node, &node, &black);
    ASSERT_EQ(holder->CreateChild(0, dark, 0), 0);
    EXPECT_EQ(drawn().x, 0.0f);
    dark->Kill(0);
    EXPECT_EQ(node.GetAttachedCount(), 1);
    GpSetDevice(nullptr);
}

} // namespace
