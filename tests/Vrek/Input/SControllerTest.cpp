/*
 * Checks how a controller binds to device numbers, stores its map tables, joins and leaves the
 * manager's list and passes a vibration on to its joysticks. The plain tests run with no manager
 * alive, while the ControllerTest ones get a manager and a scripted back end from InputTest. SPad
 * serves as the concrete controller, and the probes read the map slots and the registration list
 * that its calls leave behind.
 */
#include "Vrek/Input/SController.h"

#include "Vrek/Input/SPad.h"
#include "tests/Vrek/Input/InputFixture.h"
#include "tests/Vrek/Input/SControllerProbe.h"
#include "tests/Vrek/Input/SCtrlManProbe.h"

#include <memory>
#include <vector>

using plat::FakeEffectCall;

namespace {
std::vector<SController*> List(const SCtrlMan& man) {
    return SCtrlManProbe(man).Controllers();
}
} // namespace

TEST(SController, BindWithoutAManagerDoesNothing) {
    ASSERT_EQ(GetCtrlMan(), nullptr);
    SPad pad;
    pad.Bind(0);
    EXPECT_EQ(pad.BoundCount(), 0);
    EXPECT_EQ(pad.BoundMask().Word(), 0u);
    pad.Unbind(0);
    pad.UnbindAll();
}

TEST(SController, MapsByKind) {
    static const SCtrlMapTable table = {};
    SPad pad;
    // SetMap answers with the kind it was given, also for the refused 3 below, so its result does
    // not tell whether a table was stored.
    EXPECT_EQ(pad.SetMap(1, &table), 1);
    EXPECT_EQ(SControllerProbe(pad).Map(1), &table);
    EXPECT_EQ(SControllerProbe(pad).Map(0), nullptr);
    // A null table empties the slot; SetBindingTable and SetMap work on the same slots.
    EXPECT_EQ(pad.SetBindingTable(1, nullptr), 1);
    EXPECT_EQ(SControllerProbe(pad).Map(1), nullptr);
    EXPECT_EQ(pad.SetMap(3, &table), 3); // no such kind: nothing stored
    EXPECT_EQ(SControllerProbe(pad).Map(3), nullptr);
}

TEST(SBitFlags, BitsAreTakenModuloThirtyTwo) {
    SBitFlags f;
    EXPECT_EQ(f.Word(), 0u);
    f.Set(33);
    EXPECT_TRUE(f.Test(1));
    EXPECT_TRUE(f.Test(65));
    f.Set(31);
    // 33 & 31 = 1, so bits 1 and 31 are set: 0x2 | 0x80000000.
    EXPECT_EQ(f.Word(), 0x80000002u);
    f.Clear(-31); // -31 & 31 = 1
    EXPECT_EQ(f.Word(), 0x80000000u);
}

class ControllerTest : public InputTest {};

TEST_F(ControllerTest, FirstBindRegistersAndEachDeviceCountsOnce) {
    SPad a, b;
    a.Bind(0);
    b.Bind(2);
    a.Bind(0);
    a.Bind(16); // no such device number
    a.Bind(-1);
    a.Bind(3);
    EXPECT_EQ(a.BoundCount(), 2);
    // Bits 0 and 3 give 1 + 8 = 9; the repeated 0 and the refused numbers change neither count nor
    // mask.
    EXPECT_EQ(a.BoundMask().Word(), 0x9u);
    SBitFlags mask;
    EXPECT_EQ(a.GetMask(&mask), &mask);
    EXPECT_EQ(mask.Word(), 0x9u);
    EXPECT_TRUE(SController::IsBound(mask));
    EXPECT_EQ(List(*man), (std::vector<SController*>{&a, &b}));

    a.Unbind(3);
    EXPECT_EQ(a.BoundCount(), 1);
    EXPECT_EQ(List(*man).size(), 2u);
    a.Unbind(0);
    EXPECT_EQ(a.BoundCount(), 0);
    EXPECT_EQ(List(*man), (std::vector<SController*>{&b}));
    // Bound again: it goes to the end of the list.
    a.BindDevice(1);
    EXPECT_EQ(List(*man), (std::vector<SController*>{&b, &a}));
}

TEST_F(ControllerTest, UnbindingADeviceThatIsNotBoundChangesNothing) {
    SPad pad;
    pad.Bind(0);
    // The count must not drop here: at 0 the pad would leave the list with device 0 still bound.
    pad.Unbind(3);
    EXPECT_EQ(pad.BoundCount(), 1);
    EXPECT_TRUE(pad.BoundMask().Test(0));
    EXPECT_EQ(List(*man).size(), 1u);
    pad.Unbind(0);
    EXPECT_TRUE(List(*man).empty());
    pad.Unbind(0); // count 0: ignored
    EXPECT_EQ(pad.BoundCount(), 0);
}

TEST_F(ControllerTest, UnbindAllAndDestructionLeaveTheList) {
    SPad a;
    auto b = std::make_unique<SPad>();
    a.Bind(0);
    a.Bind(1);
    b->Bind(0);
    a.Unbind(); // the game's name for UnbindAll
    EXPECT_EQ(a.BoundCount(), 0);
    EXPECT_EQ(a.BoundMask().Word(), 0u);
    EXPECT_EQ(List(*man), (std::vector<SController*>{b.get()}));
    // Device 0 is still bound, so the destructor has to unregister the pad or the list would keep
    // a dangling pointer.
    b.reset();
    EXPECT_TRUE(List(*man).empty());
}

TEST_F(ControllerTest, SetVibrationReachesEveryBoundJoystick) {
    AddPad(1);
    AddPad(1);
    AddPad(1);
    Init();
    SPad pad;
    pad.Bind(0);
    pad.Bind(1);
    // Device 0 is the keyboard and joystick j is device j + 1, so devices 1 and 3 are joysticks[0]
    // and joysticks[2].
    pad.Bind(3);
    pad.SetVibration(0, 0x10000);
    EXPECT_EQ(fake.joysticks[0].effectLog.back().kind, FakeEffectCall::Start);
    EXPECT_EQ(fake.joysticks[1].effectLog.back().kind, FakeEffectCall::Create); // not bound
    EXPECT_EQ(fake.joysticks[2].effectLog.back().kind, FakeEffectCall::Start);
    pad.SetVibration(0, 0);
    EXPECT_EQ(fake.joysticks[0].effectLog.back().kind, FakeEffectCall::Stop);
    EXPECT_EQ(fake.joysticks[2].effectLog.back().kind, FakeEffectCall::Stop);
}
