/*
 * Lets a test drive one boss by hand and read its effects as text. BeforeStart points the HUD,
 * barrier and sound hooks at lambdas that append to Calls(), while TestBoss logs its own callbacks
 * in hooks. A test joins the players it needs, then calls MakeBoss, which runs one frame and
 * empties Calls(), and from there steps the boss with Main. Calls() and ShownPanel() are
 * process-wide, so BeforeStart resets them. The pattern loaders point globals at fixture members,
 * and TearDown clears those globals again.
 */
#pragma once
// A test boss on the running Game with every subsystem installed: a boss of the base class
// that records its hooks, under a holder that does not step it (the test sends its
// events), test players on demand, and the HUD, barrier and sound calls recorded.
#include "Game/Boss/BossBase.h"
#include "Game/Core/BossLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Stage/GroupNodes.h"
#include "Game/Stage/Item.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/StageBossRsc.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "tests/Game/Link/ResidentsFixture.h"
#include "tools/datakit/lib/ZrWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bosstest {

// Every call the boss made outside itself, as text ("se 92", "timer 1200", ...).
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// The PanelState both sides read.
inline int32_t& ShownPanel() {
    static int32_t state = kPanelNone;
    return state;
}
// Whole strings are compared, so "se 9" does not count "se 92".
inline int32_t Count(const std::string& call) {
    int32_t n = 0;
    for (const std::string& c : Calls())
        n += c == call;
    return n;
}

// A process that attacks for a player, as a familiar or a special attack does.
class Attacker : public SProc, public PlayerAttacker {
public:
    explicit Attacker(Player* p) : m_player(p) {}
    Player* GetAttackingPlayer() const override { return m_player; }

private:
    // Not owned: the player must outlive the attacker.
    Player* m_player;
};

// The items on the field by kind.
inline std::map<int32_t, int32_t> ItemKinds() {
    // Kinds without an item have no entry, so an empty field compares equal to an empty map.
    std::map<int32_t, int32_t> kinds;
    ForEachOwned<Item>(ItemMan::kGroup, GetItemMan(), [&](Item& i) { ++kinds[i.kind]; });
    return kinds;
}

class TestBoss : public BossBase {
public:
    explicit TestBoss(int32_t kind) : m_startKind(kind) {}
    std::vector<std::string> hooks;
    SVec4 position{10.0f, -100.0f, 0.0f, 1.0f};

    // The kind passed to the constructor is applied here, at the end of the boss's initialisation.
    void OnInitEnd(int32_t) override { SetKind(m_startKind); }
    SVec4* GetPosition() override { return &position; }
    // Most hooks just record and leave out the base class's handling. The two talk hooks also call
    // the base, because the tests need its talk logic to run.
    void OnEnterEntrance(int32_t) override { hooks.push_back("entrance"); }
    void OnEnterOpeningTalk(int32_t a) override {
        // Recorded before the base runs, so a hook raised by the base is listed after this one.
        hooks.push_back("openingTalk");
        BossBase::OnEnterOpeningTalk(a);
    }
    void OnEnterFight(int32_t a) override { hooks.push_back("fight " + std::to_string(a)); }
    void OnEnterBreak(int32_t) override { hooks.push_back("break"); }
    void OnEnterClosingTalk(int32_t a) override {
        hooks.push_back("closingTalk");
        BossBase::OnEnterClosingTalk(a);
    }
    void OnEnterDestruction(int32_t) override { hooks.push_back("destruction"); }
    void OnEnterExit(int32_t) override { hooks.push_back("exit"); }
    void OnTimeUp(int32_t) override { hooks.push_back("timeUp"); }
    void OnEscape(int32_t) override { hooks.push_back("escape"); }
    void GoFight() override { hooks.push_back("GoFight"); }
    void DisableHit() override { hooks.push_back("disableHit"); }
    void OnShotsCleared() override { hooks.push_back("shotsCleared"); }

private:
    int32_t m_startKind;
};

