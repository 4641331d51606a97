#pragma once
// The front-end screens on the headless Game with the real dispatcher: the program's rows
// for the loading screen and the still-image screens, stand-ins for every other scene, the
// kit's boot pictures in a Data folder of the test's own, image resources on a recording
// device (or a real one), and a log of the requests taken and the sounds played.
#include "Game/Core/CommonLoadCalls.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Screen/NowLoading.h"
#include "Game/Screen/ScreenInstall.h"
#include "Game/Screen/StillImageScreen.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Screen/StillImageScreenProbe.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace screentest {

// The kit's pictures of the five screens.
inline const char* const kScreenPictures[] = {
    "startup/now_loading", "Module/Notice", "Module/logo_zirel", "Module/company", "Module/taiken"};

// A request the dispatcher took ("3/4") and the fixture frame it was taken on.
struct Taken {
    std::string request;
    int32_t frame;
};
struct ScreenLog {
    std::vector<Taken> taken;
    std::vector<int32_t> se; // voices played
};
inline ScreenLog& Log() {
    static ScreenLog log;
    return log;
}

// A common load of many small pictures, so that the loading screen stays a while.
inline SRsc* g_slowCommon = nullptr;
inline const SRscEntry kSlowCommonList[] = {{&g_slowCommon, kRscTagImage, "\\common\\slow"}, {}};

class ScreenFixture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        Log() = ScreenLog{};
        UseDevice(ChosenDevice());
        InstallImageResource();
        DrawFixture::SetUp();
        rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
        UseStandIns();
        InstallScreen();
        SetDebugPrintfSink([](const char* text) {
            int32_t id = 0, p1 = 0;
            unsigned frame = 0;
            if (std::sscanf(text, "scene request %d/%d on frame %u", &id, &p1, &frame) == 3)
                Log().taken.push_back(
                    {std::to_string(id) + "/" + std::to_string(p1), gametest::StandIns().frame});
        });
        Seams<SoundCalls>().playSe = [](int32_t voice, int32_t, int32_t) {
            Log().se.push_back(voice);
        };
        for (const char* name : kScreenPictures)
            WriteKitPicture(name);
    }
    void TearDown() override {
        DrawFixture::TearDown();
        SetDebugPrintfSink(nullptr);
        GpSetImageTextureFn(nullptr);
    }

    void WriteKitPicture(const std::string& name) {
        for (const StandInTextureList& l : StandInTextureLists())
            if (name == l.name) {
                ASSERT_EQ(WriteStandInTextureList(dir.Path() + "/Data", l.name,
                                                  ParseStandInTextureSizes(l.sizes)),
                          0);
                return;
            }
        FAIL() << name << " is not in the kit";
    }
    // A picture gone from the Data folder: its list no longer opens.
    void RemovePicture(const std::string& name) {
        ASSERT_TRUE(std::filesystem::remove(dir.Path() + "/Data/Root/" + name + ".tr"));
    }
    // Request 1 then loads n pictures of 4 x 4 texels, one a frame.
    void SlowCommonLoad(int32_t n) {
        ASSERT_EQ(WriteStandInTextureList(dir.Path() + "/Data", "common/slow",
                                          std::vector<StandInTextureSize>(n, {4, 4, false})),
                  0);
        Seams<CommonLoadCalls>().commonResources = [] {
            GetRscMan()->CreateFromTable(0, kSlowCommonList, -1);
        };
    }
    // The loading screen stays a stand-in, so a screen can be asked for on its own.
    void WithoutLoadingScreen() {
        SetSceneFactory(SceneClass::NowLoading,
                        &gametest::MakeStandIn<int32_t(SceneClass::NowLoading)>);
    }

    template <class T> T* Find(const char* name) { return dynamic_cast<T*>(game->FindProc(name)); }
    StillImageScreen* Still(const char* name) { return Find<StillImageScreen>(name); }
    NowLoading* Loading() { return Find<NowLoading>("NowLoading"); }

    // The requests taken so far, in order.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const Taken& t : Log().taken)
            out.push_back(t.request);
        return out;
    }
    // The frame on which a request was first taken; -1 when it was not.
    static int32_t TakenOn(const std::string& request) {
        for (const Taken& t : Log().taken)
            if (t.request == request) return t.frame;
        return -1;
    }
    void DrawFrames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            DrawFrame();
    }
    int32_t Now() const { return gametest::StandIns().frame; }
    // Whether an object was entered into the draw list this frame.
    bool Entered(const SGpObj* obj) const {
        return std::any_of(list.entries.begin(), list.entries.end(),
                           [obj](const auto& e) { return e.second == obj; });
    }
    // Frames until the named screen is showing its picture (state 2); the frame it got there.
    // The hook runs before each frame.
    int32_t RunToShown(const char* name, const std::function<void()>& before = {}) {
        for (int32_t i = 0; i < 60; ++i) {
            if (before) before();
            DrawFrame();
            if (StillImageScreen* s = Still(name);
                s && StillImageScreenProbe(*s).GetScreenState() == 2)
                return Now();
        }
        ADD_FAILURE() << name << " never showed";
        return -1;
    }

    // The device the pictures load onto (the recording one unless a test draws for real).
    virtual plat::Device* ChosenDevice() { return &device; }

    plat::RecordingDevice device{480, 640, false};
};

} // namespace screentest
