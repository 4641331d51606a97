/*
 * Steps through choosing a name, confirming it and starting the stage, with m_step as the only
 * record of progress. HandleMain prints the menu anew on each call and reads pad 0; HandleEnd lets
 * C leave as long as nothing has started.
 */
#include "Game/Debug/MapTest.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/SceneTable.h"
#include "Game/Debug/TestMenuText.h"

namespace {

constexpr const char* kStageNames[MapTest::kStages] = {"STAGE1", "STAGE2", "STAGE3", "STAGE4",
                                                       "STAGE5"};

} // namespace

void MapTest::HandleInit(int32_t) {
    SetName("MapTest");
    m_step = kChoosing;
    m_cursor = 0;
    SetResult(0);
}

void MapTest::HandleMain(int32_t arg) {
    DebugString* debug = GetDebugString();
    Game* game = Game::Instance();
    const SPad* pad = Game::GetPadRaw(0);
    PrintDebugWhite(*debug, -210, -250, "MAP TEST");
    PrintDebugWhite(*debug, -210, -210, "STAGE\t   ->");
    PrintDebugHelp(*debug, 120);
    if (pad) {
        if (m_step == kChoosing) {
            if (pad->GetUp() == 0 && --m_cursor < 0) m_cursor = kStages - 1;
            if (pad->GetDown() == 0 && ++m_cursor >= kStages) m_cursor = 0;
            if (pad->GetShot() == 0) m_step = kConfirming;
            // Set after the cursor has moved, so the name shown and carried into the confirmation
            // matches the choice.
            m_name = kStageNames[m_cursor];
        } else if (m_step == kConfirming) {
            // In the else branch, so the shot that picks a name cannot also confirm it on the same
            // frame.
            if (pad->GetShot() == 0) {
                Kill(0);
                CreateProcOf(*game, GAME_LAYER_STAGE, GetSceneFactory(SceneClass::Stage01),
                             "Stage01", kMapViewArg);
                m_step = kStarted;
            } else if (pad->GetBomb() == 0) {
                m_step = kChoosing;
            }
        }
    }
    const bool red = m_step == kChoosing;
    debug->Print(-10, -210, m_name, 1.0f, red ? 0.0f : 1.0f, 0.0f, 1.0f);
    if (m_step == kConfirming) debug->Print(-10, -10, "OK?", 1.0f, 0.0f, 0.0f, 1.0f);
    // Drops the text printed above on the frame the stage starts.
    if (m_step == kStarted) debug->Clear();
    SendToChildren(EVENT_MAIN, arg);
}

void MapTest::HandleEnd(int32_t arg) {
    LeaveOnC(*this, m_step < kStarted);
    SendToChildren(EVENT_END, arg);
}
