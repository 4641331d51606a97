#pragma once
// The staff roll on the headless Game under the real dispatcher: the kit's staff-roll
// pictures and animations in the test's Data folder, the music controller resident, and
// pads driven by the test (held inputs count on every frame).
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Resident.h"
#include "Game/Screen/StaffRoll.h"
#include "Game/hga/HgaRsc.h"
#include "Sound/BgmMan.h"
#include "tests/Game/Screen/PadDriven.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tests/Game/Screen/StaffRollProbe.h"
#include "tools/datakit/lib/StandInAnimations.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace screentest {

inline constexpr int32_t kPadShot = 4, kPadStart = 15;

template <class Base> class StaffRollOn : public PadDriven<Base> {
protected:
    void SetUp() override {
        PadDriven<Base>::SetUp();
        this->rsc.RegisterType(kRscTagHga, &CreateHgaRsc);
        const std::string data = this->dir.Path() + "/Data";
        ASSERT_EQ(
            WriteStandInTextureList(
                data, "Module/StaffRoll/staff_roll",
                {{1024, 1024, false}, {1024, 1024, false}, {512, 256, false}, {512, 512, false}}),
            0);
        this->WriteKitPicture("Module/StaffRoll/s_roll_particle");
        ASSERT_EQ(WriteStandInAnimations(data), 0);
        ASSERT_TRUE(Resident<BgmMan>().Build());
        this->WithoutLoadingScreen();
        this->StartGame();
        this->Drain();
    }
    void TearDown() override {
        PadDriven<Base>::TearDown();
        Resident<BgmMan>().Drop();
    }

    void RemoveAnimation(const std::string& name) {
        ASSERT_TRUE(std::filesystem::remove(this->dir.Path() + "/Data/Root/Module/StaffRoll/" +
                                            name + ".hga"));
    }
    StaffRoll* Roll() {
        SList* layer = this->game->GetLayerList(GAME_LAYER_SCREEN);
        for (SNode* n = layer ? layer->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* roll = dynamic_cast<StaffRoll*>(n);
                roll && roll->GetState() < SProc::STATE_KILLED)
                return roll;
        return nullptr;
    }
    // Request 16 and the frames to the roll's first frame (state 1).
    StaffRoll* StartRoll() {
        this->game->PostRequest(kRequestStaffRoll, 0, 0, 0, 0);
        this->Step(
            [&] { return Roll() && StaffRollProbe(*Roll()).GetScreenState() == StaffRoll::kRoll; },
            200);
        return Roll();
    }
};

} // namespace screentest
