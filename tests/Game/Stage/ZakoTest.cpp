// The small enemy's life on a running Game: its fire list, hit points, damage, the credit
// of a kill, its explosions, removal on command and leaving the field.
#include "Game/Core/Characters.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/ZakoTypes.h"
#include "tests/Game/Stage/EShotGenProbe.h"
#include "tests/Game/Stage/ZakoFixture.h"
#include "tests/Game/Stage/ZakoProbe.h"

#include <vector>

namespace zakotest {
namespace {

using stagetest::Plays;

// The tests share the fixture's running game, and what one case does stays for the next: sound
// counts add up over a whole test, and scene, difficulty and progress keep their last value. Loops
// over cases therefore either set everything they depend on or count what went before.
class ZakoLife : public ZakoScene {
protected:
    // The MAINs (counted from 1) in which the enemy made an emitter, over n frames.
    std::vector<uint32_t> FiringMains(Zako* z, int32_t frames) {
        std::vector<uint32_t> out;
        SList* emitters = z->GetLayerList(0);
        int32_t before = emitters->GetCount();
        for (int32_t i = 0; i < frames; ++i) {
            Frame();
            // A firing is seen as a rise in the child count, so an emitter that died in the frame
            // another was made would hide it. The baseline is renewed each frame, because a death
            // must lower it for the next rise to show. The counter read after the frame is one
            // above the number recorded.
            if (emitters->GetCount() > before) out.push_back(z->GetFrameCount() - 1);
            before = emitters->GetCount();
        }
        return out;
    }
    // A running enemy of 10000 points and 5 hit points, with side 0's record, the popups and
    // the items cleared.
    Zako* Victim(int32_t sizeClass) {
        // Clears the record, popups and items left by an earlier case, then runs a frame before
        // the spawn. The second frame, after the spawn, gets the enemy running before the caller
        // touches it, and its 5 hit points are few enough for the 50-strong hits used below to
        // kill in one contact.
        game->ResetPlayRecord(0);
        game->GetPlayRecord(0)->score = 0;
        Popups().clear();
        GetItemMan()->KillAll();
        Frame();
        Zako* z = Spawn(Def({.score = 10000, .hp = 5, .sizeClass = sizeClass}), 0, -100);
        Frame();
        return z;
    }
    int32_t LiveItems() {
        // Items in use are the pool's capacity less its free places, so the result is 0 when
        // nothing was dropped.
        return GetItemMan()->ItemPool().Capacity() - GetItemMan()->ItemPool().FreeCount();
    }
};

TEST_F(ZakoLife, TheFireListWaitsFiresAndRepeats) {
    // A long pattern keeps every emitter alive, so each new child is one firing.
    const ZakoDef* def = Def({}, {0, 0, 0, 0}, {{{10, 0, 100000, 0}}, 120});
    Zako* z = Spawn(def);
    // The first firing comes after the wait of 10, in MAIN 11. The terminator of 120 then adds its
    // own wait before the list starts again, giving a period of 120 + 11 = 131: 11, 142, 273. The
    // next would be 404, beyond the 300 frames run.
    const std::vector<uint32_t> mains = FiringMains(z, 300);
    EXPECT_EQ(mains, (std::vector<uint32_t>{11, 142, 273}));
    for (EShotGen* e : Emitters(z, 0))
        EXPECT_EQ(EShotGenProbe(*e).GetFixedSpeed(), 0) << "the shot speed follows the difficulty";

    // A list of only a repeating terminator fires nothing and only alternates.
    Zako* idle = Spawn(Def({}, {0, 0, 0, 0}, {{}, 5}));
    // State 1 counts as a restart only once state 2 has been seen, so the two updates in the loop
    // must keep their order; otherwise the state 1 at the start would pass as a repeat.
    bool waited = false, restarted = false;
    for (int32_t i = 0; i < 20; ++i) {
        Frame();
        waited |= ZakoProbe(*idle).GetFireState() == 2;
        restarted |= waited && ZakoProbe(*idle).GetFireState() == 1;
    }
    EXPECT_TRUE(waited && restarted);
    EXPECT_EQ(LayerCount(idle, 0), 0);
}

TEST_F(ZakoLife, AMuzzleTheTypeLacksBecomesTheFirstForGood) {
    // Muzzle 7 is out of range for a type with 5 muzzles, whose indexes run from 0 to 4; the
    // assertion guards that premise. The check reads the definition and not the enemy, so it shows
    // that the correction is written back to the list that other enemies of the same definition
    // would use.
    const ZakoDef* def = Def({.type = 3}, {0, 0, 0, 0}, {{{0, 7, 1, 0}}, -1});
    ASSERT_EQ(GetZakoType(3)->muzzleCount, 5);
    Spawn(def);
    Frame(4);
    EXPECT_EQ(def->Fire()->Muzzle(), 0);
}

TEST_F(ZakoLife, HitPointsScaleWithTheDifficultyInStagePlay) {
    struct Case {
        int32_t hp, difficulty, progress, want;
    };
    // With progress 2, difficulty 4 turns 100 into 130 and difficulty 0 turns it into 70. One hit
    // point at difficulty 0 would come to 0.7 but stays 1, so an enemy does not start with none.
    // Progress 1 leaves 100 as it is. The value is read straight after the spawn, with no frame in
    // between.
    for (const Case& c :
         {Case{1, 0, 2, 1}, Case{100, 4, 2, 130}, Case{100, 0, 2, 70}, Case{100, 4, 1, 100}}) {
        game->SetSceneId(kRequestStage);
        game->GetSettings()->difficulty = c.difficulty;
        game->GetPlayState()->progress = c.progress;
        EXPECT_EQ(Spawn(Def({.hp = c.hp}))->GetHp(), c.want) << c.hp << " " << c.difficulty;
    }
    // The last case left difficulty 4, and progress goes back to 2, so a scaled enemy would read
    // 130 here. Only the scene id can account for the 100.
    game->SetSceneId(0);
    game->GetPlayState()->progress = 2;
    EXPECT_EQ(Spawn(Def({.hp = 100}))->GetHp(), 100) << "outside stage play";
}

TEST_F(ZakoLife, DamageCountsOncePerNodeAndFrameAndTwoPlayersHitSofter) {
    Player* p1 = Join(0, 0, 200);
    Join(1, 50, 200);
    // Difficulty 2 leaves the 100 hit points unscaled even in the stage scene, so the drops below
    // come from damage alone.
    game->GetSettings()->difficulty = 2;
    game->SetSceneId(kRequestStage);
    Zako* z = Spawn(Def({.hp = 100}));
    Frame();
    // The third argument of Touch is the frame of the contact. A node's power of 10 becomes 7.5
    // with two players and is cut to 7, so frame 5 takes 100 to 93 once, and the same node may
    // hurt again in frame 6, taking 93 to 86.
    PlayerShotNode* shot = Shot(p1, 10);
    Touch(z, shot, 5);
    EXPECT_EQ(z->GetHp(), 93) << "trunc (10 x 0.75)";
    Touch(z, shot, 5);
    EXPECT_EQ(z->GetHp(), 93) << "the same node in the same frame";
    EXPECT_EQ(Plays(kSeEnemyHit), 2) << "the hit sounds all the same";
    Touch(z, shot, 6);
    EXPECT_EQ(z->GetHp(), 86);
    Touch(z, Shot(p1, 0), 6);
    EXPECT_EQ(z->GetHp(), 86);
    EXPECT_EQ(Plays(kSeEnemyHit), 4) << "a powerless node still sounds";
}

TEST_F(ZakoLife, AKillCreditsTheShootersSideByTheShotType) {
    Player* p = Join(0, 0, 200);
    // The record gets a tenth of the enemy's points: 10000 pays 1000. A shot that counts as a
    // normal kill multiplies this by 3, giving 3000, and its popup carries the same 3 as its
    // level. The time stop shot pays the plain 1000 and adds no kill, item or popup.
    p->GetStatus()->multiplier = 3;
    GetItemMan()->SetEnabled(true);
    struct Case {
        int32_t shotType;
        bool items;
        int32_t kills, popups;
        uint32_t score;
    };
    const Case cases[] = {
        {PlayerShotNode::kTypeTimeStop, false, 0, 0, 1000},
        {0, true, 1, 1, 3000},
        {PlayerShotNode::kTypeSelfReport, true, 1, 1, 3000},
    };
    for (const Case& c : cases) {
        Zako* z = Victim(2);
        Touch(z, Shot(p, 50, c.shotType), 9);
        EXPECT_EQ(LiveItems() > 0, c.items) << c.shotType;
        EXPECT_EQ(game->GetPlayRecord(0)->kills, c.kills) << c.shotType;
        EXPECT_EQ(game->GetPlayRecord(0)->score, c.score) << c.shotType;
        ASSERT_EQ(static_cast<int32_t>(Popups().size()), c.popups) << c.shotType;
        if (c.popups) {
            EXPECT_EQ(Popups()[0].level, 3);
        }
        EXPECT_EQ(z->GetState(), SProc::STATE_KILLED);
        EXPECT_TRUE(ZakoProbe(*z).GetBody()->IsDisabled());
        // The sound count is not cleared between cases, so it must read 1, 2 and 3. The index
        // comes from the address of c within the array, which works only while c is a reference; a
        // copy would break the subtraction.
        EXPECT_EQ(Plays(kSeExplosionSmall), 1 + int32_t(&c - cases));
    }
}

// A familiar of a player, as the collision pass sees its owner.
class Familiar : public SProc, public PlayerAttacker {
public:
    explicit Familiar(Player* player) : m_player(player) {}
    // The familiar is not itself a Player, so this is how a hit by its circle can be traced to the
    // side that gets the credit.
    Player* GetAttackingPlayer() const override { return m_player; }

private:
    // Borrowed, not owned: the player belongs to the game and must outlive the familiar, which the
    // test keeps on its stack.
    Player* m_player;
};

TEST_F(ZakoLife, SpecialAttacksPayPlainScoreAndFamiliarsPayLikeShots) {
    Player* p = Join(0, 0, 200);
    p->GetStatus()->multiplier = 2;
    GetItemMan()->SetEnabled(true);
    Familiar familiar(p);
    struct Case {
        int32_t group;
        SProc* owner;
        bool items;
        uint32_t score;
        size_t popups;
    };
    // With a multiplier of 2, group 9 owned by the familiar pays 2 x 1000 with items and a popup,
    // as a shot would. Group 2 owned by the player pays the bare 1000 without them, and group 5
    // pays nothing.
    for (const Case& c :
         {Case{2, p, false, 1000, 0}, Case{9, &familiar, true, 2000, 1}, Case{5, p, false, 0, 0}}) {
        Zako* z = Victim(3);
        HitCircle attack;
        const float at[3] = {0, 0, 0};
        attack.Setup(c.group, at, 4.0f, c.owner, 50, 1);
        Touch(z, &attack, 3);
        EXPECT_EQ(LiveItems() > 0, c.items) << c.group;
        EXPECT_EQ(game->GetPlayRecord(0)->score, c.score) << c.group;
        // Here a kill is counted wherever a score is paid, even for the plain 1000 of group 2.
        // That differs from the time stop shot, which pays the same score but leaves the kill
        // count at 0.
        EXPECT_EQ(game->GetPlayRecord(0)->kills, c.score ? 1 : 0) << c.group;
        EXPECT_EQ(Popups().size(), c.popups) << c.group;
    }
}

TEST_F(ZakoLife, WallsIgnoreContactsAndTheLightStoneOnlyFlashes) {
    Player* p = Join(0, 0, 200);
    Zako* wall = Spawn(Def({.type = kZakoTypeWall3, .hp = 5}));
    Zako* stone = Spawn(Def({.type = kZakoTypeStone, .hp = 5}));
    Frame();
    Touch(wall, Shot(p, 50), 1);
    Touch(stone, Shot(p, 50), 1);
    EXPECT_EQ(wall->GetState(), SProc::STATE_RUNNING);
    EXPECT_EQ(stone->GetState(), SProc::STATE_RUNNING);
    // The definition asks for 5 hit points, but the stone runs with 65536 and still has them all
    // after a hit of 50. Neither contact makes the hit sound, and the stone's body is marked as no
    // target.
    EXPECT_EQ(stone->GetHp(), 65536);
    EXPECT_EQ(Plays(kSeEnemyHit), 0);
    EXPECT_EQ(ZakoProbe(*stone).GetBody()->GetUserWord(0), HitCircle::kNotATarget);
}

TEST_F(ZakoLife, RemovalOnCommandExplodesWithoutCredit) {
    // A player is present so that there is a side which could have been credited; the score of 0
    // below would prove little without one.
    Join(0, 0, 200);
    Zako* big = Spawn(Def({.type = 7, .score = 500}));
    Zako* quiet = Spawn(Def({.type = 7, .score = 500}));
    Frame();
    big->DispatchEvent(Zako::kEventDismiss, 0);
    quiet->DispatchEvent(Zako::kEventDismiss, 1);
    // This second command reaches an enemy that is already killed, and must not explode it again.
    big->DispatchEvent(Zako::kEventDismiss, 0);
    EXPECT_EQ(Plays(kSeExplosionLarge), 1) << "once, and only for arg 0";
    EXPECT_EQ(Plays(kSeExplosionMedium) + Plays(kSeExplosionSmall), 0);
    EXPECT_EQ(game->GetPlayRecord(0)->score, 0u);
    EXPECT_EQ(big->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(quiet->GetState(), SProc::STATE_KILLED);

    // The carrier of type 9 goes with all three sounds.
    Zako* carrier = Spawn(Def({.type = 9}));
    Frame();
    carrier->DispatchEvent(Zako::kEventDismiss, 0);
    EXPECT_EQ(Plays(kSeExplosionSmall), 1);
    EXPECT_EQ(Plays(kSeExplosionMedium), 1);
    // Two, because the large explosion of the first enemy is still in the count.
    EXPECT_EQ(Plays(kSeExplosionLarge), 2);
}

TEST_F(ZakoLife, AnEnemyLeavesOnlyAfterItEnteredTheField) {
    // Type 0 is 34.5 pixels high: it is gone once its top is 4 pixels below the field.
    Zako* down = Spawn(Def({}, {0, 0, -16384, 256}), 0, 300);
    Zako* outside = Spawn(Def({}, {0, 0, 16384, 256}), 0, -400);
    // Waits for the enemy to leave its created state, at most 100 frames, since the loop below
    // runs only while it is running.
    for (int32_t i = 0; i < 100 && down->GetState() == SProc::STATE_CREATED; ++i)
        Frame();
    int32_t lastY = 0;
    while (down->GetState() == SProc::STATE_RUNNING) {
        // Positions are kept in 1/256 pixel, hence the shift. The value is read before the frame,
        // so the last one kept is the position before the MAIN that killed it. The field ends at
        // 320, and 320 + 4 + 34.5 = 358.5, so 358 is still inside the margin and 359 is the first
        // whole pixel beyond it.
        lastY = ZakoProbe(*down).GetMove().y >> 8;
        Frame();
        // Stops the loop if the enemy is not removed; it would otherwise run on for as long as the
        // enemy lived.
        ASSERT_LT(lastY, 400);
    }
    EXPECT_EQ(lastY, 358) << "killed in the MAIN that took it to 359";
    Frame(200);
    EXPECT_EQ(outside->GetState(), SProc::STATE_RUNNING);
    EXPECT_FALSE(ZakoProbe(*outside).HasEntered());
}

// Revenge bullets: the size class's file, its emitters with their offsets and speed
// scales in the Game's layer 4, only in the revenge modes and only for a death by damage.
TEST_F(ZakoLife, RevengeBulletsFollowTheSizeClassAndThePlayMode) {
    // Three patterns, because the emitters of the smallest class also use the third. Each size
    // class gets its own linked file in its own slot, so a pattern can be traced to the class it
    // came from.
    ZrFile revenge;
    revenge.tama = {ZrTama{}, ZrTama{}, ZrTama{}};
    ZakoRsc* files[4];
    for (int32_t c = 0; c < 4; ++c) {
        files[c] = &Link(revenge);
        ModeResourceSlot(kModeExtreamA + c, 0) = files[c];
    }
    ApplyGameMode(*game, 0);
    Player* p = Join(0, 0, 200);
    struct Case {
        int32_t mode, sizeClass, emitters;
        float scale;
    };
    // Modes 3, 4 and 5 scale the speed by 1.6, 3.2 and 4.8, that is 1.6 x (mode - 2). The number
    // of emitters depends on the size class alone: 13, 5, 3 and 1. Modes 1 and 6 lie on either
    // side of the revenge modes and give none.
    for (const Case& c : {Case{3, 0, 13, 1.6f}, Case{4, 1, 5, 3.2f}, Case{5, 2, 3, 4.8f},
                          Case{3, 3, 1, 1.6f}, Case{1, 0, 0, 0}, Case{6, 2, 0, 0}}) {
        // Removes the emitters of the case before and runs frames so that they are gone from the
        // layer; they would otherwise be counted again.
        game->KillLayer(GAME_LAYER_ESHOT, 0);
        Frame(3);
        game->GetPlayState()->playMode = c.mode;
        Zako* z = Spawn(Def({.hp = 1, .sizeClass = c.sizeClass}), 30, -60);
        Frame();
        Touch(z, Shot(p, 5), 2);
        const std::vector<EShotGen*> e = Emitters(game, GAME_LAYER_ESHOT);
        ASSERT_EQ(static_cast<int32_t>(e.size()), c.emitters) << c.mode << " " << c.sizeClass;
        for (EShotGen* g : e) {
            EXPECT_FLOAT_EQ(EShotGenProbe(*g).GetSpeedScale(), c.scale);
            // The enemy is dying when these emitters are made, so a pointer into it would not
            // last. Each one aims its source at its own copy, which holds the place of death, (30,
            // -60).
            EXPECT_EQ(EShotGenProbe(*g).GetSource(), &EShotGenProbe(*g).GetSourceCopy().x)
                << "its own copy, not the enemy's";
            EXPECT_EQ(EShotGenProbe(*g).GetSourceCopy().x, 30.0f);
            EXPECT_EQ(EShotGenProbe(*g).GetSourceCopy().y, -60.0f);
            EXPECT_EQ(EShotGenProbe(*g).GetPattern()->Kind(), 0);
        }
        if (c.sizeClass == 0 && c.emitters) {
            // Offsets 1, 3, 5 and 7 climb by 4551 from 49152, and 2, 4, 6 and 8 climb by the same
            // step from 2730. The last four lie close around 0, and the first of them, emitter 9,
            // takes the third pattern. Order matters, as the emitters are compared in list order.
            const int32_t want[13] = {0,     49152, 2730, 53703, 7281, 58254, 11832,
                                      62805, 16383, -546, -273,  273,  546};
            for (int32_t i = 0; i < 13; ++i)
                EXPECT_EQ(EShotGenProbe(*e[size_t(i)]).GetAngleOffset(), want[i]) << i;
            EXPECT_EQ(EShotGenProbe(*e[9]).GetPattern(), files[0]->Tama(2));
        }
    }
    game->KillLayer(GAME_LAYER_ESHOT, 0);
    Frame(3);
    game->GetPlayState()->playMode = 3;
    Zako* z = Spawn(Def({.hp = 1}));
    Frame();
    z->DispatchEvent(Zako::kEventDismiss, 0);
    EXPECT_TRUE(Emitters(game, GAME_LAYER_ESHOT).empty()) << "no revenge on removal";
    // Empties the slots filled above and applies the mode again, so that none keeps pointing at a
    // file linked for this test.
    for (int32_t c = 0; c < 4; ++c)
        ModeResourceSlot(kModeExtreamA + c, 0) = nullptr;
    ApplyGameMode(*game, 0);
}

TEST_F(ZakoLife, ABurnTicksAndTintsOnlyWhileItsCharacterPlays) {
    // The players of two factory indexes (-1 none).
    auto seat = [this](int32_t side0, int32_t side1) {
        const int32_t factories[2] = {side0, side1};
        for (int32_t side = 0; side < 2; ++side) {
            // Both sides are emptied first, so no player of an earlier case can let the burn act
            // in this one.
            game->KillPlayer(side);
            if (factories[side] >= 0)
                game->CreatePlayer(side, factories[side], factories[side],
                                   CharacterOf(factories[side]));
        }
        Frame();
    };
    // Only factory index 12 on side 0 or 13 on side 1 lets a burn act.
    struct Sides {
        int32_t side0, side1;
        bool acts;
    };
    for (const Sides& c :
         {Sides{12, -1, true}, Sides{-1, 13, true}, Sides{0, 1, false}, Sides{10, 15, false}}) {
        seat(c.side0, c.side1);
        Zako* z = Spawn(Def({.hp = 200}), 0, -100);
        Frame();
        // A standard burn lasts 1800 frames and takes 50 hit points every 60. When it can act, 60
        // frames leave 200 - 50 = 150 and 1740 frames to go; when it cannot, its time stands still
        // as well.
        z->StartBurn();
        Frame(60);
        EXPECT_EQ(z->GetHp(), c.acts ? 150 : 200) << c.side0 << " " << c.side1;
        EXPECT_EQ(ZakoProbe(*z).GetBurnFrames(), c.acts ? 1740 : 1800)
            << "it waits while it cannot act";
        z->Kill(0);
    }

    seat(12, -1);
    Zako* z = Spawn(Def({.hp = 200}), 0, -100);
    Frame();
    z->StartBurn();
    SVec4 tint;
    // There is no tint until the first tick; it starts at full strength with the tick and fades
    // evenly over 30 frames, so the green of 0.75 is 0.375 after 15.
    Frame(59);
    EXPECT_EQ(z->GetHp(), 200);
    EXPECT_FALSE(z->BurnTint(&tint));
    Frame();
    EXPECT_EQ(z->GetHp(), 150) << "a tick every 60 frames";
    ASSERT_TRUE(z->BurnTint(&tint));
    EXPECT_FLOAT_EQ(tint.x, 0.125f);
    EXPECT_FLOAT_EQ(tint.y, 0.75f);
    EXPECT_FLOAT_EQ(tint.z, 0.125f);
    Frame(15);
    ASSERT_TRUE(z->BurnTint(&tint));
    EXPECT_FLOAT_EQ(tint.y, 0.375f) << "half faded after 15 frames";
    Frame(15);
    EXPECT_FALSE(z->BurnTint(&tint)) << "gone after 30";
    // The fourth tick burns it out: it dies with its explosion and credits nobody.
    const int32_t kills = game->GetPlayRecord(0)->kills;
    // 90 frames have passed since the burn began at its first tick's count of 60 plus 30. With 149
    // more it is at 239, after the ticks of 120 and 180, so 50 hit points remain; the next frame,
    // 240, takes the last of them.
    Frame(149);
    EXPECT_EQ(z->GetHp(), 50);
    EXPECT_EQ(z->GetState(), SProc::STATE_RUNNING);
    Frame();
    // At least killed, since the frame that ends the enemy may also carry it into a later state.
    EXPECT_GE(z->GetState(), SProc::STATE_KILLED);
    EXPECT_TRUE(ZakoProbe(*z).GetBody()->IsDisabled());
    EXPECT_EQ(Plays(kSeExplosionSmall), 1);
    EXPECT_EQ(game->GetPlayRecord(0)->kills, kills);

    // A burn of its own length, pace and damage ends when its frames are used up.
    Zako* brief = Spawn(Def({.hp = 200}), 0, -100);
    Frame();
    // Ticks fall at 30, 60 and 90, and the last one coincides with the end: 200 - 3 x 7 = 179.
    // Running 200 frames shows that nothing follows.
    brief->SetBurn(90, 30, 7);
    Frame(200);
    EXPECT_EQ(brief->GetHp(), 179) << "three ticks of 7";
    EXPECT_EQ(ZakoProbe(*brief).GetBurnFrames(), 0);

    // An enemy that loses no hit points shows the tint and keeps them.
    Zako* tough = Spawn(Def({.hp = ZakoDef::kInvulnerableHp}), 0, -100);
    Frame();
    tough->StartBurn();
    Frame(60);
    EXPECT_EQ(tough->GetHp(), ZakoDef::kInvulnerableHp);
    EXPECT_TRUE(tough->BurnTint(&tint));

    // The wall of type 13 and the light stone do not burn; the wall of type 12 does.
    for (int32_t type : {kZakoTypeWall3, kZakoTypeStone, kZakoTypeWall}) {
        Zako* w = Spawn(Def({.type = type}), 0, -100);
        Frame();
        w->StartBurn();
        // Read without a frame in between: a type that does not burn refuses the burn at the
        // start, so its count stays 0 and does not merely wait.
        EXPECT_EQ(ZakoProbe(*w).GetBurnFrames(), type == kZakoTypeWall ? 1800 : 0) << type;
    }
}

} // namespace
} // namespace zakotest
