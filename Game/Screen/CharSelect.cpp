/*
 * Runs the character selection as a state machine: HandleMain waits for the pictures, starts the
 * scene once and steps the tweens, while HandleEnd moves the state on and rebuilds the picture.
 * The panels in child layers 0 and 1 call back to move cursors, choose variants and count
 * decisions. When the decisions equal the panels, the screen fades and Commit creates the players
 * and posts the next request. A cursor of -1 means the side is absent, and a variant of -1 that it
 * is still picking a character.
 */
#include "Game/Screen/CharSelect.h"

#include "Game/Core/Characters.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageCode.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Screen/CharSel.h"
#include "Game/Screen/FrontEndSelect.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/SelectInfo.h"
#include "Game/Screen/SelectPads.h"
#include "Game/Toolkit/Easing.h"
#include "Sound/BgmMan.h"

#include <new>

namespace {

constexpr int32_t kIntroFrames = 30;
constexpr SVec4 kWhite(1, 1, 1, 1);
constexpr SVec4 kClear(1, 1, 1, 0);
constexpr SVec4 kGuideHidden(1, 1, 0, 0);
// The preview state of the select screen.
constexpr int32_t kPreviewState = 9;
// Preview poses: standing, with familiar type 0 or 1, and moving aside for a joiner.
constexpr int32_t kPoseStand = 1, kPoseMoveAside = 4;

// Centred x of a side's preview: alone on the other half, with two players on its own.
float PreviewX(int32_t side, bool alone) {
    // A lone player 1 stands at entry 1, the right-hand place; after a join StepJoin eases it over
    // to entry 0.
    return CharSelectPlayerX[alone ? 1 - side : side].x;
}

const SVec2& FacePos(int32_t side) {
    return side == 0 ? SelectInfoFacePos1P : SelectInfoFacePos2P;
}

// Type 0 gives pose 2 and type 1 pose 3, the two values between standing and moving aside.
int32_t PoseOfVariant(int32_t v) {
    return v < 0 ? kPoseStand : v + 2;
}

} // namespace

void CharSelect::PlaySe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}

void CharSelect::SetPreviewPose(int32_t side, int32_t pose) {
    Game* game = Game::Instance();
    if (Player* p = game->GetPlayer(side)) p->SetSelectPose(pose);
}

void CharSelect::HandleInit(int32_t who) {
    SetName("CharSelect");
    // One child layer per side: IsPresent counts the children of the layer numbered like the side.
    ReserveLayers(2);
    m_decidedCount = 0;
    m_state = kSelecting;
    m_blinkTimer[0] = m_blinkTimer[1] = 0;
    LoadScreenList(2, CharSelectFaceRscList);
    m_started = 0;
    static constexpr int32_t kQuadsOf[kLayers] = {32, 32, 32, 1, 1};
    for (int32_t i = 0; i < kLayers; ++i)
        m_layers[i].Reserve(kQuadsOf[i]);
    const SVec2 still(0, 0), below(0, 164), left(-44, 0), right(44, 0);
    m_mainTween.Init(&below, &still, &kClear, &kWhite, kIntroFrames, kEaseOut);
    m_sideTween[0].Init(&left, &still, &kClear, &kWhite, kIntroFrames, kEaseOut);
    m_sideTween[1].Init(&right, &still, &kClear, &kWhite, kIntroFrames, kEaseOut);
    m_variant[0] = m_variant[1] = -1;
    // The sides start on different slots, and the cursor moves below keep them apart.
    m_cursor[0] = who == CharSel::kPlayer2 ? -1 : kSlotOspel;
    m_cursor[1] = who == CharSel::kPlayer1 ? -1 : kSlotZaline;
    // This must follow the cursors, because StartFace picks the picture from them.
    for (int32_t side = 0; side < 2; ++side)
        if (m_cursor[side] >= 0) StartFace(side);
    m_panelOffset[0] = m_panelOffset[1] = SVec2(0, 0);
    m_guideOn = 0;
    m_joining = 0;
    m_guideLines.AllocStrips(2, 2);
    // The end points are set just here; later code changes only the colour and the draw count of
    // the lines.
    const float ends[2][2] = {{108, -51}, {51, -103}};
    for (int32_t strip = 0; strip < 2; ++strip) {
        m_guideLines.SetCursor(strip, 0);
        m_guideLines.SetColorV(&kGuideHidden);
        for (float x : ends[strip]) {
            m_guideLines.SetPosition(x, 0, 0);
            m_guideLines.NextVertex();
        }
    }
    m_guideLines.SetDrawCount(0);
    m_blinkOn[0] = m_blinkOn[1] = 1;
    Game* game = Game::Instance();
    PlayState& play = *game->GetPlayState();
    play.progress = 1;
    // Commit sets this flag on a cancel. It is cleared here so that one cancel restarts the music
    // once.
    if (play.leftWithStart) {
        play.leftWithStart = 0;
        StartSelectMusic();
    }
    SetResult(0);
}

