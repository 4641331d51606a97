// Items: drop counts, the launch fan, flight by kind, pick-ups and their counters, and
// the rule that nothing is deleted while the collision pass walks the items.
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Stage/StageObjectsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stagetest::FieldPlayer;
using stagetest::Plays;
using stagetest::SoundLog;

// Follows items from the drop through launch and flight to the pick-up, by reading their fields,
// the players' counters and the sound log. Spawn and the drop calls make items, HandleMain moves
// them and deletes those already collected, and a contact event only pays and marks them. Landed
// skips the launch so that a test can start from a flying item, and Touch sends the contact event
// directly, whatever the positions; tests that depend on reach or on the walk run the real Pass
// instead. Settings and play state are shared by the whole scene, so tests change them in place.
class ItemManTest : public stagetest::StageObjects {
protected:
    void SetUp() override {
        StageObjects::SetUp();
        // The drop cap, the launch fan and the sounds depend on these values, so they are fixed
        // here and a test changes only the one it is about.
        settings().gameMode = 0;
        settings().seVolume = 50;
        settings().soundBalance = 100;
        settings().demoSound = 0;
        game->GetPlayState()->playMode = kPlayModeNormal;
        BuildPlayScreenSprites();
    }
    GameSettings& settings() { return *game->GetSettings(); }
    // An item whose launch is over, at (x, y), falling or homing with speed s.
    Item* Landed(int32_t kind, float x, float y, Player* owner = nullptr, float s = 0.0f) {
        Item* item = items->Spawn(SVec4(x, y, 0), owner, kind, 1);
        EXPECT_NE(item, nullptr);
        // A launch lasts while this is negative; zero puts the item straight into the flight of
        // its kind.
        item->launchSpeed = 0.0f;
        item->speed = s;
        // Spawn leaves a lost item disabled until its launch ends. That end is skipped here, so
        // the flag is cleared by hand.
        item->SetDisabled(0);
        return item;
    }
    // The collision pass's report of a player's node touching the item.
    void Touch(Item* item, FieldPlayer* player) {
        // The event carries only the item, so the partner has to be set first for the handler to
        // know who touched it.
        item->SetPartner(player->GetHitCircle());
        items->HandleUser(HitCircle::kEventContact, EventArg<HitCircle>(item));
    }
};

TEST_F(ItemManTest, DropsCountByOwnerTensionModeAndCap) {
    struct Case {
        const char* what;
        bool owned;
        int32_t kind, amount, multiplier;
        uint8_t tension;
        int32_t playMode, gameMode, spawned;
    };
    // Level 4 turns 3 into 12, and the 27 of the first row fits two raises by half: 12 to 18 for
    // the tension, 18 to 27 for the mode. Kind 4 skips the level, and 3 raised by half is cut to
    // 4. Without an owner the player's level 8 and tension count for nothing: 25 raised by half
    // for the mode gives 38.
    const Case cases[] = {
        {"level 4, tension, revenge mode", true, 1, 3, 4, 1, kPlayModeExtra1, 0, 27},
        {"level 4", true, 1, 3, 4, 0, kPlayModeNormal, 0, 12},
        {"kind 4 ignores the level", true, 4, 3, 4, 1, kPlayModeNormal, 0, 4},
        {"no owner", false, 3, 25, 8, 1, kPlayModeExtra3, 0, 38},
        {"the cap", false, 3, 300, 1, 0, kPlayModeNormal, 0, 256},
        {"the director's cap", false, 3, 600, 1, 0, kPlayModeNormal, 1, 512},
        {"nothing", true, 1, 0, 4, 1, kPlayModeNormal, 0, 0},
    };
    FieldPlayer* p = Join(0, 0, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->GetStatus()->multiplier = c.multiplier;
        p->GetStatus()->tension = c.tension;
        game->GetPlayState()->playMode = c.playMode;
        settings().gameMode = c.gameMode;
        items->DropItems(SVec4(0, 0, 0), c.owned ? p : nullptr, c.kind, c.amount);
        EXPECT_EQ(LiveItems(), c.spawned);
        items->KillAll();
        EXPECT_EQ(LiveItems(), 0);
    }
    items->SetEnabled(false);
    items->DropItems(SVec4(0, 0, 0), nullptr, 3, 10);
    items->Scatter(SVec4(0, 0, 0), nullptr, 10);
    EXPECT_EQ(LiveItems(), 0) << "disabled";
}

