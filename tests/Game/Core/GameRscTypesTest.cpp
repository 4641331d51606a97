/*
 * Checks the link from resource tags to the classes made for them, and the table of player
 * factories. The resource tests compare what GameRscFactory makes with what the resource manager
 * registers and creates once the game has started, then follow a resource that has no reader until
 * it fails. The factory test needs no game, since it works on a table reached through free
 * functions.
 */
#include "Game/Core/GameRscTypes.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Vrek/Resource/SRscManProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GameRscTypesTest = gametest::GameFixture;

TEST_F(GameRscTypesTest, TheGameRegistersItsTenTypesInOrderAtInit) {
    // Counted before the game starts, so the game's own types can be found after the ones already
    // registered.
    const size_t engineTypes = SRscManProbe(rsc).Types().size();
    StartGame();
    ASSERT_EQ(SRscManProbe(rsc).Types().size(), engineTypes + 10);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(SRscManProbe(rsc).Types()[engineTypes + i].GetTag(), kGameRscTags[i]) << i;
        std::unique_ptr<SRsc> made(SRscManProbe(rsc).Types()[engineTypes + i].Create());
        ASSERT_NE(made, nullptr);
        // The class at index 9, tag HGP, reports type 0 instead of its tag.
        EXPECT_EQ(made->GetType(), i == 9 ? 0u : kGameRscTags[i]);
    }
    // The first letter sits in the highest byte: C is 0x43, A is 0x41, M is 0x4D.
    EXPECT_EQ(kGameRscTags[0], 0x43414Du); // 'CAM'
}

TEST_F(GameRscTypesTest, EveryTagResolvesToItsClassAndGetTypeGivesTheTag) {
    StartGame();
    for (uint32_t tag : kGameRscTags) {
        SCOPED_TRACE(tag);
        ASSERT_NE(GameRscFactory(tag), nullptr);
        std::unique_ptr<SRsc> made(GameRscFactory(tag)());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), tag == RscTag("HGP") ? 0u : tag);
        // The manager creates the same class for the tag.
        SRsc* viaManager = rsc.Create(1, tag, "\\common\\x", 0, 0, 0, 0);
        ASSERT_NE(viaManager, nullptr);
        // typeid needs a reference to the object to give its dynamic class; applied to the
        // pointers it would compare SRsc* with itself.
        const SRsc& viaRef = *viaManager;
        const SRsc& madeRef = *made;
        EXPECT_EQ(typeid(viaRef), typeid(madeRef));
        delete viaManager; // never started: not in the tree, so the test owns it
    }
    EXPECT_EQ(GameRscFactory(RscTag("IMG")), nullptr);
    EXPECT_EQ(rsc.Create(0, RscTag("QQQ"), "\\x", 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(Traced("resoruce type error"));
    Frame(3);
}

TEST_F(GameRscTypesTest, AResourceWithoutItsReaderFailsAndLeavesTheQueue) {
    StartGame();
    SRsc* cam = rsc.Create(0, RscTag("CAM"), "\\stage1\\cam01", 0, 0, 0, 0);
    // Creation succeeds even without a reader. The failure shows up once frames run, and the
    // failed object stays readable while it no longer counts as pending.
    ASSERT_NE(cam, nullptr);
    Frame(3);
    EXPECT_EQ(cam->GetState(), RSC_FAILED);
    EXPECT_EQ(rsc.PendingCount(), 0);
    EXPECT_TRUE(Traced("no reader for 'CAM' in this build: \\stage1\\cam01"));
}

// The core holds no player class of its own: the player subsystem's install fills the
// entries, and only indexes 0..19 take one.
TEST(PlayerFactories, ResetEmptiesEveryEntryAndOnlyFactoryIndexesTakeOne) {
    ResetPlayerFactories();
    // The range takes in one index on either side of the table, -1 and the count itself.
    for (int32_t f = -1; f <= kPlayerFactoryCount; ++f)
        EXPECT_EQ(GetPlayerFactory(f), nullptr) << f;
    SetPlayerFactory(4, &gametest::MakeTestPlayer);
    EXPECT_EQ(GetPlayerFactory(4), &gametest::MakeTestPlayer);
    SetPlayerFactory(20, &gametest::MakeTestPlayer);
    EXPECT_EQ(GetPlayerFactory(20), nullptr);
    // The table outlives this test, so it is left empty for the next one.
    ResetPlayerFactories();
    EXPECT_EQ(GetPlayerFactory(4), nullptr);
}

} // namespace
