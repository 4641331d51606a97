/*
 * Runs the controller settings of a started Game against a fake input backend and checks what
 * reaches the pad slots. A test fills in device numbers, joystick ids and key maps, and
 * ApplyKeySettings turns them into corrected settings, 256-byte binding tables and pad bindings,
 * which are read back through the slots' masks and map pointers. Joysticks must be added before
 * the settings are applied, since the ids are matched against the enumerated devices. The later
 * tests write the raw pad inputs or the play state directly and check the button query and the
 * vibration timers without binding anything.
 */
#include "Game/Core/GameControl.h"

#include "Game/Core/CoinCounter.h"
#include "Platform/Input/PlatInputFake.h"
#include "Vrek/Input/SCtrlMan.h"
#include "Vrek/Input/SDinput.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Vrek/Input/SControllerProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using gametest::GameFixture;

namespace {

// Key codes of the settings' keyboard map: Z X C S LCtrl and the arrows.
constexpr int32_t kKeys[kGameInputs] = {0x2c, 0x2d, 0x2e, 0x1f, 0x1d, 0xc8, 0xd0, 0xcb, 0xcd};

// Device numbers used throughout: -1 is unassigned, 0 the keyboard, and n from 1 up the nth
// enumerated joystick.
class GameControlTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The fake goes in before the manager and the Game are created, so both start on it. The
        // replaced backend is kept for TearDown.
        m_previous = plat::SetInputBackend(&fake);
        plat::InputClearKeys();
        man = std::make_unique<SCtrlMan>();
        UseTestPlayers();
        StartGame();
        Drain();
        GameSettings& s = *game->GetSettings();
        for (int32_t i = 0; i < kGameInputs; ++i) {
            s.keyMap[i] = kKeys[i];
            s.padMap[0][i] = i + 5; // buttons 1..9 for the nine inputs
            s.padMap[1][i] = 0;
        }
        // These two entries overwrite the zeros of the loop above; the other seven inputs of
        // player 2 stay unset.
        s.padMap[1][0] = 2;  // player 2: shot on "down"
        s.padMap[1][4] = 16; // start on button 12
        s.device[0] = s.device[1] = -1;
        std::memset(s.deviceGuid, 0, sizeof(s.deviceGuid));
    }
    void TearDown() override {
        GameFixture::TearDown(); // the Game's pads unbind while the manager still exists
        DinputRelease();
        man.reset();
        // The fake is a member and dies with the fixture, so leaving it installed would give the
        // next test a dangling backend.
        plat::SetInputBackend(m_previous);
        plat::InputClearKeys();
    }
    // Call it before ApplyKeySettings. With n = 0 it still initialises the device layer and checks
    // that no joystick is found.
    void AddPads(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            plat::FakeJoystick& j = fake.joysticks.emplace_back();
            // The size is taken after the insertion, so the ids start with 1, 2, 3 and differ from
            // each other.
            j.guid.bytes[0] = uint8_t(fake.joysticks.size());
            j.guid.bytes[15] = 0x5a;
            j.name = "Pad";
        }
        const DinputInitArgs args{nullptr, nullptr};
        ASSERT_EQ(DinputInit(&args), 0);
        ASSERT_EQ(DinputGetJoystickCount(), n);
    }
    GameSettings& Settings() { return *game->GetSettings(); }
    // Bit 0 stands for the keyboard and bit n for joystick n, so device 3 gives 1u << 3.
    static uint32_t Mask(int32_t slot) { return Game::GetPadRaw(slot)->BoundMask().Word(); }
    // Kind 0 is the joystick map, 1 the keyboard map and 2 the map the system pad uses; null means
    // nothing is bound for that kind.
    static const SCtrlMapTable* Map(int32_t slot, int32_t kind) {
        return SControllerProbe(*Game::GetPadRaw(slot)).Map(kind);
    }
    // The device number is set to 1 whichever joystick is named, so only the id can lead to the
    // right one.
    void NameJoystick(int32_t controller, int32_t joystick) {
        Settings().device[controller] = 1;
        std::memcpy(Settings().deviceGuid[controller], fake.joysticks[joystick].guid.bytes, 16);
    }

    plat::FakeInput fake;
    std::unique_ptr<SCtrlMan> man;

private:
    plat::InputBackend* m_previous = nullptr;
};