TEST_F(ItemManTest, ScatterThrowsAFifthOfTheAmountAsFreeItemsWithoutAnOwner) {
    FieldPlayer* p = Join(0, 0, 200);
    // A scatter with an owner throws nothing at all, whatever the amount.
    items->Scatter(SVec4(0, 0, 0), p, 20);
    EXPECT_EQ(LiveItems(), 0);
    // Less than five, yet not lost: plain integer division would give 0 for this call and 2 for
    // the next, and the total expected is 3.
    items->Scatter(SVec4(0, 0, 0), nullptr, 3);
    items->Scatter(SVec4(0, 0, 0), nullptr, 12);
    ASSERT_EQ(LiveItems(), 3);
    for (Item* item : Items())
        EXPECT_EQ(item->kind, Item::kFree);
}

TEST_F(ItemManTest, TheFanOfALaunchWidensWithTheBurstInTheDirectorsModeOnly) {
    struct Case {
        int32_t gameMode, kind, burst;
        float a, b;
    };
    // Mode 0 ignores the burst, even at 500. In mode 1 the rows stand at the edges of the bands:
    // up to 12, 13 to 36, 37 to 120, 121 to 239, and 240 upwards.
    const Case cases[] = {
        {0, 1, 1, 0.09375f, 4.0f},       {0, 0, 500, 0.09375f, 4.0f},
        {1, 1, 12, 0.08777778f, 4.0f},   {1, 4, 13, 0.20305555f, 6.0f},
        {1, 1, 36, 0.20305555f, 6.0f},   {1, 1, 37, 0.32722223f, 8.0f},
        {1, 1, 120, 0.32722223f, 8.0f},  {1, 0, 121, 0.42111114f, 10.0f},
        {1, 1, 239, 0.42111114f, 10.0f}, {1, 1, 240, 1.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << " burst " << c.burst);
        settings().gameMode = c.gameMode;
        // The same seed is set twice, once to learn the draws and once for Spawn to repeat them.
        // The order matters: Spawn draws the speed first and the direction second, and swapped
        // draws would fail both checks.
        Srand(77);
        const float speed = RandSigned(), direction = RandSigned();
        Srand(77);
        Item* item = items->Spawn(SVec4(10, -20, 5), nullptr, c.kind, c.burst);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->launchSpeed, speed * c.b - 18.0f);
        EXPECT_FLOAT_EQ(item->launchDirection, direction * c.a * 1.5f + 0.25f);
        EXPECT_EQ(item->position, SVec4(10, -20, 0));
        EXPECT_FALSE(item->IsDisabled());
        EXPECT_EQ(item->GetGroup(), ItemMan::kGroup);
        EXPECT_EQ(item->GetRadius(), 24.0f);
        delete item;
    }
    // A hit player's items: a narrow fan of their own, untouchable while thrown.
    settings().gameMode = 1;
    Srand(77);
    const float speed = RandSigned(), direction = RandSigned();
    Srand(77);
    // A burst of 300 in mode 1 would give the widest band, 1.0 and 12. A lost item ignores it: its
    // speed spreads by 4 * 1.5 = 6 and its direction by 0.09375 * 2.5 = 0.234375.
    Item* lost = items->Spawn(SVec4(0, 0, 0), nullptr, Item::kLost, 300);
    ASSERT_NE(lost, nullptr);
    EXPECT_FLOAT_EQ(lost->launchSpeed, speed * 4.0f * 1.5f - 18.0f);
    EXPECT_FLOAT_EQ(lost->launchDirection, direction * 48.0f / 512.0f * 2.5f + 0.25f);
    EXPECT_TRUE(lost->IsDisabled());
}

