#pragma once
// The "GAME OVER" caption: two red glowing lines race in from the top and bottom edges,
// a dark band opens between them and the eight letters slide in from the middle out
// (G A M E above the centre, O V E R below). It ends itself after 227 frames and posts
// nothing: the stage runs the game-over sequence.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PrimEntryA;

class GameOverDisplay : public SProc {
public:
    static constexpr int32_t kLineFrames = 25;
    static constexpr int32_t kBandFrames = 20;
    static constexpr int32_t kHoldFrames = 180;
    static constexpr int32_t kLetterFrames = 20;
    static constexpr float kBandOpacityMax = 0.95f;

    struct Letter {
        PrimEntryA* sprite = nullptr;
        int32_t age = 0;
        bool started = false;
    };

    ~GameOverDisplay() override;
    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleBegin(int32_t) override {}
    void HandleEnd(int32_t) override {}

private:
    // Tests read the state below through it.
    friend class GameOverDisplayProbe;

    SGpObj_PrimDQuadV m_band;
    SGpObj_PrimD m_lines;
    int32_t m_state = 0;
    SVec2 m_line0{0, 0};
    SVec2 m_line1{0, 0};
    int32_t m_counter = 0;
    float m_progress = 0.0f;
    float m_bandOpacity = 0.0f;
    Letter m_letters[8];
};

SProc* CreateGameOverDisplay();
