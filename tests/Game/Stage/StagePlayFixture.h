#pragma once
// Stage play on the test host: a copy of the data kit's stand-in folder (the parts the
// stage reads), the persistent managers and the Game with every subsystem installed and
// the engine's resource types, on the OpenGL device under a display (else the recording
// device). SetUp posts request 1 (the play-screen lists), 2 (the managers) and 9 with the
// stage code, and runs until the stage's loads are done; Render draws one frame into the
// back buffer and reads it back.
#include "Game/Core/GameCache.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/StageCode.h"
#include "Game/Link/GameRoot.h"
#include "Game/Link/Residents.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/Stage01.h"
#include "Game/Stage/StageResidents.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Platform/Sound/PlatSound.h"
#include "Sound/playsound.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInAnimations.h"
#include "tools/datakit/lib/StandInEnemies.h"
#include "tools/datakit/lib/StandInFontSheets.h"
#include "tools/datakit/lib/StandInGameData.h"
#include "tools/datakit/lib/StandInModels.h"
#include "tools/datakit/lib/StandInSounds.h"
#include "tools/datakit/lib/StandInStageOne.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace stagetest {

class StagePlayFixture : public gametest::DrawFixture {
protected:
    static constexpr uint32_t kWidth = 480, kHeight = 640;

    static void SetUpTestSuite() {
        if (!kit) {
            // One stand-in folder for the program; each test copies it.
            kit = new testhost::TempDir("vrek-stage-kit");
            const std::string data = kit->File("Data");
            bool ok = WriteStandInTextures(data) == 0 && WriteStandInFontSheets(data) == 0 &&
                      WriteStandInModels(data) == 0 && WriteStandInAnimations(data) == 0 &&
                      WriteStandInGameParams(data) == 0 && WriteStandInDemos(data) == 0 &&
                      WriteStandInEnemies(data) == 0 && WriteStandInStageOne(data) == 0 &&
                      datakit::WriteStandInSounds(kit->File("Data/Root"));
            std::filesystem::create_directories(kit->File("Data/Root/cache"));
            kitOk = ok;
        }
        // The program's one device of this size, taken again each time: another device
        // drawn with since would hold the context, and this one's calls would draw into
        // the other's.
        gl = testhost::SharedGlDevice(kWidth, kHeight, nullptr);
    }

    // The kit's folder goes with the suite: every test program makes its own, and a
    // left one would fill the temporary folder run after run.
    static void TearDownTestSuite() {
        delete kit;
        kit = nullptr;
        kitOk = false;
    }

    void SetUp() override {
        ASSERT_TRUE(kitOk) << "the kit's folder could not be written";
        DrawFixture::SetUp();
        std::filesystem::copy(kit->File("Data"), dir.File("Data"),
                              std::filesystem::copy_options::recursive);
        if (gl) {
            plat::D3DPRESENT_PARAMETERS pp{};
            gl->Reset(&pp);
        }
        UseDevice(Device());
        // The device's states as the program leaves them after a reset: the texture stages
        // that take a picture's opacity where it sets a blend mode, the lights, the
        // material and the linear fog.
        GpRestoreDeviceObjects();
        ASSERT_EQ(packets.Init(1 << 20, 16), 0);
        gametest::UseEngineResources(rsc, &sound);
        if (HasFatalFailure()) return;
        ResetGameLinks();
        InstallSubsystems();
        SetCacheSwitch(kCacheDefault); // as the program: the common load is cached
        // No boot screens: the fixture posts their requests itself and stays on the stage.
        SetSceneFactory(SceneClass::NowLoading, nullptr);
        GpSpritePoolResize(1024);
        ASSERT_TRUE(ResidentsCreate());
        StartGame();
        Drain();
        game->PostRequest(kRequestCommonLoad, 0, 0, 0, 0);
        game->PostRequest(kRequestResidents, 0, 0, 0, 0);
        WaitForLoads();
    }
    void TearDown() override {
        host.Shutdown();
        ResidentsDestroy();
        ResetGameLinks();
        GameFixture::TearDown();
        SSoundShutdown();
        if (sound) sound->Release();
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpSetImageTextureFn(nullptr);
        GpResetDeviceCache();
        gametest::DropEngineResources();
    }

