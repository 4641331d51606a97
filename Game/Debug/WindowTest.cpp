/*
 * Runs a small state machine over the talk window's pictures. HandleEnd writes the quads and moves
 * the steps on: loading, building the closed frame, opening it along a key curve, then showing
 * plate and label until SHOT draws a new pick and goes back to building. HandleDraw submits what
 * the current step has ready, the texture ahead of the quads that use it. The cells come from one
 * shared table, and SetPick keeps frame, plate and label in agreement.
 */
#include "Game/Debug/WindowTest.h"

#include "Game/Core/Game.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Screen/CellQuads.h"
#include "Game/Screen/ScreenImage.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

constexpr uint32_t kGroup = 1;

// The resource row and the cells are given the address of this pointer, not its value at that
// time.
SRsc* g_talkImage = nullptr;
constinit const SRscEntry kRscList[] = {
    {&g_talkImage, kRscTagImage, "\\common\\k3_eventdemo"},
    {},
};

struct CellRow {
    float x, y, w, h, offsetX, offsetY;
};
// Rectangles of the 512 x 256 talk texture: the two frame styles (plate, left, middle,
// right) and the sixteen labels. The pivots are kept with the cells and not used.
constexpr CellRow kCellRows[WindowTest::kCellCount] = {
    {280, 1, 191, 28, 95, 14},  {281, 31, 27, 97, 13, 48},   {309, 31, 15, 97, 8, 48},
    {327, 31, 25, 97, 12, 48},  {280, 129, 191, 28, 95, 14}, {281, 159, 27, 97, 13, 48},
    {309, 159, 15, 97, 8, 48},  {327, 159, 25, 97, 12, 48},  {1, 1, 110, 9, 32, -4},
    {1, 97, 81, 9, 4, -4},      {121, 97, 112, 9, 35, -4},   {121, 25, 156, 9, 79, -4},
    {1, 73, 99, 9, 22, -4},     {1, 25, 109, 9, 32, -4},     {1, 49, 78, 9, 1, -4},
    {121, 73, 79, 9, 2, -4},    {121, 49, 108, 9, 31, -4},   {1, 121, 93, 9, 16, -4},
    {121, 121, 147, 9, 70, -4}, {1, 145, 105, 9, 28, -4},    {121, 145, 104, 9, 27, -4},
    {1, 169, 65, 9, -12, -4},   {121, 169, 121, 9, 44, -4},  {121, 1, 83, 9, 6, -4},
};

struct Cells {
    SGpCell cells[WindowTest::kCellCount + WindowTest::kSpareCellCount];
    Cells() {
        const SVec2 textureSize(512.0f, 256.0f);
        for (int32_t i = 0; i < WindowTest::kCellCount; ++i) {
            const CellRow& r = kCellRows[i];
            const SVec2 pos(r.x, r.y), size(r.w, r.h), offset(r.offsetX, r.offsetY);
            cells[i] = SGpCell(&g_talkImage, 0, &textureSize, &pos, &size, &offset, 0, 0);
        }
        // Must follow the loop above, since it copies what that one filled: cell 24 repeats cell
        // 18 and cell 29 repeats cell 23.
        for (int32_t i = 0; i < WindowTest::kSpareCellCount; ++i)
            cells[WindowTest::kCellCount + i] = cells[WindowTest::kSpareCellFirst + i];
    }
};

// Top-left corners of the frame's left, middle and right parts, the plate and its label.
constexpr float kFrameX[3] = {-234.0f, -209.0f, -194.0f};
constexpr float kFrameY = 198.0f;
constexpr float kPlateX = -234.0f, kPlateY = 189.0f;
constexpr float kLabelX = -218.0f, kLabelY = 190.0f;
// Picks count from 1, so pick 1 takes cell 8, the first label, and pick 16 takes cell 23, the
// last.
constexpr int32_t kLabelCellBase = 7;
const SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A cell's quad from its top-left corner, its width grown by extra.
void PutCell(SGpObj_PrimDTQuad& prim, int32_t index, int32_t cell, float x, float y,
             float extra = 0.0f) {
    // A copy, so that the widening leaves the shared cell as it is. The index must be one of the
    // table's, as the pointer is used directly.
    SGpCell c = *WindowTest::Cell(cell);
    c.size.x += extra;
    WriteCellQuad(prim, index, c, x, y, kWhite);
}

} // namespace