TEST_F(ItemManTest, AHitPlayersItemsFallFromHimWhateverTheFlagAndTheCap) {
    FieldPlayer* p = Join(0, 30, 100);
    p->GetStatus()->itemsHeld = 300;
    // The flag stops DropItems and Scatter but not this call, and 300 is above the 256 that one
    // drop may make in this mode.
    items->SetEnabled(false);
    items->DropFromPlayer(p);
    ASSERT_EQ(LiveItems(), 300);
    for (Item* item : Items()) {
        EXPECT_EQ(item->kind, Item::kLost);
        EXPECT_EQ(item->position.x, 30.0f);
        EXPECT_EQ(item->position.y, 100.0f);
        EXPECT_EQ(item->GetTargetPlayer(), nullptr);
    }
    EXPECT_EQ(p->GetStatus()->itemsHeld, 300) << "the player resets his own count";
}

// A thrown item rises in the launch, untouchable as a lost item, and lands with a falling
// speed of 4 +- 1/3; only then can a player take it.
TEST_F(ItemManTest, ALostItemCanOnlyBeTakenOnceItsLaunchIsOver) {
    FieldPlayer* p = Join(0, 0, 0);
    Item* item = items->Spawn(SVec4(0, 0, 0), nullptr, Item::kLost, 1);
    ASSERT_NE(item, nullptr);
    float lastY = item->position.y;
    int32_t frames = 0;
    // The limit of 40 ends the loop if a launch never finishes; the frame checks below then fail
    // instead of the test hanging.
    while (item->launchSpeed < 0.0f && frames < 40) {
        // Puts the player on the item before each pass, so only its disabled flag can keep it from
        // being taken.
        p->MoveTo(item->position.x, item->position.y);
        Pass(frames);
        EXPECT_FALSE(item->collected) << frames;
        items->HandleMain(0);
        EXPECT_LE(item->position.y, lastY);
        lastY = item->position.y;
        ++frames;
    }
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 21);
    EXPECT_LT(item->position.y, -100.0f);
    EXPECT_FALSE(item->IsDisabled());
    EXPECT_GE(item->speed, 4.0f - 1.0f / 3.0f - 1e-5f);
    EXPECT_LE(item->speed, 4.0f + 1.0f / 3.0f + 1e-5f);
    p->MoveTo(item->position.x, item->position.y);
    Pass(frames);
    EXPECT_TRUE(item->collected);
}

TEST_F(ItemManTest, HomingSpeedRisesOverFortyFramesToTwenty) {
    // For a homing item speed counts frames and the step is worked out from it: a quarter pixel
    // more a frame up to 20, half a pixel up to 30, a whole one up to 40. So 10 gives 2.5, 30
    // gives 5 + 5 = 10, 40 gives 10 + 10 = 20, and later frames stay there.
    const float cases[][2] = {{0, 0},   {10, 2.5f}, {20, 5},  {21, 5.5f},
                              {30, 10}, {31, 11},   {40, 20}, {41, 20}};
    // Straight below the items, so the whole step shows in y and x must not move.
    FieldPlayer* p = Join(0, 0, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        Item* item = Landed(Item::kHoming, 0, -300, p, c[0]);
        items->HandleMain(0);
        EXPECT_NEAR(item->position.y, -300.0f + c[1], 1e-4f);
        EXPECT_NEAR(item->position.x, 0.0f, 1e-4f);
        EXPECT_EQ(item->speed, c[0] + 1.0f);
        delete item;
    }
}

TEST_F(ItemManTest, AnOwnedItemFallsAsALostOneWhenItsOwnerLeavesPlay) {
    FieldPlayer* owner = Join(0, -100, 200);
    FieldPlayer* other = Join(1, 100, 200);
    Item* item = Landed(Item::kOwned, 100, 200, owner);
    Touch(item, other);
    EXPECT_FALSE(item->collected) << "only its owner takes it";
    EXPECT_EQ(other->GetStatus()->itemsHeld, 0);

    owner->GetStatus()->state = PlayerStatus::kGameOver;
    // The owner's state alone changes nothing on the item. This call sees it, makes the item a
    // lost one and gives it a new falling speed in place of the 0 it had.
    items->HandleMain(0);
    EXPECT_EQ(item->kind, Item::kLost);
    EXPECT_NEAR(item->speed, 4.0f, 1.0f / 3.0f + 1e-5f);
    Touch(item, other);
    EXPECT_TRUE(item->collected);
    EXPECT_EQ(other->popups, (std::vector<std::pair<int32_t, int32_t>>{{4, 10}}));
}

