/*
 * Runs stage 1 as a demo played from two replays, with a banner and a caption over it. HandleInit
 * saves the game mode and sets arcade mode, HandleMain opens the replays once the stage is past
 * loading and counts the frames, and Finish clears the stage and asks for the next screen. A
 * button seen in HandleEnd leads there early, through a fade and a wait. HandleDispose gives the
 * saved mode back.
 */
#include "Game/Stage/StageDemo01.h"

#include "Game/Core/CoinCounter.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/OwnedPtr.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/Replay.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Effect/SpriteFonts.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SDebug.h"

namespace {

// The ranking table's "no new entry": the display shows the slot without a highlight.
constexpr int32_t kNoEntryPosition = 20;
constexpr int32_t kNoEntryValue = 20;
constexpr int32_t kNoEntryClass = 15;
constexpr int32_t kLastRankSlot = 20;

// The caption's sprite font: proportional, centred lines.
constexpr int32_t kCaptionCapacity = 64;
constexpr float kCaptionAdvance = 11.0f;
constexpr float kCaptionLineHeight = 12.0f;
constexpr float kCaptionX = 2.0f;
constexpr float kCaptionY = -36.0f;

// The banner's cell, 123 texels high, stands on the bottom edge of the play field.
constexpr int32_t kBannerHeight = 123;
// The halving is in whole numbers, 123 / 2 = 61, so the banner's centre stands 61 units from the
// bottom edge.
constexpr float kBannerY = kScreenBottom - float(kBannerHeight / 2);

} // namespace

StageDemo01::StageDemo01() = default;

StageDemo01::~StageDemo01() {
    DeleteOwned(m_banner);
}

// Each text shows for one second in four, with an empty second after it, so the caption blinks.
const char* StageDemo01::CaptionText(uint32_t second, bool freePlay) {
    switch (second % 4) {
    case 0:
        return freePlay ? "       FREE PLAY       " : "PRESS ANY KEY\n TO START";
    case 2:
        return freePlay ? "PRESS START BUTTON\n TO START" : "   GAME OVER    \n";
    default:
        return "";
    }
}

// Steps to the next slot, passing over 9 and 19: 8 gives 10, 18 gives 20, and 20 wraps to 0.
int32_t StageDemo01::NextRankSlot(int32_t last) {
    int32_t slot = last + 1;
    if (slot == 9 || slot == 19) ++slot;
    return slot > kLastRankSlot ? 0 : slot;
}

void StageDemo01::HandleInit(int32_t) {
    SetName("StageDemo01");
    m_playbackFrame = 0;
    m_demoPhase = kWaiting;
    m_leaveCounter = 0;
    DeleteOwned(m_banner);

    Game* game = Game::Instance();
    m_replayMode = Replay::kPlay;
    // The demo is recorded in arcade mode; the player's choice comes back at DISPOSE.
    m_savedGameMode = game->GetSettings()->gameMode;
    // Set before Stage01::HandleInit below, so the stage's own set-up already runs in arcade mode.
    ApplyGameMode(*game, kGameModeArcade);
    game->GetPlayState()->playMode = kPlayModeDemo;
    GameInterface* hud = GetGameInterface();
    hud->SetSlotState(0, kPanelNone);
    hud->SetSlotState(1, kPanelNone);
    m_caption.Setup(SpriteFontSmall, kCaptionCapacity, kCaptionAdvance, kCaptionLineHeight,
                    TextLabel::kAlignCenter, 0);

    Stage01::HandleInit(0);
    SetResult(0);
}

void StageDemo01::HandleMain(int32_t arg) {
    Stage01::HandleMain(arg);
    switch (m_demoPhase) {
    case kWaiting:
        if (GetPhase() > 0) StartPlayback();
        break;
    case kPlaying:
        Play();
        break;
    case kFinishing:
        Finish();
        break;
    case kLeaving:
        // The counter is above 0 from here on, which is how Finish tells a button press from a
        // demo that ran to its end.
        if (++m_leaveCounter > kLeaveFrames) m_demoPhase = kFinishing;
        break;
    default:
        break;
    }
}