TEST(BindingTables, StartAsTheirIndexes) {
    const BindingTable t;
    for (int32_t i = 0; i < 256; ++i)
        ASSERT_EQ(t.bytes[i], i);
    // Compares addresses: the map must point into the table's own bytes, so that rewriting the
    // bytes changes what a bound pad reads.
    EXPECT_EQ(&SystemTable().bytes[0], SystemTable().Map()[0]);
}

TEST_F(GameControlTest, WithNothingAssignedAndNoJoystickControllerZeroTakesTheKeyboard) {
    Settings().keyMap[2] = 0; // rapid shot unset
    ApplyKeySettings(*game);
    EXPECT_EQ(Settings().device[0], 0);
    EXPECT_EQ(Settings().device[1], -1);
    EXPECT_EQ(Mask(0), 1u);
    EXPECT_EQ(Mask(1), 0u);
    ASSERT_EQ(Map(0, 1), KeyboardTable().Map());
    EXPECT_EQ(Map(0, 0), nullptr);
    const uint8_t expected[16] = {0xc8, 0xd0, 0xcb, 0xcd, 0x2c, 0x2d, 0, 0x1f,
                                  0,    0,    0,    0,    0,    0,    0, 0x1d};
    // The table is indexed by pad slot. The nine inputs go to slots 4, 5, 6, 7, 15, 0, 1, 2, 3 in
    // that order, so Z (0x2c) lands in slot 4 and up (0xc8) in slot 0. Slot 6 is 0 because its key
    // was unset.
    EXPECT_EQ(std::memcmp(KeyboardTable().bytes, expected, 16), 0);
    for (int32_t i = 16; i < 256; ++i)
        ASSERT_EQ(KeyboardTable().bytes[i], i); // only the first sixteen are rewritten
    // The system pad reads the keyboard through its own table.
    EXPECT_EQ(Mask(kSystemPad), 1u);
    EXPECT_EQ(Map(kSystemPad, 2), SystemTable().Map());
}

TEST_F(GameControlTest, AJoystickNoLongerThereGivesWayToTheFirstJoystick) {
    AddPads(1);
    Settings().device[0] = 1;
    std::memset(Settings().deviceGuid[0], 0xee, 16); // no such pad
    ApplyKeySettings(*game);
    EXPECT_EQ(Settings().device[0], 1);
    EXPECT_EQ(Settings().device[1], -1);
    EXPECT_EQ(std::memcmp(Settings().deviceGuid[0], fake.joysticks[0].guid.bytes, 16), 0);
    const uint8_t zero[16] = {};
    EXPECT_EQ(std::memcmp(Settings().deviceGuid[1], zero, 16), 0);
    EXPECT_EQ(Mask(0), 1u << 1);
    ASSERT_EQ(Map(0, 0), JoystickTable(0).Map());
    // padMap entries 5..13 become joystick inputs 4..12 at the nine slots.
    const uint8_t expected[16] = {9, 10, 11, 12, 4, 5, 6, 7, 14, 14, 14, 14, 14, 14, 14, 8};
    // For example padMap[0][0] is 5, which puts 4 in slot 4, and padMap[0][5] is 10, which puts 9
    // in slot 0. Slots 8 to 14 belong to no input and hold 14.
    EXPECT_EQ(std::memcmp(JoystickTable(0).bytes, expected, 16), 0);
    EXPECT_EQ(JoystickTable(0).bytes[16], 16);
}

TEST_F(GameControlTest, WithTwoJoysticksAndNoSettingBothControllersGetOne) {
    AddPads(2);
    ApplyKeySettings(*game);
    EXPECT_EQ(Settings().device[0], 1);
    EXPECT_EQ(Settings().device[1], 2);
    EXPECT_EQ(Settings().deviceGuid[1][0], 2);
    EXPECT_EQ(Mask(0), 1u << 1);
    EXPECT_EQ(Mask(1), 1u << 2);
    EXPECT_EQ(Map(1, 0), JoystickTable(1).Map());
    // Stored values are one less than the setting: 2 becomes 1 here, and 16 becomes 15 in slot 15.
    EXPECT_EQ(JoystickTable(1).bytes[4], 1);   // shot on "down"
    EXPECT_EQ(JoystickTable(1).bytes[15], 15); // start on button 12
    EXPECT_EQ(JoystickTable(1).bytes[5], kUnsetJoystickInput);
}

