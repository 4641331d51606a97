#pragma once
// The Game on a headless kernel with the I/O and resource managers, stand-in screens and
// players, and a capture of every trace line. The Game, its debug text, the link tables
// and the factory tables are built fresh for each test and torn down after it. The program
// of the core alone defines VREK_TEST_CORE_ALONE: its test players stand in for the player
// subsystem it does not link.
#include "Game/Core/CommonLoadCalls.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameCache.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/GparamRsc.h"
#include "Game/Core/Player.h"
#include "Game/Core/SceneTable.h"
#ifndef VREK_TEST_CORE_ALONE
#include "Game/Player/PlayerBase.h"
#endif
#include "Platform/PlatDebug.h"
#include "Platform/Sound/PlatSound.h"
#include "Sound/playsound.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SRand.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Host/KernelHost.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

inline std::vector<std::string>& TraceLog() {
    static std::vector<std::string> log;
    return log;
}

// What the dispatcher created: class name, layer, INIT argument and the frame.
struct Created {
    std::string name;
    uint32_t layer;
    int32_t arg;
    int32_t frame;
    bool operator==(const Created&) const = default;
};

struct StandInState {
    std::vector<Created> created;
    // Requests a stand-in posts on its first MAIN, after which it kills itself; a class
    // without a script stays where it is.
    std::map<SceneClass, std::vector<SceneRequest>> scripts;
    int32_t frame = 0;
    int32_t live = 0;
};
inline StandInState& StandIns() {
    static StandInState state;
    return state;
}

class StandInScene : public SProc {
public:
    explicit StandInScene(SceneClass cls) : m_class(cls) { ++StandIns().live; }
    ~StandInScene() override { --StandIns().live; }
    void HandleInit(int32_t arg) override {
        SetName(SceneClassName(m_class));
        StandIns().created.push_back({GetName(), GetLayer(), arg, StandIns().frame});
        SetResult(0);
    }
    void HandleMain(int32_t) override {
        auto it = StandIns().scripts.find(m_class);
        if (m_posted || it == StandIns().scripts.end()) return;
        m_posted = true;
        Kill(0);
        for (const SceneRequest& r : it->second)
            Game::Instance()->PostRequest(r.id, r.p1, r.p2, r.p3, r.p4);
    }

private:
    SceneClass m_class;
    bool m_posted = false;
};

template <int32_t C> SProc* MakeStandIn() {
    return new StandInScene(static_cast<SceneClass>(C));
}
template <int32_t... C> void InstallStandIns(std::integer_sequence<int32_t, C...>) {
    (SetSceneFactory(static_cast<SceneClass>(C), &MakeStandIn<C>), ...);
}

#ifdef VREK_TEST_CORE_ALONE
// The core's player class with the player subsystem's operations stood in, for the program
// of the core alone: it takes the states it is given, holds from play (its loops stopped)
// and is released while invincible, as the characters are.
class TestPlayerBase : public Player {
public:
    void ResetForPlay(int32_t) override {}
    void SetState(int32_t state, int32_t) override { m_status.state = state; }
    void Hold() override {
        if (m_status.state != PlayerStatus::kInPlay) return;
        StopLoopSounds();
        SetState(PlayerStatus::kHeld, 0);
        SetInvincible(1);
    }
    void Release() override {
        if (m_status.state != PlayerStatus::kHeld || !m_invincible) return;
        SetState(PlayerStatus::kInPlay, 0);
    }
    void Hit() override {}
    void StopLoopSounds() override {}
    void Move() override {}
    float GetAngleFrom(float, float) override { return 0.0f; }
    HitCircle* GetHitCircle() override { return nullptr; }
    void SetSelectPose(int32_t pose) override {
        m_selectPose.pose = m_selectPose.nextPose = pose;
        m_selectPose.changed = 1;
    }
    void SetBarrier(int32_t) override {}
    void EndHiTension() override {}
    void ShowItemPopup(int32_t, int32_t) override {}
};
#else
using TestPlayerBase = PlayerBase;
#endif

// A player of the base class alone. Hold and release can be taken over by a test.
class TestPlayer : public TestPlayerBase {
public:
    static inline int32_t live = 0;
    static inline int32_t loopStops = 0;
    static inline void (*onHold)(Player&) = nullptr;
    static inline void (*onRelease)(Player&) = nullptr;
    TestPlayer() { ++live; }
    ~TestPlayer() override { --live; }
    void HandleInit(int32_t) override {
        SetName("Player");
        SetResult(0);
    }
    void HandleMain(int32_t) override {}
    void StopLoopSounds() override { ++loopStops; }
    void Hold() override { onHold ? onHold(*this) : TestPlayerBase::Hold(); }
    void Release() override { onRelease ? onRelease(*this) : TestPlayerBase::Release(); }
};
inline Player* MakeTestPlayer() {
    return new TestPlayer;
}

