#include "Vrek/Kernel/SKernel.h"

#include "Platform/PlatFont.h"
#include "Sound/playsound.h"
#include "tests/Host/KernelHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testhost::EventLog;
using testhost::KernelHost;
using testhost::LoggingProc;
using testhost::TempDir;
using Lines = std::vector<std::string>;

namespace {
// One logging process on each kernel layer, all running.
struct FourLayers {
    KernelHost host;
    LoggingProc* on[4] = {};
    FourLayers() {
        EXPECT_EQ(host.Start(), 0);
        const char* names[4] = {"G", "C", "Game", "IO"};
        for (uint32_t l = 0; l < 4; ++l)
            on[l] = host.Add(l, names[l]);
        host.RunFrames(1); // the kernel itself starts running at the end of its first frame
        host.Log().Clear();
    }
    // The frame-event lines of one frame (INIT and disposal lines left out).
    Lines Frame() {
        host.Log().Clear();
        host.RunFrames(1);
        return host.Log().Lines([](const testhost::EventRecord& r) {
            return r.event != SProc::EVENT_INIT && r.event >= 0;
        });
    }
};

const Lines kFullFrame = {"G:DRAW",   "C:DRAW",   "Game:DRAW", "IO:DRAW",   "G:USER7",
                          "C:USER7",  "IO:USER7", "G:BEGIN",   "C:BEGIN",   "Game:BEGIN",
                          "IO:BEGIN", "G:MAIN",   "C:MAIN",    "Game:MAIN", "IO:MAIN",
                          "G:END",    "C:END",    "Game:END",  "IO:END"};
const Lines kGameHeld = {"G:DRAW",   "C:DRAW",  "Game:DRAW", "IO:DRAW",  "G:USER7", "C:USER7",
                         "IO:USER7", "G:BEGIN", "C:BEGIN",   "IO:BEGIN", "G:MAIN",  "C:MAIN",
                         "IO:MAIN",  "G:END",   "C:END",     "IO:END"};
} // namespace

TEST(SKernel, OneFrameVisitsLayersInOrderAndUserSevenSkipsTheGame) {
    FourLayers f;
    EXPECT_EQ(f.Frame(), kFullFrame);
}

TEST(SKernel, PauseRequestedInMainTakesEffectFromTheNextFrame) {
    FourLayers f;
    f.on[2]->SetHook([&](LoggingProc&, int32_t e, int32_t) {
        if (e == SProc::EVENT_MAIN) f.host.Kernel()->SetPause(1);
    });
    EXPECT_EQ(f.Frame(), kFullFrame); // END still reaches the game in frame N
    EXPECT_EQ(f.host.Kernel()->IsPaused(), 1);
    f.on[2]->SetHook({});
    EXPECT_EQ(f.Frame(), kGameHeld);
    EXPECT_EQ(f.Frame(), kGameHeld);
    // A release from a manager's handler lets the game run again from the next frame.
    f.on[0]->SetHook([&](LoggingProc&, int32_t e, int32_t) {
        if (e == SProc::EVENT_MAIN) f.host.Kernel()->SetPause(0);
    });
    EXPECT_EQ(f.Frame(), kGameHeld);
    EXPECT_EQ(f.Frame(), kFullFrame);
}

TEST(SKernel, UnfocusedWindowHoldsTheGameLayerAtOnce) {
    FourLayers f;
    f.host.SetFocus(false);
    EXPECT_EQ(f.Frame(), kGameHeld);
    f.host.SetFocus(true);
    EXPECT_EQ(f.Frame(), kFullFrame);
}

TEST(SKernel, FirstFrameEventsReachTheKernelAtTheSecondStep) {
    KernelHost host;
    ASSERT_EQ(host.Start(), 0);
    EXPECT_EQ(host.Kernel()->GetState(), SProc::STATE_CREATED);
    EXPECT_STREQ(host.Kernel()->GetName(), "VREK Kernel");
    EXPECT_EQ(host.Kernel()->GetLayerCount(), 4);
    LoggingProc* g = host.Add(KERNEL_LAYER_GAME, "Game");
    host.RunFrames(1);
    EXPECT_EQ(host.Log().LinesOf(SProc::EVENT_DRAW), Lines{});
    EXPECT_EQ(host.Kernel()->GetState(), SProc::STATE_RUNNING);
    host.RunFrames(1);
    EXPECT_EQ(host.Log().LinesOf(SProc::EVENT_DRAW), Lines{"Game:DRAW"});
    EXPECT_EQ(g->GetFrameCount(), 2u);
}