TEST_F(GameControlTest, SavedJoysticksAreFoundByTheirIdAndTheirPadsReset) {
    AddPads(3);
    // The saved number is 1 but the id is that of the third joystick; the id wins and the number
    // is corrected to 3.
    NameJoystick(0, 2);
    Settings().device[1] = 0;
    SPad* pad0 = Game::GetPadRaw(0);
    // Raw input 4 is shot. One update with it down brings the counter to 0, so the -1 expected
    // later can only come from a reset.
    pad0->InputWords()[4] = 1;
    pad0->Update();
    ASSERT_EQ(pad0->GetShot(), 0);
    ApplyKeySettings(*game);
    EXPECT_EQ(Settings().device[0], 3);
    EXPECT_EQ(Settings().device[1], 0);
    EXPECT_EQ(Mask(0), 1u << 3);
    EXPECT_EQ(Mask(1), 1u);
    EXPECT_EQ(pad0->GetShot(), -1); // a joystick's pad starts with its inputs up
    EXPECT_EQ(Map(1, 1), KeyboardTable().Map());

    // Applied again with the keyboard for controller 0: the joystick is let go.
    Settings().device[0] = 0;
    Settings().device[1] = -1;
    ApplyKeySettings(*game);
    EXPECT_EQ(Mask(0), 1u);
    EXPECT_EQ(Map(0, 0), nullptr);
    EXPECT_EQ(Mask(1), 0u);
    EXPECT_EQ(Map(1, 1), nullptr);
}

// Unlike the case where no controller is left, the keyboard on controller 0 still works, so the
// existing joystick is not handed to controller 1.
TEST_F(GameControlTest, AMissingJoystickBesideAWorkingControllerIsOnlyDropped) {
    AddPads(1);
    Settings().device[0] = 0;
    Settings().device[1] = 2;
    std::memset(Settings().deviceGuid[1], 0xee, 16);
    ApplyKeySettings(*game);
    EXPECT_EQ(Settings().device[0], 0);
    EXPECT_EQ(Settings().device[1], -1);
    EXPECT_EQ(Mask(1), 0u);
}

// While a tool holds it, pad slot 4 reads the keyboard through the player's keys: C and the
// arrows come through as on slot 0, no key feeds its coin input (nor slot 0's), and letting
// go leaves it unbound.
TEST_F(GameControlTest, SlotFourReadsThePlayersKeysWhileHeldAndFeedsNoCoin) {
    AddPads(0);
    Settings().device[0] = 0;
    ApplyKeySettings(*game);
    SPad* pad = Game::GetPadRaw(4);
    EXPECT_EQ(pad->BoundCount(), 0);
    CoinCounter counter;
    BindSlotFourPad(*game);
    EXPECT_EQ(Mask(4), 1u);
    EXPECT_EQ(Map(4, 1), KeyboardTable().Map());
    counter.Update(*game); // before its first input pass: no release read
    EXPECT_EQ(counter.coins, 0);
    plat::InputSetKey(uint8_t(kKeys[2]), true); // C
    plat::InputSetKey(uint8_t(kKeys[8]), true); // right
    man->InputPass();
    man->InputPass();
    EXPECT_GE(pad->GetButtonC(), 0);
    EXPECT_GE(pad->GetRight(), 0);
    EXPECT_GE(Game::GetPadRaw(0)->GetButtonC(), 0);
    // Starts at 1 because 0 is what the keyboard table holds in slots without a key.
    for (int32_t k = 1; k < 256; ++k)
        plat::InputSetKey(uint8_t(k), true);
    man->InputPass();
    counter.Update(*game);
    plat::InputClearKeys();
    // The passes after the keys go up would show a coin counted on release.
    for (int32_t f = 0; f < 2; ++f) {
        man->InputPass();
        counter.Update(*game);
    }
    EXPECT_EQ(counter.coins, 0);
    UnbindSlotFourPad();
    EXPECT_EQ(pad->BoundCount(), 0);
    EXPECT_EQ(Map(4, 1), nullptr);
    plat::InputSetKey(uint8_t(kKeys[2]), true);
    man->InputPass();
    EXPECT_LT(pad->GetButtonC(), 0);
}

