#pragma once
// The mode select: four menu rows (play mode, talk scenes, voices, music), each with a
// value slid in from the side with left and right, a glowing cursor moved with up and
// down. A confirm writes the values into the play state and opens the character
// selection in the same container; a cancel goes back to the title.
#include "Game/Screen/CellQuads.h"
#include "Game/Screen/CharSel.h"
#include "Game/Toolkit/CursorFrame.h"
#include "Game/Toolkit/Tween.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <memory>

class Game;

// The rows' values, kept for the whole run of the program.
extern int32_t ModeSelectValues[4];

class CharSel::ModeSelect : public SProc {
public:
    enum State : int32_t {
        kLoad = 0,
        kWaitLoad = 1,
        kSetUp = 2,
        kIntro = 3,
        kInput = 4,
        kDelay = 5,
        kFadeOut = 6,
        kDead = 7,
    };
    static constexpr int32_t kQuads = 31;
    static constexpr int32_t kMenuQuads = 29; // the labels, values and footer
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kRowStep = 137;

    ~ModeSelect() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t) override {}
    void HandleDispose(int32_t arg) override;

private:
    // Tests read the state below through it.
    friend class ModeSelectProbe;

    bool IsDecidePressed(Game& game) const;
    bool IsCancelPressed(Game& game) const;
    void StartIntro();
    void StepTweens();
    void SetUp();
    void StepState(Game& game);
    void Input(Game& game);
    void TakeButtons(Game& game);
    void SlideValue(int32_t row, int32_t dir);
    void Commit(Game& game) const;

    CellQuads m_arrowQuads;
    std::unique_ptr<CursorFrame> m_cursor;
    int32_t m_drawCounter = 0;
    uint8_t m_cancelled = 0;
    int32_t m_delay = 0;
    int32_t m_state = kLoad;
    int32_t m_row = 0;
    CellQuads m_menuQuads;
    SVec2 m_base[kQuads]{};
    Tween m_tweens[kQuads]{};
    int32_t m_charSelectParam = 0;
};
