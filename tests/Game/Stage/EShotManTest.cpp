// The enemy-shot manager: each kind's record, node and sprite; refusals (bad kind, a clear
// in the same frame, a full pool); the field's margins; the shootable kind's death, spark
// and the cancel of the others through the collision pass; the two clears; the kind-2
// animation by game mode; the state digest over the live shots.
#include "Game/Core/GameMode.h"
#include "Game/Core/StageLinks.h"
#include "Game/Core/StateDigest.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageInstall.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Stage/EShotFixture.h"
#include "tests/Game/Stage/EShotManProbe.h"

namespace {

using eshottest::DrawsBetween;
using eshottest::EShotFixture;

// The frame field of an animation entry holds the address of its cell, hence the cast. The tests
// compare cells by address, so an equal cell of another sequence would not pass.
const SGpCell* FirstCell(const SGpFrameEntry* seq) {
    return reinterpret_cast<const SGpCell*>(seq[0].frame);
}

TEST_F(EShotFixture, EachKindFiresWithItsNodeSpriteAndAnimation) {
    struct Row {
        int32_t group;
        float radius, scale, spin;
        bool facesFlight;
    };
    // The row number is the kind. Kind 3, the shootable one, stands alone in hit group 8, and
    // kinds 2, 6 and 8 are the ones turned to their flight.
    const Row rows[EShotMan::kKinds] = {
        {6, 3, 1, 1.0f / 60.0f, false},
        {6, 3, 1, 0, false},
        {6, 3, 1, 0, true},
        {8, 3, 1, 0, false},
        {6, 3, 1, 0, false},
        {6, 3, 1, 0, false},
        {6, 7, 2.0f / 3.0f, 0, true},
        {6, 0, 1, 0, false},
        {6, 3, 0.5f, 0, true},
    };
    // The shot flies by (-3, 4) and AngleTurns is given y before x. Kinds that do not face their
    // flight start at angle 0 whatever the velocity.
    const float facing = AngleTurns(4.0f, -3.0f) - 0.25f;
    for (int32_t kind = 0; kind < EShotMan::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        const Row& r = rows[kind];
        EShot* s = man->Fire(kind, 10, 20, 5, -3, 4);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->position, SVec4(10, 20, 5, 0));
        EXPECT_EQ(s->velocity, SVec4(-3, 4, 0, 1));
        EXPECT_FLOAT_EQ(s->angle, r.facesFlight ? facing : 0.0f);
        EXPECT_FLOAT_EQ(s->spin, r.spin);
        EXPECT_EQ(s->hitPoints, 0);
        EXPECT_EQ(s->hit.GetGroup(), r.group);
        EXPECT_EQ(s->hit.GetRadius(), r.radius);
        EXPECT_EQ(s->hit.GetOwner(), man);
        // The hit node and, below, the sprite hold the address of the record's position, so a move
        // needs no copy to either; the record must stay at its address while they use it.
        EXPECT_EQ(s->hit.GetPosition(), &s->position.x);
        EXPECT_EQ(s->hit.GetRecord(), s);
        EXPECT_EQ(s->hit.GetUserWord(0), 3u);
        EXPECT_EQ(s->hit.GetHitInterval(), 1);
        // New nodes go to the end of their group's list, so the latest shot is the tail.
        EXPECT_EQ(HitMan::GroupList(r.group)->GetTail(), &s->hit);
        ASSERT_NE(s->sprite, nullptr);
        EXPECT_EQ(s->sprite->posPtr, &s->position.x);
        EXPECT_EQ(s->sprite->scale.x, r.scale);
        EXPECT_EQ(s->sprite->scale.y, r.scale);
        EXPECT_EQ(s->sprite->rotation, s->angle);
        EXPECT_EQ(s->sprite->colour, SVec4(1, 1, 1, 1));
        EXPECT_EQ(s->sprite->billboard, 0);
        EXPECT_EQ(s->sprite->cell, FirstCell(EShotAnimTable[kind]));
        EXPECT_EQ(man->Shots().Live().GetTail(), s);
        // One update moves it by its velocity and turns it by its spin.
        const float angle = s->angle;
        s->Update(65536);
        // (10, 20) plus (-3, 4) gives (7, 24). The velocity's fourth component is 1, yet the
        // position's stays 0, so that component must be kept out of the sum.
        EXPECT_EQ(s->position, SVec4(7, 24, 5, 0));
        EXPECT_FLOAT_EQ(s->angle, angle + r.spin);
        EXPECT_EQ(s->sprite->rotation, s->angle);
    }
    // Kinds outside the table make nothing.
    for (int32_t kind : {-1, 9, 100})
        EXPECT_EQ(man->Fire(kind, 0, 0, 0, 0, 0), nullptr) << kind;
    // The refused kinds took no record: nine shots are live and 2048 - 9 = 2039 records are free.
    EXPECT_EQ(man->Shots().Count(), EShotMan::kKinds);
    EXPECT_EQ(man->ShotPool().FreeCount(), EShotMan::kShotCapacity - EShotMan::kKinds);
}