void StageDemo01::StartPlayback() {
    for (int32_t side = 0; side < 2; ++side)
        g_Replays[side].Open(m_replayMode, kReplayNames[side]);
    // Set before the banner is asked for: without one the demo plays on and does not try again.
    m_demoPhase = kPlaying;
    Game* game = Game::Instance();
    m_banner = game->GetSpriteBatch(kPrioFade)->AddRequest();
    if (!m_banner) return;
    m_banner->position = SVec4(0.0f, kBannerY, 0.0f, 1.0f);
    m_banner->scale = SVec2(1.0f, 1.0f);
    m_banner->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    m_banner->rotation = 0.0f;
    m_banner->cell = &DemoCaptionCell;
}

void StageDemo01::Play() {
    Game& game = *Game::Instance();
    // Both tests come before the count goes up, so the first call is frame 0.
    if (m_playbackFrame == kFadeFrame) game.Fade(0, 0.0f, kFadeFrames);
    if (m_playbackFrame == kEndFrame) {
        m_demoPhase = kFinishing;
        // The value is printed in 65536ths: 0.5 would show as 00032768.
        DebugPrintf("final random value = %08d\n", int32_t(RandUnit() * 65536.0f));
    }
    ++m_playbackFrame;
}

void StageDemo01::Finish() {
    Game& game = *Game::Instance();
    // Kills this process too; the rest of this frame's work still runs.
    ClearStage(game);
    GameInterface* hud = GetGameInterface();
    hud->ResetSide(0);
    hud->ResetSide(1);
    hud->ClearPopups();
    game.KillPlayer(0);
    game.KillPlayer(1);
    // A counter of 0 means the recording ran out: the ranking screen follows, on the slot after
    // the last one shown and with no new entry. Otherwise a button was pressed and the title's
    // menu follows.
    if (m_leaveCounter == 0) {
        Ranking* ranking = GetRanking();
        ranking->SetLastResult(NextRankSlot(ranking->GetLastSlot()), kNoEntryPosition,
                               kNoEntryValue, kNoEntryClass);
        GetGameInterface()->SetDrawMode(1);
        game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
        game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
        game.PostRequest(kRequestHighScore, 0, 0, 0, 0);
    } else {
        game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
        game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
        game.PostRequest(kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0);
    }
    // HandleMain does nothing in this phase, so the requests are not posted a second time.
    m_demoPhase = kDone;
}

void StageDemo01::HandleEnd(int32_t arg) {
    Stage01::HandleEnd(arg);
    Game* game = Game::Instance();
    // Only the playing phase listens, so a second press during the wait restarts neither the fade
    // nor the counter.
    if (m_demoPhase != kPlaying || !AnyButtonPressed(*game)) return;
    game->Fade(0, 0.0f, kFadeFrames);
    game->GetPlayState()->leftWithStart = 1;
    m_leaveCounter = 0;
    m_demoPhase = kLeaving;
}

void StageDemo01::HandleDraw(int32_t arg) {
    Stage01::HandleDraw(arg);
    if (m_demoPhase <= kWaiting) return;
    Game* game = Game::Instance();
    const bool freePlay = IsFreePlay(*game->GetSettings());
    m_caption.Clear();
    m_caption.SetPos(kCaptionX, kCaptionY);
    // Whole seconds at 60 frames each: frame 130 is second 2, the "GAME OVER" text when play is
    // not free.
    m_caption.AppendPrintf("%s", CaptionText(GetFrameCount() / 60, freePlay));
    m_caption.Build();
    m_caption.Entry(kPrioFade);
}

void StageDemo01::HandleDispose(int32_t arg) {
    // The Game's destructor disposes its children after it has stopped being the instance.
    if (Game* game = Game::Instance()) {
        ApplyGameMode(*game, m_savedGameMode);
        game->GetPlayState()->playMode = kPlayModeNormal;
    }
    // Playback writes nothing; the records go off, so the players read the pads again.
    for (Replay& replay : g_Replays)
        replay.Save();
    Stage01::HandleDispose(arg);
    DeleteOwned(m_banner);
}