// The engine's image and model types stay installed for the process otherwise, and the
// host tests of the binary that follow would queue loads nothing serves.
inline void DropEngineResources() {
    SetEngineRscCreate(kRscTagImage, nullptr);
    SetEngineRscCreate(kRscTagModel, nullptr);
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Every spawn and effect draws from the one generator: each test starts it where a
        // fresh test program does, whatever ran before it in the same process.
        Srand(1);
        TraceLog().clear();
        m_previousSink = plat::SetDebugSink([](const char* s) { TraceLog().emplace_back(s); });
        StandIns() = StandInState{};
        TestPlayer::loopStops = 0;
        TestPlayer::onHold = TestPlayer::onRelease = nullptr;
        ResetGameLinks();
        // The play screen's lists stay out of a test's loads unless it asks for them.
        Seams<CommonLoadCalls>().commonResources = [] {};
        Seams<CommonLoadCalls>().gameData = [] {};
        ResetSceneClasses();
        ResetPlayerFactories();
        // No cache archive: the program builds one at the first common load, waiting for
        // every load queued then, which a test of the loads would never see pending.
        SetCacheSwitch(0);
        ASSERT_TRUE(cwd.Ok());
        ASSERT_EQ(host.StartRoot(), 0);
        ASSERT_EQ(RegisterManager(&io, 0), 0);
        ASSERT_EQ(RegisterManager(&rsc, 0), 0);
        ASSERT_NE(DebugStringCreate(), nullptr);
        game = GameCreate();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        host.Shutdown();
        GameDestroy();
        DebugStringDestroy();
        ResetGameLinks();
        ResetSceneClasses();
        ResetPlayerFactories();
        SetCacheSwitch(kCacheDefault);
        // A type this test installed would be registered by the next test's resource
        // manager, and that test's first screen would queue a load on it that no device
        // serves: the queue would hold every scene request after it.
        DropEngineResources();
        plat::SetDebugSink(m_previousSink);
        EXPECT_EQ(StandIns().live, 0);
        EXPECT_EQ(TestPlayer::live, 0);
    }

    // Adds the Game to the kernel's game layer (its INIT runs) and runs the frame after
    // which it is running.
    void StartGame() {
        ASSERT_EQ(host.AddStatic(KERNEL_LAYER_GAME, game), 0);
        Frame();
    }
    // Stand-ins for the core's classes and for those the installs run so far added.
    void UseStandIns() {
        InstallStandIns(std::make_integer_sequence<int32_t, kSceneClassCapacity>{});
    }
    void UseTestPlayers() {
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &MakeTestPlayer);
    }
    void Frame(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            ++StandIns().frame;
            host.RunFrames(1);
        }
    }
    // Takes the queue to empty (one request a frame), then one more frame.
    void Drain() {
        for (int32_t i = 0; i < 64 && !game->GetRequests().empty(); ++i)
            Frame();
    }
    static bool Traced(const std::string& text) {
        for (const std::string& line : TraceLog())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<Created>& Made() { return StandIns().created; }

    testhost::TempDir dir{"vrek-game"};
    testhost::ScopedCwd cwd{dir.Path()};
    SIOMan io;
    SRscMan rsc;
    testhost::KernelHost host;
    Game* game = nullptr;

private:
    plat::DebugSink m_previousSink;
};

// The engine's image, model and sound resources registered with the manager, the sound
// banks on a detached sound device (the caller releases it after SSoundShutdown).
inline void UseEngineResources(SRscMan& rsc, plat::SoundDevice** sound) {
    InstallImageResource();
    InstallModelResource();
    ASSERT_EQ(plat::CreateDetachedSoundDevice(22050, sound), plat::DS_OK);
    ASSERT_EQ(SSoundStartupManual(*sound), 0);
    for (uint32_t tag : {kRscTagImage, kRscTagModel, kRscTagSound})
        rsc.RegisterType(tag, GetEngineRscCreate(tag));
}

// Sets a pad's START&PAUSE input and runs its counter step, as the controller manager
// would at the start of a frame.
inline void SetStart(SPad* pad, bool down) {
    pad->InputWords()[15] = down ? 1 : 0;
    pad->Update();
}

} // namespace gametest
