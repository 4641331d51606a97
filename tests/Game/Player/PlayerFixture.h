/*
 * Drives the player base inside a real Game and turns its side effects into strings in one log,
 * which tests count or read in order. The fixture's setup points the test character at a model,
 * fills the factory tables and sound hooks, starts the Game, then writes parameters and settings,
 * so players must be created after it. Make and InPlay build a player through those tables; Step
 * then feeds the pads and runs frames, during which the overrides and hooks append to the log. The
 * log and the character's model, texture and frame number are static, so they are shared by both
 * sides and must be reset between tests.
 */
#pragma once
// A test character on the player base, with a test familiar and bomb from the factory
// tables, in a running Game: a three-node model (root, child, grandchild), pads set by
// the test, and every sound and shot recorded.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudLinks.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/StageLinks.h"
#include "Game/Player/BombBase.h"
#include "Game/Player/PBarrier.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Player/PlayerFactories.h"
#include "Game/Player/PlayerSubProcs.h"
#include "Game/Player/PlayerVoices.h"
#include "Game/Player/VelnoBase.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"

#include <string>
#include <vector>

namespace playertest {

// What the players did, in order: "fire 0 @f", "x8 0 @f", "se 86", "stop 83", "voice 2",
// "bomb", "velno 4", ...
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
inline void Note(const std::string& s) {
    Log().push_back(s);
}
// Matches whole entries, so a played sound has to be counted with its volume and pan, as in "se 86
// 65536 0", while a stop or a voice is logged by number alone.
inline int32_t Count(const std::string& s) {
    int32_t n = 0;
    for (const std::string& l : Log())
        n += l == s;
    return n;
}

class TestVelno : public VelnoBase {
public:
    void HandleInit(int32_t) override {
        SetName("Velno: TEST");
        SetResult(0);
    }
    void HandleMain(int32_t) override {}
    // Logs before storing, so a test sees repeated commands as well as the state they leave.
    void Command(int32_t state, int32_t) override {
        Note("velno " + std::to_string(state));
        m_state = state;
    }
};

// The hi-tension display as far as the player drives it.
class TestUltra : public UltraEffect {
public:
    void HandleInit(int32_t) override { SetResult(0); }
    void HandleMain(int32_t) override {}
    void SetMode(int32_t mode) override {
        m_mode = mode;
        Note("ultra " + std::to_string(mode));
    }
    int32_t GetMode() const override { return m_mode; }

private:
    int32_t m_mode = 0;
};

// Exists so that the factory has a bomb to attach to the player. The "bomb" log entry comes from
// TestCharacter::StartBomb, not from here.
class TestBomb : public BombBase {
public:
    void HandleInit(int32_t) override {
        SetName("TestBomb");
        SetResult(0);
    }
    void HandleMain(int32_t) override {}
};

// The second column is 10 times the row number; the last row's 160 plus its 10 gives 170, still
// below the motion length of 200 that BuildModel sets.
inline const MotionTableRow kMotions[17] = {
    {0, 0, 10},   {0, 10, 10},  {0, 20, 10},  {0, 30, 10},  {0, 40, 10},  {0, 50, 10},
    {0, 60, 10},  {0, 70, 10},  {0, 80, 10},  {0, 90, 10},  {0, 100, 10}, {0, 110, 10},
    {0, 120, 10}, {0, 130, 10}, {0, 140, 10}, {0, 150, 10}, {0, 160, 10},
};

class TestCharacter : public PlayerBase {
public:
    // Static because the factory functions take no arguments: the fixture leaves the model here
    // and HandleInit picks it up. It must be set before a player is created.
    static inline SRsc* model = nullptr;
    static inline SGpObj* texture = nullptr; // on the model's root, when a test draws it
    static inline int32_t frame = 0;         // the fixture's frame number, for the shot log