    plat::Device* Device() { return gl ? static_cast<plat::Device*>(gl) : &recorder; }
    bool HasPictures() const { return gl != nullptr; }

    // Frames until no request is queued and no load is pending (at most limit).
    void WaitForLoads(int32_t limit = 3000) {
        for (int32_t i = 0; i < limit && (rsc.PendingCount() > 0 || !game->GetRequests().empty());
             ++i)
            Step();
    }
    // Scene request 9 with a stage code, then frames until the stage's loads are done and
    // play has started.
    Stage01* StartStage(int32_t code = kStage1) {
        game->PostRequest(kRequestStage, code, 0, 0, 0);
        WaitForLoads();
        Step(2);
        return Stage();
    }
    Stage01* Stage() {
        SList* layer = game->GetLayerList(GAME_LAYER_STAGE);
        for (SNode* n = layer ? layer->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* s = dynamic_cast<Stage01*>(static_cast<SProc*>(n))) return s;
        return nullptr;
    }
    MapMng& Map() { return *GetMapMng(); }
    // Frames, each with a fresh draw list and packet buffer.
    void Step(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            packets.Reset();
            DrawFrame();
        }
    }
    // Frames until the map time reaches t.
    void RunToMapTime(float t, int32_t limit = 20000) {
        for (int32_t i = 0; i < limit && Map().GetTime() < t; ++i)
            Step();
    }
    // One frame drawn into a cleared back buffer and read back; false without pictures.
    // The list is executed after the whole frame, so it shows what the updates left.
    bool Render(testhost::Picture* out) {
        Step();
        return Redraw(out);
    }
    // One frame as the program runs it: its draw list executed right after the draw pass,
    // as the graphic manager does at BEGIN, for frames in which an update frees what was
    // drawn (an effect ending); false without pictures.
    bool RenderInOrder(testhost::Picture* out) {
        packets.Reset();
        list.Clear();
        ++gametest::StandIns().frame;
        SKernel* kernel = host.Kernel();
        kernel->DispatchEvent(SProc::EVENT_DRAW, 0);
        const bool drawn = Redraw(out);
        kernel->DispatchEvent(SProc::EVENT_BEGIN, 0);
        kernel->DispatchEvent(SProc::EVENT_MAIN, 0);
        kernel->DispatchEvent(SProc::EVENT_END, 0);
        kernel->PostFrame();
        return drawn;
    }
    // The last frame's draw list executed again into a cleared back buffer.
    bool Redraw(testhost::Picture* out) {
        if (!gl) return false;
        out->width = kWidth;
        out->height = kHeight;
        gl->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        gl->BeginScene();
        list.Execute();
        gl->EndScene();
        return gl->ReadBackBuffer(&out->pixels);
    }

    // The draw list of the last frame executed again with a frame tree taken off its
    // parent, so a picture can be compared with one that lacks that body.
    bool RenderWithout(SGpFrame* body, testhost::Picture* out) {
        if (!gl) return false;
        SGpFrame* parent = body ? body->GetParent() : nullptr;
        if (body) body->SetParent(nullptr);
        out->width = kWidth;
        out->height = kHeight;
        gl->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        gl->BeginScene();
        list.Execute();
        gl->EndScene();
        const bool ok = gl->ReadBackBuffer(&out->pixels);
        if (body) body->SetParent(parent);
        return ok;
    }

    static inline testhost::TempDir* kit = nullptr;
    static inline bool kitOk = false;
    static inline plat::Device* gl = nullptr;
    plat::RecordingDevice recorder{kWidth, kHeight, false};
    plat::SoundDevice* sound = nullptr;
    SGpPacketBuffer packets;
};

} // namespace stagetest
