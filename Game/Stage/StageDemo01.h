#pragma once
// The attract demo: stage 1 played by itself between title loops. Its players are driven
// by the two recorded replays instead of the pads; it shows a banner and a blinking
// caption, fades out after 1740 frames of play (or leaves when a button is pressed) and
// hands on to the high-score display or the title. A replay stores only input, so the
// stage stays in step with its recording only if it runs exactly as it did when recorded;
// the random value it prints at the end tells whether it did.
#include "Game/Stage/Stage01.h"
#include "Game/Toolkit/TextLabel.h"

#include <cstdint>

class PrimEntryA;

class StageDemo01 : public Stage01 {
public:
    enum DemoPhase : int32_t {
        kWaiting = 0, // the stage is loading
        kPlaying = 1,
        kFinishing = 2,
        kDone = 3,
        kLeaving = 10, // a button was pressed: fading out
    };
    static constexpr int32_t kFadeFrame = 1680;
    static constexpr int32_t kEndFrame = 1740;
    static constexpr int32_t kFadeFrames = 60;
    static constexpr int32_t kLeaveFrames = 60;
    static constexpr const char* kReplayNames[2] = {"\\common\\Demo01_1p.rpd",
                                                    "\\common\\Demo01_2p.rpd"};

    StageDemo01();
    // The banner's sprite goes back to its pool.
    ~StageDemo01() override;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // The caption of a second of the demo's life (any second; the table repeats every 4)
    // in free play or coin mode.
    static const char* CaptionText(uint32_t second, bool freePlay);
    // The ranking slot the high-score display shows after the one last shown: the next,
    // skipping 9 and 19, and 0 after 20.
    static int32_t NextRankSlot(int32_t last);

private:
    // Tests read the state below through it.
    friend class StageDemo01Probe;

    void StartPlayback();
    void Play();
    void Finish();

    int32_t m_savedGameMode = 0;
    int32_t m_playbackFrame = 0;
    int32_t m_demoPhase = kWaiting;
    int32_t m_replayMode = 2;
    int32_t m_leaveCounter = 0;
    PrimEntryA* m_banner = nullptr;
    TextLabel m_caption;
};