TEST_F(EShotFixture, TheAnimationPlaysItsCellsAndLoops) {
    EShot* s = man->Fire(1, 0, 0, 0, 0, 0); // ten cells of two frames
    std::vector<const SGpCell*> seen;
    // Twenty updates make one loop, so sample 20 expects (20 / 2) % 10 = 0, the first cell again.
    // Each sample is taken before the update, so sample 0 is the cell set by Fire.
    for (int32_t f = 0; f < 22; ++f) {
        seen.push_back(s->sprite->cell);
        man->UpdateShots();
    }
    for (int32_t f = 0; f < 22; ++f)
        EXPECT_EQ(seen[f], reinterpret_cast<const SGpCell*>(EShotSeq1[(f / 2) % 10].frame)) << f;
}

TEST_F(EShotFixture, AClearRefusesEveryFireOfItsFrame) {
    // The mark of the last clear is a frame number, with -1 while there has been none.
    EXPECT_EQ(EShotManProbe(*man).GetClearFrame(), -1);
    for (int32_t i = 0; i < 3; ++i)
        man->Fire(0, float(i) * 10, 0, 0, 0, 1);
    man->ClearAll(false);
    EXPECT_EQ(man->Shots().Count(), 0);
    // The clear gives the records back at once, so the refusals that follow come from the clear's
    // frame and not from a full pool.
    EXPECT_EQ(man->ShotPool().FreeCount(), EShotMan::kShotCapacity);
    EXPECT_EQ(man->Fire(0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(man->Fire(5, 0, 0, 0, 0, 0), nullptr);
    // With the next frame the refusal ends by itself; nothing has to reset it.
    Frame();
    EXPECT_NE(man->Fire(0, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(EShotFixture, ThePoolHolds2048ShotsAndTakesOneMoreAfterADeath) {
    for (int32_t i = 0; i < EShotMan::kShotCapacity; ++i)
        ASSERT_NE(man->Fire(i % 9, 0, 0, 0, 0, 0), nullptr) << i;
    EXPECT_EQ(man->Fire(0, 0, 0, 0, 0, 0), nullptr);
    // The shot stands still, so it is put by hand beyond the limit of 288. The update takes it out
    // and frees one record, which is why exactly one further fire succeeds.
    man->Shots().Head()->position.x = 400.0f;
    man->UpdateShots();
    EXPECT_EQ(man->Shots().Count(), EShotMan::kShotCapacity - 1);
    EXPECT_NE(man->Fire(0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(man->Fire(0, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(EShotFixture, AShotLivesUpTo48PixelsPastTheField) {
    struct Case {
        float x, y;
        bool lives;
    };
    // The limits are 240 + 48 = 288 across and 320 + 48 = 368 down, and a shot exactly on one
    // lives. The last case puts both axes on their limits at once.
    const Case cases[] = {{288, 0, true},       {288.01f, 0, false},  {-288, 0, true},
                          {-288.01f, 0, false}, {0, 368, true},       {0, 368.01f, false},
                          {0, -368, true},      {0, -368.01f, false}, {288, -368, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const SVec4 p(c.x, c.y, 0, 0);
        EXPECT_EQ(EShotMan::IsOffScreen(&p), !c.lives);
        // Placed there by its move from half way (halving and doubling are exact).
        EShot* s = man->Fire(1, c.x * 0.5f, c.y * 0.5f, 0, c.x * 0.5f, c.y * 0.5f);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->IsDead());
        // The field test has to follow the move within the update: tested at its half-way point, a
        // shot bound for 288.01 would survive.
        man->UpdateShots();
        EXPECT_EQ(man->Shots().Count(), c.lives ? 1 : 0);
        // Removes a survivor, but also refuses fires for the rest of this frame, so Frame must
        // follow before the next case fires.
        man->ClearAll(false);
        Frame();
    }
}

// The collision pass of a running Game over the shots and a player-side attacker.
class EShotContact : public EShotFixture {
protected:
    void SetUp() override {
        EShotFixture::SetUp();
        // The fixture does not add this manager to the Game's tree; it is started here and run
        // through Pass, so each test picks the moment of its contact pass.
        hit.HandleInit(0);
        attacker = new SProc;
        game->CreateChild(GAME_LAYER_UNUSED, attacker, 0);
        Frame();
    }
    void TearDown() override {
        // The nodes go before the base tears down the Game, whose tree owns the attacker they were
        // set up with.
        special.reset();
        shotNode.reset();
        EShotFixture::TearDown();
    }
    // A special attack (group 2) dealing `damage` at a point.
    void Special(float x, float y, uint32_t damage) {
        special = std::make_unique<HitCircle>();
        // The node keeps the address of this point, so it has to be a member: a local would be
        // gone by the time Pass runs.
        at = SVec4(x, y, 0, 1);
        special->Setup(2, &at.x, 4, attacker, damage, 1);
    }
    // Moves the stage frame on by hand and runs the collision pass alone. Shots are not updated,
    // so a test can look at a dead shot before its record is removed.
    void Pass() {
        game->GetPlayState()->stageFrame += 1;
        hit.HandleBegin(0);
    }

    // Shots register in lists reached through the static GroupList, so this instance meets them
    // without knowing their manager.
    HitMan hit;
    SProc* attacker = nullptr; // owned by the Game's tree
    SVec4 at{0, 0, 0, 1};
    std::unique_ptr<HitCircle> special;
    std::unique_ptr<PlayerShotNode> shotNode;
};

TEST_F(EShotContact, AShootableShotDiesAtItsFirstHitAndItsSparkPlaysOnce) {
    // It is fired with 0 hit points and goes to -1 under a damage of 1. A count no longer above
    // zero means death, so one hit is enough.
    EShot* s = man->Fire(EShotMan::kShootableKind, 50, 60, 0, 0, 0);
    man->Fire(EShotMan::kShootableKind, -100, 0, 0, 0, 0); // out of reach
    Special(50, 60, 1);
    Pass();
    EXPECT_EQ(s->dead, 1);
    EXPECT_EQ(s->hitPoints, -1);
    EXPECT_EQ(s->hit.IsDisabled(), 1);
    // The record outlives the death until the next update, so its colour is zeroed to take it out
    // of the picture meanwhile.
    EXPECT_EQ(s->sprite->colour, SVec4(0, 0, 0, 0));
    ASSERT_EQ(EShotManProbe(*man).Sparks().Count(), 1);
    EShotSpark* spark = EShotManProbe(*man).Sparks().Head();
    EXPECT_EQ(spark->position, s->position);
    // The spark has a copy of the position and its sprite points to that copy, since the shot's
    // record is released while the spark still plays.
    EXPECT_EQ(spark->sprite->posPtr, &spark->position.x);
    EXPECT_EQ(spark->sprite->cell, FirstCell(EShotAnimTable[EShotMan::kSparkKind]));
    // Out of the pass at once; the record stays to the next update.
    Pass();
    // The attack still stands at (50, 60), so zero contacts shows that the disabled node is passed
    // over.
    EXPECT_EQ(hit.GetPassContacts(), 0);
    EXPECT_EQ(man->Shots().Count(), 2);
    man->UpdateShots();
    EXPECT_EQ(man->Shots().Count(), 1);
    // One pass of eight cells of two frames, then gone.
    std::vector<const SGpCell*> cells;
    int32_t draws = 0;
    // The bound of 40 ends the loop if a spark should not run out. Sparks are played by the draw:
    // the update above has not advanced this one, as its first sample is still the first cell.
    while (EShotManProbe(*man).Sparks().Count() > 0 && draws < 40) {
        cells.push_back(EShotManProbe(*man).Sparks().Head()->sprite->cell);
        man->HandleDraw(0);
        ++draws;
    }
    // Eight cells of two frames fill 16 draws and the 17th removes the spark, so the comparison
    // leaves out the last sample.
    EXPECT_EQ(draws, 17);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(cells[i], reinterpret_cast<const SGpCell*>(EShotSeq7[i / 2].frame)) << i;
}

TEST_F(EShotContact, AShootableShotWithoutAPartnerTakesNoDamageButStillDies) {
    EShot* s = man->Fire(EShotMan::kShootableKind, 0, 0, 0, 0, 0);
    // The event is sent by hand without a pass, so there is no partner to take damage from and 5
    // stays 5. The death check runs all the same, so 0 hit points are enough to die.
    s->hitPoints = 5;
    man->HandleUser(HitCircle::kEventContact, EventArg(&s->hit));
    EXPECT_EQ(s->hitPoints, 5);
    EXPECT_EQ(s->dead, 0);
    s->hitPoints = 0;
    man->HandleUser(HitCircle::kEventContact, EventArg(&s->hit));
    EXPECT_EQ(s->dead, 1);
    // Another event number is not a contact.
    EShot* t = man->Fire(0, 0, 0, 0, 0, 0);
    man->HandleUser(8, EventArg(&t->hit));
    // Both still count: s is dead but no update has removed it, and t ignored the event.
    EXPECT_EQ(man->Shots().Count(), 2);
}

TEST_F(EShotContact, TheTimeStopShotCancelsOtherKindsWithAFlash) {
    man->Fire(0, 0, 0, 0, 0, 0);
    man->Fire(6, 2, 0, 0, 0, 0);
    man->Fire(1, 200, 0, 0, 0, 0); // out of reach
    shotNode = std::make_unique<PlayerShotNode>();
    shotNode->SetShotType(PlayerShotNode::kTypeTimeStop);
    shotNode->Setup(1, &at.x, 10, attacker, 1, 1);
    // The cancel does not wait for an update, so the count falls within the pass even though time
    // is stopped.
    game->SetTimeStop(true);
    const int32_t flashes = EfxManProbe(*efx).Sprites().Count();
    const uint32_t before = RandState();
    Pass();
    game->SetTimeStop(false);
    EXPECT_EQ(man->Shots().Count(), 1);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), flashes + 2);
    EXPECT_EQ(DrawsBetween(before, RandState()), 2); // each flash's rotation
    // Shots are met in the order of their group list, so the newest flash belongs to the later of
    // the two, at x = 2.
    const auto* last = static_cast<const EfxSprite*>(EfxManProbe(*efx).Sprites().Live().GetTail());
    EXPECT_EQ(*last->position, SVec4(2, 0, 0, 0));
}

TEST_F(EShotContact, AFlashingClearKeepsTheSparksAndAPlainOneRemovesThem) {
    struct Case {
        bool flash;
        int32_t flashes, sparks;
    };
    // The three flashes come from three records: the shootable shot, dead but not yet removed, and
    // the two fired after the pass.
    for (const Case c : {Case{true, 3, 1}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.flash);
        man->Fire(EShotMan::kShootableKind, 0, 0, 0, 0, 0);
        Special(0, 0, 1);
        Pass();
        special.reset();
        ASSERT_EQ(EShotManProbe(*man).Sparks().Count(), 1);
        man->Fire(0, 30, 0, 0, 0, 0);
        man->Fire(2, 60, 0, 0, 0, 0);
        const int32_t effects = EfxManProbe(*efx).Sprites().Count();
        man->ClearAll(c.flash);
        EXPECT_EQ(man->Shots().Count(), 0);
        EXPECT_EQ(EfxManProbe(*efx).Sprites().Count() - effects, c.flashes);
        EXPECT_EQ(EShotManProbe(*man).Sparks().Count(), c.sparks);
        Frame();
        // This also removes the spark that the flashing clear kept, and KillAll removes the
        // flashes. The Frame after them is needed because a clear refuses fires in its own frame.
        man->ClearAll(false);
        efx->KillAll();
        Frame();
    }
}

TEST_F(EShotFixture, KindTwoTakesTheAnimationOfTheModeAtItsFire) {
    ApplyGameMode(*game, 0);
    EShot* arcade = man->Fire(2, 0, 0, 0, 0, 1);
    ApplyGameMode(*game, 1);
    EShot* director = man->Fire(2, 0, 0, 0, 0, 1);
    ASSERT_NE(arcade, nullptr);
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(arcade->sprite->cell->offset.y, 25.0f);
    EXPECT_EQ(director->sprite->cell->offset.y, 17.0f);
    EXPECT_EQ(arcade->sprite->cell->offset.x, director->sprite->cell->offset.x);
    // Mode 1 is now in force, but the older shot keeps its 25 through two updates: the sequence is
    // chosen once, in Fire.
    man->UpdateShots();
    man->UpdateShots();
    EXPECT_EQ(arcade->sprite->cell->offset.y, 25.0f);
    EXPECT_EQ(director->sprite->cell->offset.y, 17.0f);
    ApplyGameMode(*game, 0);
}

TEST_F(EShotFixture, TheStageDigestFollowsTheShotsPositions) {
    InstallStage();
    EShot* s = man->Fire(1, 10, 10, 0, 0, 0);
    const uint32_t first = GetStateDigest().Compute();
    EXPECT_NE(GetStateDigest().Tally().find("eshots=1"), std::string::npos);
    // Computing twice gives the same value, so the digest does not disturb what it reads, and the
    // difference after the move comes from the position alone.
    EXPECT_EQ(GetStateDigest().Compute(), first);
    s->position.y += 1.0f;
    EXPECT_NE(GetStateDigest().Compute(), first);
    // The stage's clear of the enemy shots goes through the manager.
    Links<StageLinks>().clearEnemyShots(false);
    EXPECT_EQ(man->Shots().Count(), 0);
    EXPECT_EQ(man->Fire(1, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(EShotFixture, TheManagerMovesShotsOnlyInFramesTheGameSteps) {
    // x grows by 2 in each stepped frame: 2, still 2 after the stopped frame, then 4.
    EShot* s = man->Fire(1, 0, 0, 0, 2, 0);
    Frame();
    EXPECT_EQ(s->position.x, 2.0f);
    game->SetTimeStop(true);
    Frame();
    EXPECT_EQ(s->position.x, 2.0f);
    EXPECT_EQ(HitMan::GroupList(6)->GetHead(), &s->hit); // still met by the pass
    game->SetTimeStop(false);
    Frame();
    EXPECT_EQ(s->position.x, 4.0f);
    // Its kill clears everything.
    man->HandleKill(0);
    EXPECT_EQ(man->Shots().Count(), 0);
}

} // namespace