    void HandleInit(int32_t) override {
        SetName("Player: TEST");
        InitCharacter(model, texture, kMotions, true);
    }
    void HandleMain(int32_t arg) override { RunMain(arg); }
    // Visibility gates the player's own model alone; the children get the draw event even while
    // the player is hidden.
    void HandleDraw(int32_t arg) override {
        if (IsVisible()) DrawModel(kPrioFieldSolid);
        SendToChildren(EVENT_DRAW, arg);
    }
    void HandleUser(int32_t event, SEventArg) override {
        if (event == 7) Hit();
    }
    void EnterPlay(int32_t) override { SetAttackMode(kShooting); }
    // Shots are handled before the move, so they see the position the last frame left. In another
    // attack mode the shot step is skipped, but the movement and CountTogether still run.
    void UpdatePlay(int32_t) override {
        if (GetAttackMode() == kShooting) ShotControl();
        Move();
        CountTogether();
    }
    // The frame number in the entry lets a test check the spacing of a burst, not just its size.
    void FireShot(int32_t side) override {
        Note("fire " + std::to_string(side) + " @" + std::to_string(frame));
    }
    void FireShotX8(int32_t side) override {
        Note("x8 " + std::to_string(side) + " @" + std::to_string(frame));
    }
    // Does not call the base, so a test sees that a bomb was asked for without one running.
    void StartBomb() override { Note("bomb"); }
    // The base goes first, so that its own work cannot replace the test display stored in
    // m_ultraEffect afterwards.
    void CreateSubProcs() override {
        PlayerBase::CreateSubProcs();
        auto* ultra = new TestUltra;
        CreateChild(0, ultra, 0);
        m_ultraEffect = ultra;
    }
    // Puts a real hi-tension display in the test one's place.
    void UseUltraEffect(UltraEffect* ultra) { m_ultraEffect = ultra; }
    using PlayerBase::InitCharacter;
    using PlayerBase::SetUpHitCircle;
};

inline Player* MakeTestCharacter() {
    return new TestCharacter;
}
inline VelnoBase* MakeTestVelno() {
    return new TestVelno;
}
inline BombBase* MakeTestBomb() {
    return new TestBomb;
}

class PlayerFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Log().clear();
        TestCharacter::frame = 0;
        BuildModel();
        TestCharacter::model = &m_model;
        ResetPlayerPartFactories();
        // Every slot builds the same class, so a test can pick a slot for its slot-specific rules,
        // and the cast in Make stays valid.
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &MakeTestCharacter);
        SetVelnoFactory(0, &MakeTestVelno);
        SetBombFactory(0, &MakeTestBomb);
        SoundCalls& sound = Seams<SoundCalls>();
        sound.playSe = [](int32_t v, int32_t vol, int32_t pan) {
            Note("se " + std::to_string(v) + " " + std::to_string(vol) + " " + std::to_string(pan));
        };
        sound.stopSe = [](int32_t v, int32_t) { Note("stop " + std::to_string(v)); };
        sound.playVoice = [](int32_t v, int32_t, int32_t) { Note("voice " + std::to_string(v)); };
        // One voice number at most counts as playing; a test sets voiceBusy to choose it, and -1
        // stands for none.
        sound.isVoicePlaying = [](int32_t v) { return v == voiceBusy; };
        Links<PlayerLinks>().killPlayerShots = [](int32_t side) {
            Note("kill shots " + std::to_string(side));
        };
        voiceBusy = -1;
        StartGame();
        PlayerParam& p = game->GetParamBlock()->player[0];
        // Speeds are given in tenths: 50 here becomes a normalSpeed of 5.0f in the player's
        // status.
        p.words[kNormalSpeed] = 50;
        p.words[kVelnoSpeed] = 30;
        p.words[kNormalShotInterval] = 4;
        p.words[kNormalShotNums] = 3;
        p.words[kHtShotInterval] = 2;
        p.words[kHtShotNums] = 5;
        p.words[kShotMaxNums] = 10;
        PlayState& ps = *game->GetPlayState();
        ps.playMode = kPlayModeNormal;
        // Creation copies these into the player's status, so changing them after Make does not
        // alter an existing player.
        ps.startLives = 3;
        ps.startStock = 2;
        ps.playerMargin = 32.0f;
        ps.characterVoicesOn = 1;
        GameSettings& s = *game->GetSettings();
        // Full volume with a centred balance is what makes the hit sound's entry read 65536 and 0.
        s.seVolume = 100;
        s.soundBalance = 0;
        s.rapidShotEnabled = 1;
        s.gameMode = 0;
        s.demoSound = 1;
    }
    void TearDown() override {
        // The Game goes down first, while the model and texture its players use still exist; the
        // static pointers are cleared afterwards so the next test cannot inherit them.
        host.Shutdown();
        ResetPlayerPartFactories();
        TestCharacter::model = nullptr;
        TestCharacter::texture = nullptr;
        GameFixture::TearDown();
    }

    // Creates the side's player (factory = side, character 0), running from the next
    // frame; InPlay puts it in state 3 without its entry.
    TestCharacter* Make(int32_t side, int32_t factory = -1) {
        game->CreatePlayer(side, factory < 0 ? side : factory, 0, 0);
        auto* p = static_cast<TestCharacter*>(game->GetPlayer(side));
        host.RunFrames(1);
        return p;
    }
    // Needs a successful creation, as the pointer from Make is used unchecked. Invincibility is
    // cleared so that a hit counts at once.
    TestCharacter* InPlay(int32_t side, int32_t factory = -1) {
        TestCharacter* p = Make(side, factory);
        p->SetState(PlayerStatus::kInPlay, 0);
        p->SetInvincible(0);
        return p;
    }
    // Holds or releases a pad input (0..7) of a side from the next frame on.
    void Set(int32_t side, int32_t input, bool down) {
        Game::GetPadRaw(game->PadIndex(side))->InputWords()[input] = down ? 1 : 0;
    }
    // Pads are updated before the frame so it sees what Set wrote, and the number rises first, so
    // the first step after setup logs its shots as "@1".
    void Step(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t slot = 0; slot < 2; ++slot)
                Game::GetPadRaw(slot)->Update();
            ++TestCharacter::frame;
            Frame();
        }
    }
    float* Pos(Player* p) { return p->GetPosition(); }

    // Static so that the captureless isVoicePlaying hook can read it.
    static inline int32_t voiceBusy = -1;
    SRsc_Model_Ex m_model;

private:
    void BuildModel() {
        std::vector<SGpFrame>& f = SRsc_Model_ExProbe(m_model).Frames();
        // The vector is sized before the parents are linked, because growing it later could move
        // the frames whose addresses were passed on.
        f.resize(3);
        f[1].SetParent(&f[0]);
        f[2].SetParent(&f[1]);
        m_model.motionLength = 200.0f;
    }
};

} // namespace playertest
