/*
 * Runs the opening of a stage as a chain of states stepped by HandleMain: fade in, music, script,
 * fade out, then the request for the stage. HandleInit opens the track, and the music state starts
 * it some frames later. The music and talk managers may be absent, in which case their steps are
 * passed over and the chain still reaches its end.
 */
#include "Game/Screen/StageProlog.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Sound/BgmMan.h"

namespace {

// Channel 0 is spared by BgmMan::StopOthers while the prologue opens its track.
constexpr uint32_t kProtectChannel0 = 1;

} // namespace

void HoldWaitingPanels() {
    const HudCalls& hud = Seams<HudCalls>();
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t state = hud.slotState(side);
        if (state == kPanelCoinToStart || state == kPanelPressToStart)
            hud.setPanelState(side, kPanelHeldStart);
    }
}

void StageProlog::HandleInit(int32_t) {
    SetName("StageProlog");
    m_state = kStart;
    Seams<HudCalls>().setDrawMode(1);
    HoldWaitingPanels();
    // The screen fixtures run the talk screens without the music and talk managers.
    if (BgmMan* bgm = GetBgmMan()) {
        bgm->protectedMask = kProtectChannel0;
        bgm->OpenTrack(0, kTrack, 1);
    }
    SetResult(0);
}

void StageProlog::HandleDispose(int32_t) {
    // Clears the mask as well when the scene ends before the music has started; otherwise the
    // channel would stay protected.
    if (BgmMan* bgm = GetBgmMan()) bgm->protectedMask = 0;
}

void StageProlog::HandleMain(int32_t) {
    Game* game = Game::Instance();
    BgmMan* bgm = GetBgmMan();
    EventMan* talk = GetEventMan();
    switch (m_state) {
    case kStart:
        game->Fade(0, 1.0f, 60);
        m_counter = 0;
        m_state = kMusic;
        break;
    case kMusic:
        if (m_counter++ > 30) {
            m_counter = 0;
            m_state = kTalk;
            if (talk) talk->StartScript(kTalkOpening);
        }
        // The counter has already been raised above, so the music starts on the tenth call; the
        // script follows on the 32nd, when the old value is 31.
        if (m_counter == 10 && bgm) {
            bgm->protectedMask = 0;
            bgm->FadeInPlay(0, 60, -5000, bgm->GetTrackVolume(kTrack), 1);
        }
        break;
    case kTalk:
        if (talk && talk->GetState() != 0) break;
        m_counter = 0;
        m_state = kFadeOut;
        game->Fade(0, 0.0f, 60);
        if (bgm) bgm->FadeOut(0, 50, -10000);
        break;
    case kFadeOut:
        // Waits out the 60-frame fade before the stage is asked for: the test first passes on the
        // 62nd call.
        if (m_counter++ > 60) {
            m_state = kDone;
            Kill(0);
            Seams<HudCalls>().setDrawMode(0);
            game->PostRequest(kRequestStage, game->GetPlayState()->stageCode, 0, 0, 0);
        }
        break;
    default:
        break;
    }
}
