/*
 * Steps through the end of a stage one HandleMain call at a time: a short wait, the ending script,
 * another short wait, then the request for the staff roll. Both waits share m_counter, which is
 * cleared on entering each. Kill comes before the final requests, and kDone leaves later calls
 * with nothing to do.
 */
#include "Game/Screen/StageEpilog.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Screen/StageProlog.h"

void StageEpilog::HandleInit(int32_t) {
    SetName("StageEpilog");
    m_state = kStart;
    HoldWaitingPanels();
    SetResult(0);
}

void StageEpilog::HandleMain(int32_t) {
    Game* game = Game::Instance();
    EventMan* talk = GetEventMan();
    switch (m_state) {
    case kStart:
        game->Fade(0, 0.0f, 1);
        m_counter = 0;
        m_state = kWait;
        break;
    case kWait:
        // The old value is compared, so the wait ends on the twelfth call, when it reads 11.
        if (m_counter++ > 10) {
            m_counter = 0;
            m_state = kTalk;
            Seams<HudCalls>().setDrawMode(1);
            if (talk) talk->StartScript(kTalkEnding);
        }
        break;
    case kTalk:
        if (talk && talk->GetState() != 0) break;
        m_counter = 0;
        m_state = kHold;
        game->Fade(0, 0.0f, 1);
        break;
    case kHold:
        if (m_counter++ > 10) {
            m_state = kDone;
            Kill(0);
            game->Fade(0, 0.0f, 1);
            Seams<HudCalls>().setDrawMode(0);
            // The two empty requests hold the staff roll back by two frames.
            game->PostRequest(kRequestEmpty, 0, 0, 0, 0);
            game->PostRequest(kRequestEmpty, 0, 0, 0, 0);
            game->PostRequest(kRequestStaffRoll, 0, 0, 0, 0);
        }
        break;
    default:
        break;
    }
}