TEST_F(ItemManTest, AFreeItemTurnsToTheNearerPlayerWithinItsReach) {
    struct Case {
        float x, y;
        int32_t side; // -1: stays free
    };
    // Within sqrt 8192 (90.5); at equal distances the second player wins.
    const Case cases[] = {{-50, 0, 0}, {50, 0, 1},  {0, 0, 1},
                          {0, 75, 1},  {0, 80, -1}, {-50, 90, 0}};
    Join(0, -50, 0);
    Join(1, 50, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Item* item = Landed(Item::kFree, c.x, c.y, nullptr, 4.0f);
        // The reach is measured before this frame's fall. (0, 75) is 50 * 50 + 75 * 75 = 8125 from
        // both players, inside 8192, and turns; after the fall to 79 it would be 8741 and stay
        // free.
        items->HandleMain(0);
        EXPECT_EQ(item->kind, c.side < 0 ? Item::kFree : Item::kAttracted);
        if (c.side >= 0) {
            EXPECT_EQ(item->GetTargetPlayer(), game->GetPlayer(c.side));
        }
        EXPECT_EQ(item->position.y, c.y + 4.0f);
        delete item;
    }
}

TEST_F(ItemManTest, AnAttractedItemSpeedsUpTowardsItsPlayer) {
    FieldPlayer* p = Join(0, 0, 0);
    Item* item = Landed(Item::kFree, 60, 0, nullptr, 4.0f);
    items->HandleMain(0);
    ASSERT_EQ(item->kind, Item::kAttracted);
    // The first call made the item fall to (60, 4) and turn; this one moves it by the old speed 4
    // and raises the speed afterwards, so a step of 4.2 would be wrong.
    items->HandleMain(0);
    // 4 pixels from (60, 4) towards (0, 0).
    const float d = std::sqrt(60.0f * 60.0f + 4.0f * 4.0f);
    EXPECT_NEAR(item->position.x, 60.0f - 4.0f * 60.0f / d, 1e-3f);
    EXPECT_NEAR(item->position.y, 4.0f - 4.0f * 4.0f / d, 1e-3f);
    EXPECT_FLOAT_EQ(item->speed, 4.2f);
    p->GetStatus()->state = PlayerStatus::kOut;
    items->HandleMain(0);
    EXPECT_FLOAT_EQ(item->speed, 4.2f) << "without its player it falls";
}

TEST_F(ItemManTest, ItemsGoOnlyBelowTheLineUnderTheField) {
    Item* item = Landed(Item::kLost, 0, 348, nullptr, 4.0f);
    items->HandleMain(0);
    ASSERT_EQ(LiveItems(), 1);
    EXPECT_EQ(item->position.y, 352.0f);
    // The step to 352 left the item alive; this call, due to take it to 356, deletes it. The
    // pointer is dead from here on.
    items->HandleMain(0);
    EXPECT_EQ(LiveItems(), 0);
    EXPECT_TRUE(Items().empty());
}