void CharSelect::HandleKill(int32_t) {
    if (EfxMan* efx = EfxMan::Instance()) efx->KillAll();
    if (S2PMan* s2p = S2PMan::Instance()) s2p->KillAll();
    KillChildren(0);
}

void CharSelect::HandleDispose(int32_t) {
    DropUnstartedRows(CharSelectFaceRscList);
}

// Restarts the portrait transparent and 200 units outside its place, so that each new face slides
// in. The cursor must already hold the new slot.
void CharSelect::StartFace(int32_t side) {
    const SVec2 still(0, 0), start(side == 0 ? -200 : 200, 0);
    m_faceTween[side].Init(&start, &still, &kClear, &kWhite, kIntroFrames, kEaseOut);
    m_face[side].Set(side, m_cursor[side], &FacePos(side), &m_faceTween[side]);
}

void CharSelect::SpawnPreview(int32_t side, bool alone) {
    Game* game = Game::Instance();
    if (m_cursor[side] < 0) return;
    // Shots of the former preview go before its successor appears.
    if (PShotMan* shots = GetPShotMan()) shots->KillShots(side);
    const int32_t c = CharSelectSlotChar[m_cursor[side]];
    // A preview needs a definite type, so an open choice is shown as type 0.
    const int32_t v = m_variant[side] < 0 ? 0 : m_variant[side];
    game->CreatePlayer(side, FactoryIndexOf(c, side), CharacterIdOf(c, v), c);
    // A joined side is passed over by TakeJoin and shows no press-to-start panel.
    game->GetPlayState()->joined[side] = 1;
    if (Player* p = game->GetPlayer(side)) {
        float* at = p->GetPosition();
        at[0] = PreviewX(side, alone);
        at[1] = 0.0f;
        p->SetState(kPreviewState, 0);
    }
}

// The old player has to go before the new one is created for the same side, and the pose comes
// last because it is given to the new player.
void CharSelect::OnCursorChanged(int32_t side) {
    Game::Instance()->KillPlayer(side);
    StartFace(side);
    SpawnPreview(side, OtherAbsent(side));
    SetPreviewPose(side, kPoseStand);
}

void CharSelect::SetCursorTo(int32_t side, int32_t slot) {
    m_cursor[side] = slot;
    m_blinkTimer[side] = 0;
    OnCursorChanged(side);
}

// Only slots 0, 1 and 5 are reached: 0 and 1 side by side on the top row, 5 below them.
void CharSelect::MoveHorizontal(int32_t side, int32_t) {
    // With just two slots on the row either direction means the same move, so the direction is
    // ignored. A slot held by the other player blocks it.
    side &= 1;
    const int32_t other = m_cursor[side ^ 1];
    if (m_cursor[side] == kSlotOspel && other != kSlotZaline)
        SetCursorTo(side, kSlotZaline);
    else if (m_cursor[side] == kSlotZaline && other != kSlotOspel)
        SetCursorTo(side, kSlotOspel);
}

// From slot 5 the cursor goes to 0, or to 1 when the other player holds 0.
void CharSelect::MoveUp(int32_t side) {
    side &= 1;
    if (m_cursor[side] != kSlotVaro) return;
    SetCursorTo(side, m_cursor[side ^ 1] == kSlotOspel ? kSlotZaline : kSlotOspel);
}

