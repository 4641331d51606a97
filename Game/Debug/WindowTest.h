#pragma once
// Tries out the talk window's pictures: the frame of "\common\k3_eventdemo" opens sideways
// over 20 frames and a name plate with one of sixteen labels is put on it; SHOT replays
// the opening with a label drawn at random. C returns to the debug menu.
#include "Game/Stage/StageBase.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"

#include <cstdint>

class WindowTest : public StageBase {
public:
    enum Step : int32_t { kLoading = 0, kBuilding = 1, kOpening = 2, kShowing = 3, kReplay = 10 };
    static constexpr int32_t kCellCount = 24;
    // Copies of cells 18 to 23 kept after them; Cell does not reach them.
    static constexpr int32_t kSpareCellCount = 6;
    static constexpr int32_t kSpareCellFirst = 18;
    static constexpr int32_t kFirstPick = 14;
    static constexpr float kOpenWidth = 390.0f;
    static constexpr float kOpenFrames = 20.0f;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;

    // The test's cells on the talk texture; null outside 0..23.
    static const SGpCell* Cell(int32_t i);
    // The pick's frame cells start at 1 (picks below 13) or 5, its plate at 0 or 4.
    static int32_t FrameBaseOf(int32_t pick) { return pick < 13 ? 1 : 5; }
    static int32_t PlateCellOf(int32_t pick) { return pick < 13 ? 0 : 4; }
    // A pick from one draw of the program's generator: 1 to 15, and 16 for a draw of 1.
    static int32_t DrawPick();

private:
    friend class WindowTestProbe;

    void SetPick(int32_t pick);

    int32_t m_step = kLoading;
    int32_t m_pick = kFirstPick;
    int32_t m_frameBase = 5;
    int32_t m_plateCell = 4;
    SGpObj_PrimDTQuad m_unusedQuads;   // never allocated
    SGpObj_PrimDTQuad m_frame;         // left, middle (stretched), right
    SGpObj_PrimDTQuad m_plate;         // plate, label
    SGpObj_PrimDTQuad m_spareQuads[2]; // one quad each from INIT, never written
    KeyCurve m_opening;
};