TEST_F(ItemManTest, PickUpsScoreTheItemValueAndRaiseItOnlyWhileItemsAreHeld) {
    FieldPlayer* p = Join(0, 0, 0);
    PlayerStatus& s = *p->GetStatus();
    s.multiplier = 3;
    const PlayRecord& r = *game->GetPlayRecord(0);
    const uint32_t score0 = r.score;
    Touch(Landed(Item::kOwned, 0, 0, p), p);
    EXPECT_EQ(s.itemValue, 10) << "the first item is held only now";
    EXPECT_EQ(s.itemsHeld, 1);
    // With one item held the value rises before the payment: 10 becomes 20, and this pick-up
    // already pays and shows 20.
    Touch(Landed(Item::kOwned, 0, 0, p), p);
    EXPECT_EQ(s.itemValue, 20);
    EXPECT_EQ(s.itemsHeld, 2);
    Touch(Landed(Item::kHoming, 0, 0, p), p);
    Touch(Landed(Item::kLost, 0, 0), p);
    EXPECT_EQ(s.itemValue, 20) << "kinds 3 and 4 leave the value";
    EXPECT_EQ(s.itemsHeld, 4);
    // 10 + 20 + 20 + 20 points, three times each, in tens.
    EXPECT_EQ(r.score - score0, 21u);
    EXPECT_EQ(p->popups,
              (std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {1, 20}, {4, 20}, {4, 20}}));
    EXPECT_EQ(r.coins, 4);
    EXPECT_EQ(r.coinsSinceBonus, 4);
    // The level is 3 here, and these words count pick-ups at level 8 only.
    EXPECT_EQ(r.x8Coins, 0);
    // At SE VOLUME 50 and full balance: 0.5 and 0.3 as 16.16.
    EXPECT_EQ(SoundLog(), std::vector<std::string>(4, "play 85 32768 19660"));

    // Free and attracted items vanish unpaid.
    Item* free = Landed(Item::kFree, 0, 0);
    // The item is marked for deletion like a paid one, but the held count and the sound log must
    // stay as they were.
    Touch(free, p);
    EXPECT_TRUE(free->collected);
    EXPECT_EQ(s.itemsHeld, 4);
    EXPECT_EQ(SoundLog().size(), 4u);
}

TEST_F(ItemManTest, ValuesCountsAndRecordWordsStopAtTheirCaps) {
    FieldPlayer* p = Join(0, 0, 0);
    PlayerStatus& s = *p->GetStatus();
    PlayRecord& r = *game->GetPlayRecord(0);
    // Five below the cap, so the usual step of 10 would reach 10005 and has to be cut to 10000.
    s.itemValue = 9995;
    s.itemsHeld = 10000;
    // Level 8 makes the x8 words count too; at a lower level they would stay at 99999 without
    // testing their cap.
    s.multiplier = 8;
    r.coins = r.coinsSinceBonus = r.x8Coins = r.x8CoinsSinceBonus = 99999;
    Touch(Landed(Item::kOwned, 0, 0, p), p);
    EXPECT_EQ(s.itemValue, 10000);
    EXPECT_EQ(s.itemsHeld, 10000);
    EXPECT_EQ(r.coins, 99999);
    EXPECT_EQ(r.x8CoinsSinceBonus, 99999);
    Touch(Landed(Item::kOwned, 0, 0, p), p);
    EXPECT_EQ(s.itemValue, 10000);
}

TEST_F(ItemManTest, LevelEightCountsAndBothRecordsFollowThePickUp) {
    FieldPlayer* p1 = Join(0, 0, 0);
    Join(1, 100, 0);
    ASSERT_EQ(game->GetPlayState()->playersInPlay, 2);
    p1->GetStatus()->multiplier = 8;
    PlayRecord& other = *game->GetPlayRecord(1);
    // Player 2's count is overwritten, not added to: after player 1's first pick-up both records
    // hold 1, not 51.
    other.coins = 50;
    other.damageTimes = 7;
    Touch(Landed(Item::kHoming, 0, 0, p1), p1);
    for (const PlayRecord* r : {game->GetPlayRecord(0), game->GetPlayRecord(1)}) {
        EXPECT_EQ(r->coins, 1);
        EXPECT_EQ(r->coinsSinceBonus, 1);
        EXPECT_EQ(r->x8Coins, 1);
        EXPECT_EQ(r->x8CoinsSinceBonus, 1);
    }
    EXPECT_EQ(other.damageTimes, 7) << "only the four item words are copied";
}

TEST_F(ItemManTest, APlayerGoingOutLeavesLostItemsForLater) {
    FieldPlayer* p = Join(0, 0, 0);
    p->GetStatus()->state = PlayerStatus::kGameOver;
    Item* lost = Landed(Item::kLost, 0, 0);
    Item* homing = Landed(Item::kHoming, 0, 0, p);
    Touch(lost, p);
    Touch(homing, p);
    // A refused touch must not mark the item, or the next MAIN would delete it and nobody could
    // take it later.
    EXPECT_FALSE(lost->collected);
    EXPECT_FALSE(homing->collected);
    EXPECT_TRUE(SoundLog().empty());
    p->GetStatus()->state = PlayerStatus::kInPlay;
    Touch(lost, p);
    EXPECT_TRUE(lost->collected);
    // Once collected an item pays no more.
    Touch(lost, p);
    EXPECT_EQ(p->GetStatus()->itemsHeld, 1);
}

