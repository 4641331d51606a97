// The continue countdown's behaviour: the full-screen intro (a band sweeping across while
// a dark-blue ellipse fades in), the count of twenty seconds that SHOT speeds up, the
// accept on START and the time-out that ends the player's game.
#include "Game/Screen/ContinueScreen.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageLinks.h"
#include "Game/Core/TalkCalls.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Input/SPad.h"

namespace {

// The band's eight rows below y ScreenTop + 298, and their colours as left-right pairs.
constexpr float kBandRows[8] = {-0.2f, 0.2f, 0.8f, 1.2f, 2.8f, 3.2f, 3.8f, 4.2f};

// A value of 0 counts as the press, and a missing pad never presses.
bool ShotPressed(const SPad* pad) {
    return pad && pad->GetShot() == 0;
}

bool StartPressed(const SPad* pad) {
    return pad && pad->GetStart() == 0;
}

// The running tick is stopped first, so that quick presses of SHOT restart the sound instead of
// piling it up.
void Tick(Game& game) {
    Seams<SoundCalls>().stopSe(kSeContinueTick, 0);
    PlayGameSe(game, kSeContinueTick);
}

} // namespace

ContinueScreen::~ContinueScreen() = default;

// ReleaseHold later decides from the phase saved here, so this has to run while the phase to
// return to still stands.
void ContinueScreen::Reset() {
    m_introState = 0;
    m_bandProgress = 0.0f;
    m_bandCounter = 0;
    const Game* game = Game::Instance();
    m_savedPhase = game->GetPhase();
}

void ContinueScreen::HandleInit(int32_t frames) {
    SetName("Continue");
    m_frames = frames;
    m_shownSeconds = frames / 60;
    // Eight rows of two points make the 16 vertices. The colours run clear, blue, white, blue,
    // clear from top to bottom and are set once; SweepBand moves only the positions.
    if (m_band.AllocStrips(1, 16) >= 0) {
        const SVec4 clear(0, 0, 1, 0), blue(0, 0, 1, 1), white(1, 1, 1, 1);
        const SVec4* colours[16] = {&clear, &clear, &blue, &blue, &blue, &blue, &white, &white,
                                    &white, &white, &blue, &blue, &blue, &blue, &clear, &clear};
        m_band.SetCursor(0, 0);
        for (const SVec4* c : colours) {
            m_band.SetColorV(c);
            m_band.NextVertex();
        }
        m_band.SetDrawCount(1);
    }
    m_introState = 0;
    m_bandProgress = 0.0f;
    m_bandCounter = 0;
    // The request can come back null, so each later use of the caption tests it. Its alpha starts
    // at 0 and is raised when the sweep ends.
    m_caption = m_sprites.AddRequest();
    if (m_caption) {
        m_caption->position = SVec4(kScreenLeft + 201.0f, kScreenTop + 288.0f, 0.0f, 0.0f);
        m_caption->cell = &ContinueCaptionCell;
        m_caption->colour = SVec4(1.0f, 1.0f, 1.0f, 0.0f);
        m_caption->scale = SVec2(1.0f, 1.0f);
        m_caption->rotation = 0.0f;
        m_caption->billboard = 0;
    }
    m_discCenterColor = m_discRimColor = SVec4(0.0f, 0.0f, 0.3f, 0.0f);
    m_disc.Build(320.0f, 36, &m_discCenterColor, &m_discRimColor);
    // The check keeps a repeated INIT from attaching the disc twice.
    if (m_discFrame.GetAttachedCount() == 0) m_discFrame.Attach(&m_disc);
    m_label.Setup(SpriteFontSmall, 64, 8.0f, 12.0f, TextLabel::kAlignCenter, 0);
    m_digits.Init(2);
    SetResult(0);
}

void ContinueScreen::HandleKill(int32_t arg) {
    if (m_caption) DeleteOwned(m_caption);
    SProc::HandleKill(arg);
}

void ContinueScreen::SweepBand() {
    ++m_bandCounter;
    m_bandProgress = float(m_bandCounter) / float(kSweepFrames);
    // The left points stay at the screen edge and the right ones ease across, so the band grows
    // from left to right.
    const float right = EaseOutSine(kScreenLeft, kScreenRight, m_bandProgress);
    m_band.SetCursor(0, 0);
    for (float d : kBandRows) {
        m_band.SetPosition(kScreenLeft, kScreenTop + 298.0f + d, 0.0f);
        m_band.NextVertex();
        m_band.SetPosition(right, kScreenTop + 298.0f + d, 0.0f);
        m_band.NextVertex();
    }
    // Only the counter is reset; the progress remains 1, so the disc centre below ends at alpha
    // 0.5. The rim stays transparent.
    if (m_bandCounter >= kSweepFrames) {
        m_bandCounter = 0;
        m_introState = 1;
        if (m_caption) m_caption->colour.w = 1.0f;
    }
    const SVec4 centre(0.0f, 0.0f, 0.3f, 0.5f * m_bandProgress);
    m_disc.SetCenterColor(&centre);
}

void ContinueScreen::HandleMain(int32_t) {
    Game* game = Game::Instance();
    if (game->IsPaused()) return;
    // A countdown for one side has no sweep: its first MAIN just marks the intro as done, and
    // counting starts with the next.
    if (m_side == 0 || m_side == 1) {
        if (m_introState == 0)
            m_introState = 1;
        else
            CountDown();
    } else if (m_introState == 0) {
        SweepBand();
    } else {
        CountDown();
    }
}