TEST(SKernel, StartFailures) {
    {
        // A null window fails after the kernel's INIT has run.
        KernelHost host;
        EXPECT_EQ(host.Kernel()->Start(nullptr), -1);
        EXPECT_EQ(host.Kernel()->GetStartFailure(), KERNEL_START_WINDOW);
        EXPECT_EQ(host.Kernel()->GetState(), SProc::STATE_CREATED);
        EXPECT_EQ(host.Kernel()->GetLayerCount(), 4);
        EXPECT_FALSE(SSoundIsStarted());
    }
    // Without the font file, or with one that is not a TrueType font, the start fails
    // after sound came up, and takes sound down again.
    for (const char* font : {"", "GIF89a"}) {
        SCOPED_TRACE(font);
        TempDir dir;
        if (*font) {
            ASSERT_TRUE(dir.WriteFile("Data/Zivarav4.TTF", std::string(font)));
        }
        testhost::ScopedCwd cwd(dir.Path());
        ASSERT_TRUE(cwd.Ok());
        KernelHost host;
        int window;
        EXPECT_EQ(host.Kernel()->Start(&window), -1);
        EXPECT_EQ(host.Kernel()->GetStartFailure(), KERNEL_START_FONT);
        EXPECT_FALSE(SSoundIsStarted());
    }
    {
        // No sound system handed in: the start fails before anything is started.
        KernelHost host;
        KernelSetSound({});
        EXPECT_EQ(host.Start(), -1);
        EXPECT_EQ(host.Kernel()->GetStartFailure(), KERNEL_START_SOUND);
        EXPECT_FALSE(SSoundIsStarted());
        KernelSetSound({&SSoundStartup, &SSoundShutdown});
    }
    EXPECT_FALSE(SSoundIsStarted()); // each host's shutdown stopped it again
}

TEST(SKernel, ShutdownKillsThenDisposesLayersInOrderAndStopsSystems) {
    EventLog log;
    LoggingProc game(&log, "Game"); // a global object: only unlinked
    {
        KernelHost host;
        ASSERT_EQ(host.Start(), 0);
        EXPECT_TRUE(SSoundIsStarted());
        host.AddStatic(KERNEL_LAYER_GAME, &game);
        LoggingProc* io = new LoggingProc(&log, "IO");
        host.Add(KERNEL_LAYER_IO, io);
        LoggingProc* gfx = new LoggingProc(&log, "G");
        host.Add(KERNEL_LAYER_GRAPHICS, gfx);
        host.RunFrames(2);
        log.Clear();
        host.Kernel()->Kill(0);
        // The kernel's KILL passes KILL on without changing the children's states.
        EXPECT_EQ(log.Lines(), (Lines{"G:KILL", "Game:KILL", "IO:KILL"}));
        EXPECT_EQ(game.GetState(), SProc::STATE_RUNNING);
        log.Clear();
        host.Kernel()->Dispose();
        EXPECT_EQ(log.Lines(), (Lines{"G:DISPOSE", "G:~", "Game:DISPOSE", "IO:DISPOSE", "IO:~"}));
        EXPECT_FALSE(SSoundIsStarted());
        // The font was taken out of the table: a second removal finds nothing.
        EXPECT_FALSE(plat::RemoveFontResource(SKernel::kFontFile));
    }
    EXPECT_EQ(game.GetParent(), nullptr);
    EXPECT_EQ(game.GetState(), SProc::STATE_NONE);
}

TEST(SKernel, RegisteredManagerMovesItselfToItsLayer) {
    struct Manager : SProc {
        uint32_t target;
        bool front;
        Manager(uint32_t t, bool f) : target(t), front(f) {}
        void HandleInit(int32_t arg) override {
            SetName("Man");
            MoveToLayer(target, front);
            SetResult(arg);
        }
    };
    KernelHost host;
    ASSERT_EQ(host.StartRoot(), 0);
    Manager io(KERNEL_LAYER_IO, true), rsc(KERNEL_LAYER_IO, false), gp(KERNEL_LAYER_GRAPHICS, true);
    EXPECT_EQ(RegisterManager(&rsc, 0), 0);
    EXPECT_EQ(RegisterManager(&io, 0), 0);
    EXPECT_EQ(RegisterManager(&gp, -3), -3);
    EXPECT_EQ(io.IsStatic(), 1);
    SList* layer3 = host.Kernel()->GetLayerList(KERNEL_LAYER_IO);
    EXPECT_EQ(layer3->GetHead(), &io);
    EXPECT_EQ(layer3->GetTail(), &rsc);
    EXPECT_EQ(host.Kernel()->LayerChildCount(KERNEL_LAYER_GRAPHICS), 1);
    host.Shutdown();
    EXPECT_EQ(io.GetParent(), nullptr);
    EXPECT_EQ(gp.GetParent(), nullptr);
}

TEST(SKernel, RegisterManagerWithoutKernelFails) {
    KernelDestroy();
    EventLog log;
    LoggingProc m(&log, "M");
    EXPECT_EQ(RegisterManager(&m, 0), -1);
    EXPECT_TRUE(log.Entries().empty());
}