void CharSelect::MoveDown(int32_t side) {
    side &= 1;
    // One test covers both refusals: this cursor is already at the bottom, or the other player has
    // the slot.
    if (m_cursor[0] == kSlotVaro || m_cursor[1] == kSlotVaro) return;
    SetCursorTo(side, kSlotVaro);
}

// Moves the side's cursor off a slot it shares with the other, then refreshes face and preview
// even if the cursor stayed where it was.
void CharSelect::NormalizeCursor(int32_t side, bool force) {
    if (m_cursor[0] == m_cursor[1]) force = true;
    // Each step leaves the slot for a selectable one; slot 5 goes to 0 so that the loop
    // ends whatever the other cursor holds.
    for (int32_t i = 0; force && i < 3 && m_cursor[0] == m_cursor[1]; ++i) {
        int32_t& c = m_cursor[side];
        // Slot 0 goes to 1, slots 1 to 4 go to 0, and slots 6 to 8 go to 5. With both cursors on
        // 1, a single step to 0 ends the loop.
        c = c == kSlotOspel ? kSlotZaline
            : c < kSlotVaro ? kSlotOspel
            : c > kSlotVaro ? kSlotVaro
                            : 0;
    }
    OnCursorChanged(side);
}

void CharSelect::AddJoinPanel() {
    const int32_t side = m_joinPanelSide & 1;
    // The panel's INIT runs before the side gets its cursor, so it cannot rely on the slot chosen
    // below.
    CreateOwnedChild(*this, side, new (std::nothrow) SelectInfo, SelectInfo::InitArg(side, false));
    int32_t& c = m_cursor[side];
    // Each side prefers the slot of its own number. Player 2 joining while player 1 holds slot 1
    // steps down to 0; player 1 joining against slot 0 steps up to 1.
    c = side;
    for (int32_t i = 0; i < 10 && c == m_cursor[side ^ 1]; ++i)
        c = side == 0 ? (c + 1 > 8 ? 0 : c + 1) : (c - 1 < 0 ? 8 : c - 1);
    NormalizeCursor(side, false);
    m_blinkTimer[side] = 0;
}

// The type is part of the character id, so a change replaces the preview player instead of
// altering it. Going back to -1 brings a standing type 0 preview.
void CharSelect::SetVariant(int32_t side, int32_t v) {
    side &= 1;
    // An unchanged type leaves the preview alone, so it is not torn down and created again.
    if (v == m_variant[side]) return;
    m_blinkTimer[side] = 0;
    m_variant[side] = v;
    Game::Instance()->KillPlayer(side);
    SpawnPreview(side, OtherAbsent(side));
    SetPreviewPose(side, PoseOfVariant(v));
}

void CharSelect::Start(Game& game) {
    Seams<HudCalls>().setDrawMode(1);
    game.Fade(0, 1.0f, 60);
    const bool two = m_cursor[0] >= 0 && m_cursor[1] >= 0;
    for (int32_t side = 0; side < 2; ++side) {
        if (m_cursor[side] < 0) {
            m_faceOpacity[side].Set(0, 0, 30);
            continue;
        }
        CreateOwnedChild(*this, side, new (std::nothrow) SelectInfo,
                         SelectInfo::InitArg(side, !two));
        SpawnPreview(side, !two);
        SetPreviewPose(side, kPoseStand);
        m_faceOpacity[side].Set(0, two ? 0.5f : 1.0f, 30);
    }
    RebuildPicture();
    // A lone player's panel moves to the other half like its preview: +209 for player 1, -209 for
    // player 2.
    for (int32_t side = 0; side < 2; ++side)
        if (m_cursor[side] >= 0)
            m_panelOffset[side] =
                two ? SVec2(0, 0) : SVec2(side == 0 ? kAloneShift : -kAloneShift, 0);
    // Set last, since HandleDraw and HandleEnd do nothing until then.
    m_started = 1;
}