void ContinueScreen::ReleaseHold() {
    Game& game = *Game::Instance();
    // A hold that was in force before the countdown is put back; from any other phase the game
    // returns to play.
    SetPhase(game, m_savedPhase == Game::kPhaseHeld ? Game::kPhaseHeld : Game::kPhasePlay);
    Links<StageLinks>().setMapStopped(false);
}

void ContinueScreen::Revive(int32_t player) {
    Game& game = *Game::Instance();
    if (game.IsPlayerActive(player)) {
        Player* p = game.GetPlayer(player);
        // Only a player that is out is reset, but the continue is recorded either way.
        if (p && p->GetStatus()->state == PlayerStatus::kOut) {
            p->ResetForPlay(0);
            p->SetState(2, 0);
        }
    }
    PlayRecord& record = *game.GetPlayRecord(player);
    ++record.continues;
    ++record.stageContinues;
}

void ContinueScreen::CountDown() {
    Game& game = *Game::Instance();
    GameInterface* hud = GetGameInterface();
    if (m_side == 0 || m_side == 1) {
        const int32_t s = hud->SlotState(m_side);
        // Leaving before the decrement makes the count stand still while the slot is in one of
        // these states.
        if (s == kPanelHeldContinue || s == kPanelNone) return;
        if (game.GetPhase() == Game::kPhaseHeld) HoldSlot(m_side);
    }
    --m_frames;
    const bool shot = m_player == kBothPlayers
                          ? ShotPressed(Game::GetPadRaw(0)) || ShotPressed(Game::GetPadRaw(1))
                          : ShotPressed(game.GetPad(m_player));
    if (shot) {
        // SHOT drops the rest of the current second: with 15 shown and 929 frames left the count
        // jumps to 900. If the count is exactly 900, 15 becomes 14 and it jumps to 840, so the
        // press is not lost.
        if (m_frames < kSpeedUpBelow) {
            if (m_frames % 60 == 0) --m_shownSeconds;
            m_frames = m_shownSeconds * 60;
            Tick(game);
        }
    } else if (m_frames / 60 != m_shownSeconds) {
        // Without SHOT the tick sounds when the whole second changes: 900 to 899 frames turns 15
        // into 14.
        Tick(game);
        m_shownSeconds = m_frames / 60;
    }
    if (m_frames <= 0) {
        Kill(0);
        if (m_player == kBothPlayers) {
            game.KillPlayer(1);
            game.KillPlayer(0);
        } else {
            game.KillPlayer(m_player);
        }
        hud->OnContinueResult(true);
        return;
    }
    // With a single player waiting, only that player's START counts, and accepting ends the
    // countdown.
    if (m_player == 0 || m_player == 1) {
        if (!StartPressed(game.GetPad(m_player))) return;
        PlayGameSe(game, kSeStart);
        Kill(0);
        hud->OnContinueResult(false);
        // The stage is let go only from the frozen phase and when the talk's run state is 0;
        // otherwise phase and map are left as they are.
        if (game.GetPhase() == Game::kPhaseFrozen && Seams<TalkCalls>().runState() == 0)
            ReleaseHold();
        Revive(m_player);
        return;
    }
    // With both players waiting, pad 0 wins if both press in the same frame.
    int32_t p = -1;
    if (StartPressed(game.GetPad(0)))
        p = 0;
    else if (StartPressed(game.GetPad(1)))
        p = 1;
    if (p < 0 || (hud->SlotState(p) == kPanelHeldContinue)) return;
    PlayGameSe(game, kSeStart);
    Revive(p);
    // The countdown goes on for the other player with a full count. As m_side is now 0 or 1, it
    // changes from the full-screen form to the small label.
    m_player = m_side = 1 - p;
    m_frames = kFrames;
    ReleaseHold();
}

void ContinueScreen::HandleDraw(int32_t) {
    if (m_side == 0 || m_side == 1) {
        GameInterface* hud = GetGameInterface();
        // These are the same states in which CountDown stands still, so a stopped count is not
        // shown.
        const int32_t s = hud->SlotState(m_side);
        if (s == kPanelHeldContinue || s == kPanelNone) return;
        m_label.Clear();
        m_label.SetPos(m_side == 0 ? -150.0f : 150.0f, -274.0f);
        m_label.SetScale(1.0f, 1.0f);
        m_label.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_label.Printf("CONTINUE%02d", m_frames / 60);
        m_label.Build();
        m_label.Entry(kPrioFade);
        return;
    }
    // Scaling the height to a fifth turns the disc into the ellipse: 320 across becomes 64
    // upwards.
    m_discFrame.GetMatrix()
        ->LoadPreset(1)
        .PreScale(1.0f, 0.2f, 1.0f)
        .SetTranslation(0.0f, -24.0f, 0.0f);
    m_discFrame.EntryPrio(kPrioScreen);
    // The disc leaves its transform behind; the rest is drawn untransformed.
    GetTransformPacket(1)->EntryPrio(kPrioScreen);
    m_band.EntryPrio(kPrioScreen);
    // The digits wait until the sweep is over, which is also when the count begins.
    if (m_introState != 0) {
        const float at[2] = {64.0f, -32.0f};
        m_digits.Draw(kPrioScreen, at, m_frames, 1.0f, false);
    }
    m_sprites.EntryPrio(kPrioScreen);
}