TEST_F(GameControlTest, ControllersAssignedByCount) {
    struct Row {
        int32_t d0, d1;
        bool n0, n1, n2, n3;
    };
    const Row rows[] = {{-1, -1, false, false, false, false},
                        {0, -1, false, true, true, false},
                        {-1, 2, false, true, true, false},
                        {1, 0, false, true, true, true}};
    // Counts 1 and 2 both ask for at least one assigned controller, 3 asks for both, 0 is false
    // even with none assigned, and 7 answers like 1.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d0 * 10 + r.d1);
        Settings().device[0] = r.d0;
        Settings().device[1] = r.d1;
        EXPECT_EQ(ControllersAssigned(*game, 0), r.n0);
        EXPECT_EQ(ControllersAssigned(*game, 1), r.n1);
        EXPECT_EQ(ControllersAssigned(*game, 2), r.n2);
        EXPECT_EQ(ControllersAssigned(*game, 3), r.n3);
        EXPECT_EQ(ControllersAssigned(*game, 7), r.n1);
    }
}

// The inputs are written straight into the pad, so the device numbers matter here only as assigned
// or not.
TEST_F(GameControlTest, AnyButtonCountsOnlyAssignedControllersOnThePressFrame) {
    SPad* pad1 = Game::GetPadRaw(1);
    Settings().device[0] = 0;
    EXPECT_FALSE(AnyButtonPressed(*game));
    pad1->InputWords()[15] = 1; // start, on the unassigned controller
    pad1->Update();
    EXPECT_FALSE(AnyButtonPressed(*game));
    Settings().device[1] = 1;
    EXPECT_TRUE(AnyButtonPressed(*game));
    pad1->Update(); // held: no longer a press
    EXPECT_FALSE(AnyButtonPressed(*game));
    pad1->InputWords()[15] = 0;
    pad1->InputWords()[8] = 1; // button 5 is not a game button
    pad1->Update();
    EXPECT_FALSE(AnyButtonPressed(*game));
}

// Side 0 or 1 is one player, 2 is both, and a negative side shakes both pads whatever the setting,
// mode or players. A vibration setting of 0 means on. With swap set, player 0 is felt on pad slot
// 1.
TEST_F(GameControlTest, VibrationFollowsTheSettingTheModeAndThePlayers) {
    struct Row {
        int32_t side, vibration, playMode, swap;
        bool present0, present1;
        int32_t slot0, slot1; // vibration timers of pad slots 0 and 1 afterwards
    };
    constexpr int32_t kIdle = -1; // the timers after a reset
    const Row rows[] = {
        {-1, 1, kPlayModeDemo, 0, false, false, 30, 30}, // unconditional
        {2, 0, kPlayModeNormal, 0, true, true, 30, 30},
        {2, 0, kPlayModeNormal, 0, false, true, kIdle, 30},
        {2, 1, kPlayModeNormal, 0, true, true, kIdle, kIdle}, // vibration off
        {2, 0, kPlayModeDemo, 0, true, true, kIdle, kIdle},   // attract demo
        {0, 0, kPlayModeNormal, 0, true, true, 30, kIdle},
        {1, 0, kPlayModeNormal, 0, true, true, kIdle, 30},
        {0, 0, kPlayModeNormal, 1, true, true, kIdle, 30}, // player 1 on the swapped pad
        {-3, 1, kPlayModeNormal, 1, false, false, 30, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.side << " " << r.vibration << " " << r.playMode);
        for (int32_t s = 0; s < 2; ++s) {
            // Players and timers carry over between rows, so both are rebuilt; the check before
            // the call proves that a 30 comes from this row.
            game->KillPlayer(s);
            if (s == 0 ? r.present0 : r.present1) game->CreatePlayer(s, s, s, 0);
            Game::GetPadRaw(s)->ResetCounters();
        }
        Settings().vibration = r.vibration;
        game->GetPlayState()->playMode = r.playMode;
        game->GetPlayState()->swap = r.swap;
        for (int32_t s = 0; s < 2; ++s)
            ASSERT_EQ(Game::GetPadRaw(s)->GetVibrationTimer(0), kIdle);
        VibratePads(*game, r.side, 30);
        EXPECT_EQ(Game::GetPadRaw(0)->GetVibrationTimer(0), r.slot0);
        EXPECT_EQ(Game::GetPadRaw(1)->GetVibrationTimer(0), r.slot1);
    }
}

} // namespace