void CharSelect::HandleMain(int32_t) {
    Game* game = Game::Instance();
    if (!m_started) {
        if (!ScreenLoadsDone()) return;
        Start(*game);
    }
    // The keyboard's BOMB cancels the whole selection, unless that same press is a
    // player's BOMB through a pad with a device: then that player's panel takes it.
    const GameSettings& settings = *game->GetSettings();
    const bool player1 = settings.device[0] >= 0 && PadPressed(Game::GetPadRaw(0), &SPad::GetBomb);
    const bool player2 = settings.device[1] >= 0 && PadPressed(Game::GetPadRaw(1), &SPad::GetBomb);
    if (PadPressed(Game::GetPadRaw(kSystemPad), &SPad::GetBomb) && !player1 && !player2)
        RequestCancel();
    for (int32_t side = 0; side < 2; ++side) {
        m_faceOpacity[side].Step();
        m_faceTween[side].Step();
        m_sideTween[side].Step();
    }
    m_mainTween.Step();
    SendToChildren(EVENT_MAIN, 0);
}

void CharSelect::ToggleGuide(Game& game) {
    // Only a player still on the grid may toggle the guide. The loop ends at the first press
    // found, so two presses in one frame toggle it once and do not cancel out.
    for (int32_t side = 0; side < 2; ++side) {
        if (!IsPresent(side) || m_variant[side] != -1 ||
            !PadPressed(game.GetPad(side), &SPad::GetStart))
            continue;
        PlaySe(kSeMove);
        m_guideOn ^= 1;
        m_guideLines.SetDrawCount(m_guideOn ? 2 : 0);
        return;
    }
}

void CharSelect::TakeJoin(Game& game) {
    PlayState& play = *game.GetPlayState();
    // m_joining stays set after the move is over, so a selection takes one join at most.
    for (int32_t side = 0; side < 2 && !m_joining; ++side) {
        if (IsPresent(side) || play.joined[side] || !PadPressed(game.GetPad(side), &SPad::GetStart))
            continue;
        play.joined[side] = 1;
        SendToChildren(kEventJoin, 0);
        m_faceOpacity[0].Retarget(0.5f, 30);
        m_faceOpacity[1].Retarget(0.5f, 30);
        m_joinPanelSide = m_joinSide = side;
        m_joining = 1;
        m_joinCounter = 0;
        m_state = kJoining;
        // The player already there makes room; StepJoin moves it while the state is kJoining.
        SetPreviewPose(side ^ 1, kPoseMoveAside);
    }
}

void CharSelect::StepJoin(Game& game) {
    const int32_t mover = m_joinSide ^ 1;
    // The counter runs from 0 to 20 inclusive, so the move takes 21 calls: the first at t = 0, the
    // last at t = 1, exactly on the target.
    const float t = float(m_joinCounter) / float(kJoinFrames);
    if (Player* p = game.GetPlayer(mover)) {
        float* at = p->GetPosition();
        at[0] = EaseOutSine(PreviewX(mover, true), PreviewX(mover, false), t);
        at[1] = 0.0f;
    }
    if (m_joinCounter++ == kJoinFrames) {
        // The mover gets back the pose of the type it had before it stepped aside.
        SetPreviewPose(mover, PoseOfVariant(m_variant[mover]));
        m_state = kSelecting;
    }
}