class BossFixture : public linktest::ResidentsFixture {
protected:
    void BeforeStart() override {
        UseTestPlayers();
        Calls().clear();
        ShownPanel() = kPanelNone;
        HudCalls& hud = Seams<HudCalls>();
        // The slot number is ignored: both sides report the same panel.
        hud.slotState = [](int32_t) { return ShownPanel(); };
        hud.setBossTimer = [](int32_t f) { Calls().push_back("timer " + std::to_string(f)); };
        hud.setBossTimerMode = [](int32_t m) { Calls().push_back("mode " + std::to_string(m)); };
        hud.endBossDisplay = [] { Calls().push_back("end"); };
        hud.clearBossDisplay = [] { Calls().push_back("clear"); };
        // std::to_string takes the uint8_t as an int, so the flag is logged as "1" and not as a
        // character.
        hud.spawnPopup = [](int32_t side, const SVec4*, int32_t level, uint8_t large) {
            Calls().push_back("popup " + std::to_string(side) + " " + std::to_string(level) + " " +
                              std::to_string(large));
        };
        Links<BossLinks>().setBarrierState = [](BossBarrier*, int32_t s) {
            Calls().push_back("barrier " + std::to_string(s));
        };
        Seams<SoundCalls>().playSe = [](int32_t v, int32_t, int32_t) {
            Calls().push_back("se " + std::to_string(v));
        };
        Seams<SoundCalls>().stopSe = [](int32_t v, int32_t) {
            Calls().push_back("stop " + std::to_string(v));
        };
    }
    void SetUp() override {
        // The base goes first, because the lines below use the running game.
        linktest::ResidentsFixture::SetUp();
        holder = new SProc;
        ASSERT_EQ(game->CreateChild(GAME_LAYER_UNUSED, holder, 0), 0);
        ps = game->GetPlayState();
        ps->playMode = kPlayModeNormal;
        ps->stageCode = 11;
        // Difficulty 2 keeps the phases at their listed hit points, which the tests rely on for
        // figures such as 2300 and 1700.
        game->GetSettings()->difficulty = 2;
    }
    void TearDown() override {
        // Both globals may point at members of this fixture, so they are cleared before those
        // members are destroyed.
        ZakBossReverse = nullptr;
        ZakBoss11 = nullptr;
        linktest::ResidentsFixture::TearDown();
    }

    // A negative factory means the side number is used as the factory index. Join(0, 12) puts
    // another character on side 0.
    Player* Join(int32_t side, int32_t factory = -1) {
        game->CreatePlayer(side, factory < 0 ? side : factory, 0, 0);
        Player* p = game->GetPlayer(side);
        // Put straight into play, so a test need not run the game until the player gets there.
        p->GetStatus()->state = PlayerStatus::kInPlay;
        p->GetStatus()->multiplier = 1;
        return p;
    }
    TestBoss* MakeBoss(int32_t kind, int32_t id = 0) {
        auto* boss = new TestBoss(kind);
        EXPECT_EQ(holder->AddChildLayer0(boss, id), 0);
        Frame(); // running from here on
        // Drops what the start-up frame logged. The boss's hooks are not cleared and still hold
        // "disableHit" from its initialisation.
        Calls().clear();
        return boss;
    }
    // Sends just MAIN, directly to the boss. A test that needs BEGIN or END dispatches it itself.
    void Main(TestBoss* boss, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            boss->DispatchEvent(SProc::EVENT_MAIN, 0);
    }
    // The counter-fire data: five patterns, one per volley level, and three burst patterns.
    ZakoRsc* CounterData() {
        ZrFile f;
        for (int32_t i = 0; i < 5; ++i) {
            ZrTama t;
            // The shot count, 1 to 5, tells the patterns apart.
            t.count = i + 1;
            t.speedMin = t.speedMax = 200;
            f.tama.push_back(t);
        }
        image = WriteZr(f);
        EXPECT_TRUE(patterns.Load(image.data(), image.size()));
        ZakBossReverse = &patterns;
        return &patterns;
    }

    // The mid-boss's enemy file: twenty distinct volleys of one to four shots.
    void LoadMidBossShots() {
        ZrFile f;
        for (int32_t i = 0; i < 20; ++i) {
            ZrTama t;
            // The counts cycle 1, 2, 3, 4: volley 5 has 1 + 5 % 4 = 2 shots.
            t.count = 1 + i % 4;
            t.speedMin = t.speedMax = 300;
            f.tama.push_back(t);
        }
        midBossImage = WriteZr(f);
        ASSERT_TRUE(midBossShots.Load(midBossImage.data(), midBossImage.size()));
        ZakBoss11 = &midBossShots;
    }

    SProc* holder = nullptr;
    PlayState* ps = nullptr;
    // Declared before patterns, so the bytes are destroyed after the resource that was loaded from
    // them. The mid-boss pair follows the same order.
    std::vector<uint8_t> image;
    ZakoRsc patterns;
    std::vector<uint8_t> midBossImage;
    ZakoRsc midBossShots;
};

} // namespace bosstest