TEST_F(ItemManTest, TheDemoTakesItemsSilentlyUnlessItsSoundIsOn) {
    FieldPlayer* p = Join(0, 0, 0);
    game->GetPlayState()->playMode = kPlayModeDemo;
    Touch(Landed(Item::kLost, 0, 0), p);
    EXPECT_EQ(Plays(85), 0);
    settings().demoSound = 1;
    Touch(Landed(Item::kLost, 0, 0), p);
    EXPECT_EQ(Plays(85), 1);
    // The silent pick-up counted as well; only its sound was left out.
    EXPECT_EQ(p->GetStatus()->itemsHeld, 2);
}

// Inside the pass a pick-up only marks its item: the group the pass walks keeps every
// node until the next MAIN deletes the collected ones.
TEST_F(ItemManTest, ThePassMarksItemsAndTheNextMainDeletesThem) {
    FieldPlayer* p1 = Join(0, 0, 0);
    FieldPlayer* p2 = Join(1, 10, 0);
    for (int32_t i = 0; i < 5; ++i)
        Landed(Item::kLost, float(i), 0);
    Item* far = Landed(Item::kLost, 200, 0);
    Pass();
    EXPECT_EQ(Items().size(), 6u);
    int32_t marked = 0;
    for (Item* item : Items())
        marked += item->collected;
    EXPECT_EQ(marked, 5);
    EXPECT_FALSE(far->collected);
    // Both players touched every near item; each went to the first that did.
    EXPECT_EQ(p1->GetStatus()->itemsHeld + p2->GetStatus()->itemsHeld, 5);
    items->HandleMain(0);
    EXPECT_EQ(Items(), std::vector<Item*>{far});
}

// A start time of exactly the animation's length wraps to a real cell, never the end.
TEST_F(ItemManTest, ADrawOfOneStartsTheAnimationOnARealCell) {
    // Looks for a seed whose third draw is the largest possible, then sets it again so that Spawn
    // meets that draw. The two draws skipped are the launch speed and direction, which Spawn takes
    // before the animation's start time.
    for (uint32_t seed = 0;; ++seed) {
        Srand(seed);
        Rand();
        Rand();
        if (Rand() == VREK_RAND_MAX) {
            Srand(seed);
            break;
        }
    }
    Item* item = items->Spawn(SVec4(0, 0, 0), nullptr, Item::kLost, 1);
    ASSERT_NE(item, nullptr);
    const SGpCell* cell = item->sprite->cell;
    // The range is half open: cell 47 is the last real one and &ItemCells[48] is the end, which
    // must never be shown.
    EXPECT_TRUE(cell >= &ItemCells[0] && cell < &ItemCells[48]);
    items->HandleMain(0);
    cell = item->sprite->cell;
    EXPECT_TRUE(cell >= &ItemCells[0] && cell < &ItemCells[48]);
}

TEST_F(ItemManTest, SpawnsStopWhenThePoolOrTheSpriteRequestsRunOut) {
    // One drop makes at most 256 items in this mode, so it takes several calls, 522 items in all,
    // to exhaust the pool.
    items->DropItems(SVec4(0, 0, 0), nullptr, 3, 256);
    items->DropItems(SVec4(0, 0, 0), nullptr, 3, 256);
    items->DropItems(SVec4(0, 0, 0), nullptr, 3, 10);
    EXPECT_EQ(LiveItems(), ItemMan::kItemCapacity);
    items->KillAll();
    // Shrunk only after KillAll, when no live item needs a sprite request any more. The drop of
    // 150 is under the cap of 256, so the 100 requests alone decide the count.
    GpSpritePoolResize(100);
    items->DropItems(SVec4(0, 0, 0), nullptr, 3, 150);
    EXPECT_EQ(LiveItems(), 100);
    // The spawns that failed for want of a sprite must leave no half-made item in the list, so
    // both counts agree.
    EXPECT_EQ(Items().size(), 100u);
}

} // namespace