void CharSelect::HandleEnd(int32_t) {
    Game* game = Game::Instance();
    // Before the start there are no panels and no decisions, and 0 == 0 below would pass for
    // everybody having decided.
    if (!m_started) return;
    // While selecting or joining the timers are raised again below, so they gain 2 a frame. In the
    // closing states they gain 1, which makes kExitFrames a count of real frames.
    ++m_blinkTimer[0];
    ++m_blinkTimer[1];
    if (m_state == kSelecting) ToggleGuide(*game);
    switch (m_state) {
    case kSelecting:
        // Tested ahead of TakeJoin, so nobody can join in the frame in which the last player
        // decides.
        if (PanelCount() == m_decidedCount) {
            m_state = kAllDecided;
            break;
        }
        TakeJoin(*game);
        RebuildPicture();
        ++m_blinkTimer[0];
        ++m_blinkTimer[1];
        break;
    case kAllDecided:
        game->Fade(0, 0.0f, kExitFrames);
        m_state = kConfirmed;
        m_blinkTimer[0] = 0;
        // The music is stopped on this path alone; the cancel below leaves it running.
        GetBgmMan()->Stop(0);
        PlaySe(kSeAllDecided);
        break;
    case kConfirmed:
    case kCancelled:
        if (m_blinkTimer[0] >= kExitFrames) Commit(*game);
        break;
    case kJoining:
        StepJoin(*game);
        RebuildPicture();
        ++m_blinkTimer[0];
        ++m_blinkTimer[1];
        break;
    // RequestCancel works from any lower state, even kConfirmed, so a cancel during the closing
    // fade overrides the decision and starts the exit count anew.
    case kCancelAsked:
        SendToChildren(kEventFreeze, 0);
        RebuildPicture();
        game->Fade(0, 0.0f, kExitFrames);
        m_state = kCancelled;
        m_blinkTimer[0] = 0;
        PlaySe(kSeCancel);
        break;
    default:
        break;
    }
    SetPanels(*game);
}

void CharSelect::SetPanels(Game& game) {
    const PlayState& play = *game.GetPlayState();
    // kJoining is included by its number, but both sides are joined by then and show no panel.
    const bool ending = m_state >= kConfirmed;
    for (int32_t p = 0; p < 2; ++p) {
        int32_t panel = kPanelPressToStart;
        if (play.joined[p])
            panel = kPanelNone;
        else if (ending && play.playMode == kPlayModePractice)
            panel = kPanelWaitPractice;
        else if (ending && game.GetSettings()->continueEnabled == 0)
            panel = kPanelWaitNoContinue;
        Seams<HudCalls>().setPanelState(p, panel);
    }
}

void CharSelect::Commit(Game& game) {
    const int32_t state = m_state;
    KillChildren(0);
    // Members are still used after this call, so the method relies on the object outliving its own
    // Kill.
    Kill(0);
    const HudCalls& hud = Seams<HudCalls>();
    hud.setDrawMode(0);
    // The previews are removed before the players for the play are created on the same sides.
    game.KillPlayer(0);
    game.KillPlayer(1);
    ClearEnemyShots(game);
    game.KillLayer(GAME_LAYER_ZAKO, 0);
    PlayState& play = *game.GetPlayState();
    // This runs for a cancel too, and a side that never chose a type gets type 0.
    for (int32_t side = 0; side < 2; ++side) {
        if (m_cursor[side] < 0) continue;
        if (m_variant[side] < 0) m_variant[side] = 0;
        const int32_t c = CharSelectSlotChar[m_cursor[side]];
        game.CreatePlayer(side, FactoryIndexOf(c, side), CharacterIdOf(c, m_variant[side]), c);
        play.joined[side] = 1;
        hud.setSlotValue(side, c);
    }
    // Whichever way it ends, the container goes with the selection: a cancel asks for a
    // new one.
    if (SProc* parent = GetParent()) parent->Kill(0);
    if (state == kCancelled) {
        play.leftWithStart = 1;
        game.PostRequest(kRequestCharSel, kCharSelModeSelect, 0, 0, 0);
        return;
    }
    hud.showPanels();
    play.stageCode = kStage1;
    game.ResetPlayRecord(0);
    game.ResetPlayRecord(1);
    const bool prologue = play.playMode == kPlayModeExtra1 || play.playMode == kPlayModeExtra2 ||
                          play.playMode == kPlayModeExtra3;
    // With talk scripts on, the three extra modes skip the tutorial and fall through to the
    // prologue; the other modes stop here. With them off, all modes go to the stage.
    if (play.talkScriptsOn && !prologue) {
        game.PostRequest(kRequestTutorial, 0, 0, 0, 0);
        return;
    }
    // Written after the resets above, so that they cannot wipe it.
    for (int32_t side = 0; side < 2; ++side)
        if (play.joined[side]) game.GetPlayRecord(side)->reachedProgress = play.progress;
    game.PostRequest(play.talkScriptsOn ? kRequestProlog : kRequestStage, play.stageCode, 0, 0, 0);
}