const SGpCell* WindowTest::Cell(int32_t i) {
    // Built on the first call and kept for the rest of the run.
    static const Cells cells;
    return i >= 0 && i < kCellCount ? &cells.cells[i] : nullptr;
}

int32_t WindowTest::DrawPick() {
    // The cast drops the fraction: a draw of 0.5 gives 8.5 and so pick 8.
    return static_cast<int32_t>(RandUnit() * 15.0f + 1.0f);
}

void WindowTest::SetPick(int32_t pick) {
    m_pick = pick;
    // Both follow from the pick and must change with it: pick 14 takes frame cells 5 to 7, plate
    // cell 4 and label cell 21.
    m_frameBase = FrameBaseOf(pick);
    m_plateCell = PlateCellOf(pick);
}

void WindowTest::HandleInit(int32_t) {
    SetName("WindowTest");
    LoadScreenList(kGroup, kRscList);
    m_step = kLoading;
    m_frame.Alloc(3);
    m_plate.Alloc(2);
    for (SGpObj_PrimDTQuad& spare : m_spareQuads)
        spare.Alloc(1);
    SetResult(0);
}

void WindowTest::HandleDraw(int32_t arg) {
    // The frame's quads are complete from kOpening on, because kBuilding moves the step only after
    // writing them.
    if (m_step > kBuilding) {
        // Without the picture (missing or unreadable) the quads would take whatever
        // texture was set before them: nothing is drawn.
        if (SGpObj_Texture* texture = ScreenTexture(g_talkImage)) {
            texture->EntryPrio(kPrioScreen);
            m_frame.EntryPrio(kPrioScreen);
            if (m_step > kOpening) m_plate.EntryPrio(kPrioScreen);
        }
    }
    SendToChildren(EVENT_DRAW, arg);
}

void WindowTest::HandleMain(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    if (pad && pad->GetButtonC() == 0) {
        Kill(0);
        Game* game = Game::Instance();
        game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
    }
    SendToChildren(EVENT_MAIN, arg);
}

void WindowTest::HandleEnd(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    const bool shot = pad && pad->GetShot() == 0;
    switch (m_step) {
    case kLoading:
        if (!ScreenLoadsDone()) return;
        m_step = kBuilding;
        SetPick(kFirstPick);
        break;
    case kBuilding:
        for (int32_t i = 0; i < 3; ++i)
            PutCell(m_frame, i, m_frameBase + i, kFrameX[i], kFrameY);
        // Set up again on each pass through this step, so that a replay opens from the start.
        m_opening.Create(2, 0);
        m_opening.SetKey(0, 0.0f, 0.0f, kCurveLinear);
        m_opening.SetKey(1, kOpenFrames, kOpenWidth, kCurveEaseOut);
        m_step = kOpening;
        break;
    case kOpening: {
        float v = 0.0f;
        int32_t state = 0;
        m_opening.Evaluate(&v, &state);
        // The middle part grows by v and the right part moves by v, which keeps them joined: at 0
        // the middle ends at -209 + 15 = -194, at 390 it ends at 196, each time where the right
        // part begins.
        PutCell(m_frame, 1, m_frameBase + 1, kFrameX[1], kFrameY, v);
        PutCell(m_frame, 2, m_frameBase + 2, kFrameX[2] + v, kFrameY);
        // The quads of this frame are already written, so the final width stays in them while
        // kShowing leaves the frame alone.
        if (state == 1) m_step = kShowing;
        m_opening.Step();
        break;
    }
    case kShowing:
        PutCell(m_plate, 0, m_plateCell, kPlateX, kPlateY);
        PutCell(m_plate, 1, m_pick + kLabelCellBase, kLabelX, kLabelY);
        if (shot) {
            // The plate written above still has the old pick. The new one reaches the frame in
            // kBuilding and the plate in the next kShowing.
            m_step = kBuilding;
            SetPick(DrawPick());
        }
        break;
    case kReplay:
        if (shot) m_step = kOpening;
        break;
    default:
        break;
    }
    SendToChildren(EVENT_END, arg);
}
