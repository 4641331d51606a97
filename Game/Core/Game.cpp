/*
 * Drives the game's frame events and hands each one down to the child layers. BEGIN, MAIN and END
 * go through StepLayers, where the paused flag, the phase, time stop and slow motion decide how
 * far the event reaches. Pausing is decided in BEGIN, before the layers step. Scene changes are
 * only queued when they are decided, and END takes them after the layers have finished. HandleDraw
 * fills the draw buckets in a fixed order, because what is entered earlier in a bucket sets the
 * state for what follows.
 */
#include "Game/Core/Game.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/TalkCalls.h"
#include "Game/Core/VolumeLevel.h"
#include "Game/Toolkit/Easing.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Resource/SRscMan.h"

#include <algorithm>
#include <climits>
#include <new>

Game* Game::s_instance = nullptr;
uint8_t RefocusFlag = 0;

Game::Game() {
    s_instance = this;
    for (SMatrix& m : m_matrices)
        m.LoadPreset(0);
    for (SVec4& p : m_sidePoints)
        p.Set(0.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < kDrawPriorities; ++i)
        m_layerDepths[i] = InitialLayerDepth(i);
}

// Clears the pointer only if it still names this object; GameCreate can then build a new Game.
Game::~Game() {
    if (s_instance == this) s_instance = nullptr;
}

void Game::HandleInit(int32_t) {
    StageLinks& stage = Links<StageLinks>();
    SetName("Game");
    ReserveLayers(GAME_LAYER_COUNT);
    BuildDrawStates();

    if (SIOMan* io = GetIOMan()) {
        // kCacheFlags is 3, so bit 0 is set and the first branch runs with 33554432 = 32 * 1024 *
        // 1024 bytes.
        if (kCacheFlags & 1)
            io->SetCacheMode(2, 33554432, 1, 0);
        else
            io->SetCacheMode(2, 0, 0, 0);
    }
    stage.reserveEnemyPools();

    m_matrices[kFieldTransform].LoadPreset(1);
    m_matrices[kCharacterMatrix].LoadPreset(1);
    m_matrices[kMapCamera].LoadPreset(1);
    m_matrices[kFieldView].LoadPreset(4);
    m_matrices[kFieldViewInverse].LoadPreset(4);
    // The inverse is written back into the matrix it is computed from, so the source is a copy.
    const SMatrix view = m_matrices[kFieldViewInverse];
    MatrixInverse(&m_matrices[kFieldViewInverse], &view);
    m_sceneFrame.GetMatrix()->LoadPreset(1);
    m_camera.Reset();

    const int32_t windowSize = m_settings.windowSize;
    const int32_t screenMode = m_settings.screenMode;
    // A screenMode of 0 to 8 packs two choices: 5 gives 5 % 3 = 2 and 5 / 3 = 1. A windowSize of 1
    // to 4 is passed on as 4 to 7 instead. Any other pair of values makes no call here.
    if (windowSize == 0 && screenMode >= 0 && screenMode <= 8)
        Links<ShellLinks>().setWindowSize(screenMode % 3, 0, screenMode / 3);
    else if (windowSize >= 1 && windowSize <= 4)
        Links<ShellLinks>().setWindowSize(windowSize + 3, 1, 0);

    m_fade.Init();
    m_overlay.Init();
    SetOverlayMode(0);
    for (int32_t corner = 0; corner < 4; ++corner)
        SetOverlayColor(corner, corner < 2 ? SVec4(0.25f, 0.05f, 0.0f, 1.0f)
                                           : SVec4(0.25f, 0.25f, 0.05f, 1.0f));

    if (plat::Device* device = GpGetDevice())
        device->SetTextureStageState(0, plat::D3DTSS_MIPFILTER, plat::D3DTEXF_LINEAR);
    SetUpFieldQuads();

    ApplyKeySettings(*this);

    m_slowMotion = 0;
    m_slowInterval = 0;
    m_slowCounter = 0;
    m_slowStep = 0;
    m_fadeFactorBase = kFadeFactorBase;
    m_fadeFactor = m_fadeFactorBase;
    m_fadeCountdown = 0;
    m_fadeLength = kFadeFactorLength;
    m_shotsClearedStamp = -1;
    m_phase = kPhasePlay;

    if (Ranking* ranking = Ranking::Instance()) {
        ranking->LoadData();
        ranking->LoadStageFile(m_stageRecordBlock);
    }

    InitPlayState();

    if (SRscMan* rsc = GetRscMan()) RegisterGameRscTypes(*rsc);
    if (SIOMan* io = GetIOMan()) io->SetRoot("Data\\Root");

    // Only queued here; DispatchRequests takes it in HandleEnd.
    PostRequest(kRequestBoot, kBootNowLoading, 0, 0, 0);
    stage.sizeEmitterAndZakoPools();
    BuildVolumePercentTable();

    m_pauseMenu.SetMenuState(PauseMenu::kClosed);
    SetParamIndex(0);
    SetResult(0);
}

void Game::HandleDraw(int32_t arg) {
    SMatrix& view = m_matrices[kFieldView];
    view = m_matrices[kBaseView];
    view.PreMultiply(m_matrices[kFieldTransform]);
    view.RotateX(0.5f);
    // The translation is removed before inverting, so the inverse turns directions back without
    // moving them. The field view itself keeps its translation.
    SMatrix rotation = view;
    rotation.SetTranslation(0.0f, 0.0f, 0.0f);
    MatrixInverse(&m_matrices[kFieldViewInverse], &rotation);
    UpdateViewMatrices();

    // Each set is the first entry of its bucket, so whatever is drawn at priority i is
    // drawn with row i's state; the field quad is the first thing drawn.
    SGpObj_World& identity = *GetTransformPacket(1);
    for (int32_t i = 0; i < kDrawPriorities; ++i)
        m_drawStates[i].EntryPrio(i);
    identity.EntryPrio(kPrioFarBack);
    m_fieldQuad.EntryPrio(kPrioFarBack);

    SendToChildren(EVENT_DRAW, arg);

    EnterBatches();
    m_fade.Draw();
    m_overlay.Draw();
    // The children and batches may have left another world transform current in this bucket, so
    // the identity goes in again ahead of the mask, whose corners are plain field coordinates.
    identity.EntryPrio(kPrioFade);
    m_borderMask.EntryPrio(kPrioFade);
}

void Game::SetUpFieldQuads() {
    // Quads that are already allocated are reused, so a second call only places and colours them
    // again. Alloc returns 0 on success; after a failure the quad is left unset.
    if (m_fieldQuad.GetPrimCount() >= 1 || m_fieldQuad.Alloc(1) == 0) {
        PlaceQuad(m_fieldQuad, 0, kFieldRect);
        m_fieldQuad.SetCursor(0, 0);
        m_fieldQuad.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Everything outside the play field, out to the widest picture of the view modes.
    static constexpr FieldRect kMask[4] = {{-512.0f, -320.0f, -240.0f, 320.0f},
                                           {240.0f, -320.0f, 512.0f, 320.0f},
                                           {-512.0f, -384.0f, 512.0f, -320.0f},
                                           {-512.0f, 320.0f, 512.0f, 384.0f}};
    // The side strips are 272 wide and 640 tall. The top and bottom strips are 1024 by 64, so they
    // also cover the corners.
    if (m_borderMask.GetPrimCount() >= 4 || m_borderMask.Alloc(4) == 0) {
        for (int32_t q = 0; q < 4; ++q) {
            PlaceQuad(m_borderMask, q, kMask[q]);
            m_borderMask.SetCursor(q, 0);
            m_borderMask.SetColor(0.0f, 0.0f, 0.2f, 1.0f);
        }
    }
}

void Game::EnterBatches() {
    SGpObj_World& identity = *GetTransformPacket(1);
    // Each priority's sprite batch, then in a second pass its frame-sprite batch, after
    // what the children entered there.
    for (int32_t i = 0; i < kDrawPriorities; ++i) {
        identity.EntryPrio(i);
        m_spriteBatches[i].EntryPrio(i);
    }
    for (int32_t i = 0; i < kDrawPriorities; ++i) {
        identity.EntryPrio(i);
        m_frameBatches[i].EntryPrio(i);
    }
}

void Game::ClearDrawBatches() {
    for (int32_t i = 0; i < kDrawPriorities; ++i) {
        m_spriteBatches[i].ClearGroups();
        m_frameBatches[i].ClearGroups();
    }
}

// Turns the menu's choice into a resume or a scene request. Without a choice it changes nothing
// and the game stays paused, so it is asked again in a later BEGIN. A choice that is taken is
// reset to kNone so that it acts once.
void Game::TakePauseResult() {
    int32_t request = -1;
    int32_t p1 = 0, p2 = 0;
    switch (m_pauseMenu.GetMenuResult()) {
    case PauseMenu::kResume:
        m_paused = 0;
        Links<ShellLinks>().pauseSound(false);
        m_pauseMenu.SetMenuResult(PauseMenu::kNone);
        return;
    case PauseMenu::kCharacterChange:
        request = kRequestCharSel, p1 = kCharSelCharacters;
        break;
    case PauseMenu::kMainMenu:
        request = kRequestTitle, p1 = kTitleScreen, p2 = kTitleEntryMenu;
        break;
    case PauseMenu::kRetry:
        request = kRequestTitle, p1 = kTitleScreen, p2 = kTitleEntryPracticeRetry;
        break;
    case PauseMenu::kPracticeMenu:
        request = kRequestTitle, p1 = kTitleScreen, p2 = kTitleEntryPracticeMenu;
        break;
    default:
        return; // exit game (the menu has the application quit) or nothing chosen
    }
    // Must come before PostRequest: AbortPlay queues two empty requests, and the scene change has
    // to stand behind them. With an empty queue and no load pending, the ENDs of this frame and
    // the next take the empty ones, and the third takes the scene.
    AbortPlay();
    m_playState.returnedToTitle = request == kRequestCharSel ? 0 : 1;
    PostRequest(request, p1, p2, 0, 0);
    // HandleEnd returns before DispatchRequests while the game is paused, so the request would
    // never be taken if this stayed set.
    m_paused = 0;
    m_pauseMenu.SetMenuResult(PauseMenu::kNone);
}

// HandleBegin calls this only in the stage scene with the menu closed, so a result is read only
// once the menu has closed again. Practice states other than the four tested here do nothing.
void Game::ControlPause() {
    if (m_paused) {
        TakePauseResult();
        return;
    }
    PracticeSettings& practice = m_playState.practice;
    const int32_t state = practice.State();
    if (state == PracticeSettings::kOff || state == PracticeSettings::kRunning) {
        if (Seams<TalkCalls>().runState() != 0) return;
        bool mayPause = false;
        bool pressed = false;
        // A side's start button counts only if the HUD lets that side pause. A GetStart of 0 is
        // the press, and a missing pad never presses.
        for (int32_t side = 0; side < 2 && !pressed; ++side) {
            if (!Seams<HudCalls>().sideMayPause(side)) continue;
            mayPause = true;
            SPad* pad = GetPad(side);
            pressed = pad && pad->GetStart() == 0;
        }
        // The system pad may pause for either side, but only when at least one side is allowed to.
        // It is read by its raw slot, so the 1P/2P swap does not affect it.
        if (!pressed && mayPause) {
            SPad* pad = GetPadRaw(kSystemPad);
            pressed = pad && pad->GetStart() == 0;
        }
        if (pressed) {
            AddStaticChild(GAME_LAYER_SCREEN, &m_pauseMenu, 0);
            // StepLayers runs right after this in the same BEGIN, so play already stands still in
            // the frame of the press.
            m_paused = 1;
        }
    } else if (state == PracticeSettings::kCleared || state == PracticeSettings::kPlayerDown) {
        Links<StageLinks>().updatePracticeEnd(practice);
        // The frames left are read after updatePracticeEnd has worked on the settings, while the
        // title entry below is chosen from the state read before that call.
        if (practice.words[PracticeSettings::kFramesLeft] <= 0) {
            AbortPlay();
            m_playState.returnedToTitle = 1;
            const int32_t entry = state == PracticeSettings::kCleared ? kTitleEntryPracticeCleared
                                                                      : kTitleEntryPracticeDown;
            PostRequest(kRequestTitle, kTitleScreen, entry, 0, 0);
        }
    }
}

// The screen layer comes first and ahead of every test, so the pause menu and screens keep running
// when play stands still. Time stop and slow motion hold back only the last group: small enemies,
// enemy shots and the stage.
void Game::StepLayers(int32_t event) {
    SendToLayer(GAME_LAYER_SCREEN, event, 0);
    if (m_paused || m_phase == kPhaseFrozen) return;
    for (uint32_t layer :
         {GAME_LAYER_HIT, GAME_LAYER_PLAYER, GAME_LAYER_MANAGER, GAME_LAYER_OVERLAY})
        SendToLayer(layer, event, 0);
    if (m_timeStopped) return;
    bool stepWorld = true;
    // Slow motion is decided once per frame, in BEGIN, and kept in m_slowStep so that MAIN and END
    // agree with it. With an interval of 3 the counter reaches 1 and 2 without a step, then 3
    // steps the world and resets to 0. An interval of 0 or 1 steps every frame.
    if (event == EVENT_BEGIN) {
        m_slowStep = 0;
        if (m_slowMotion) {
            stepWorld = ++m_slowCounter >= m_slowInterval;
            if (stepWorld) {
                m_slowStep = 1;
                m_slowCounter = 0;
            }
        }
    } else if (m_slowMotion) {
        stepWorld = m_slowStep != 0;
    }
    if (!stepWorld) return;
    for (uint32_t layer : {GAME_LAYER_ZAKO, GAME_LAYER_ESHOT, GAME_LAYER_STAGE})
        SendToLayer(layer, event, 0);
}

void Game::HandleBegin(int32_t) {
    if (m_sceneId == kRequestStage && m_pauseMenu.GetMenuState() == PauseMenu::kClosed)
        ControlPause();
    StepLayers(EVENT_BEGIN);
    Links<ShellLinks>().setFrameWait(0.0f);
}

void Game::StepFadeFactor() {
    // The guard keeps the countdown from overflowing when nothing restarts it for a very long
    // time.
    if (m_fadeCountdown > INT32_MIN) --m_fadeCountdown;
    if (m_fadeCountdown < 0) {
        // At -1 t is 59/60, and it falls to 0 at -60; the max holds it there, so the factor rests
        // at the base.
        const float t = std::max(static_cast<float>(m_fadeCountdown + 60) / 60.0f, 0.0f);
        m_fadeFactor = EaseOutSine(m_fadeFactorBase, 1.0f, t);
    } else if (m_fadeCountdown > 280) {
        // After a restart at 300 the first step gives 299 and t = 19/20, and 281 gives 1/20. From
        // 280 down to 0 the factor is exactly 1.0.
        m_fadeFactor =
            EaseInSine(1.0f, m_fadeFactorStart, static_cast<float>(m_fadeCountdown - 280) / 20.0f);
    } else {
        m_fadeFactor = 1.0f;
    }
}

// The current factor becomes the start of the rise, so a restart in the middle of a fall continues
// from there without a jump.
void Game::RestartFactorEnvelope() {
    m_fadeCountdown = m_fadeLength;
    m_fadeFactorStart = m_fadeFactor;
}

void Game::HandleMain(int32_t) {
    StepLayers(EVENT_MAIN);
    if (m_paused || m_phase == kPhaseFrozen) return;
    StepFadeFactor();
}

void Game::StepLoopSound() {
    const SoundCalls& sound = Seams<SoundCalls>();
    int32_t& flags = m_playState.loopSoundFlags;
    // Equality means the playing bit stands alone: neither low bit asks for the loop any more, so
    // it is stopped. While a low bit stays set beside the playing bit, neither branch runs and the
    // sound is not started twice.
    if (flags == PlayState::kLoopSoundPlaying) {
        sound.stopSe(kSeMultiplierLoop, 1);
        flags = 0;
    } else if ((flags & 3) && !(flags & PlayState::kLoopSoundPlaying)) {
        const bool silent = m_playState.playMode == kPlayModeDemo && m_settings.demoSound == 0;
        if (!silent) {
            // Percent becomes a 65536-based volume, so 50 gives 32768. The balance scales to three
            // tenths of that range: 100 gives 19660 after truncation.
            const float volume = static_cast<float>(m_settings.seVolume) / 100.0f * 65536.0f;
            const float pan = static_cast<float>(m_settings.soundBalance) * 19660.8f / 100.0f;
            sound.playSe(kSeMultiplierLoop, static_cast<int32_t>(volume),
                         static_cast<int32_t>(pan));
        }
        // Set even when the demo is silent, so the start is not tried again every frame.
        flags |= PlayState::kLoopSoundPlaying;
    }
}

void Game::HandleEnd(int32_t) {
    if (m_paused) {
        SendToLayer(GAME_LAYER_SCREEN, EVENT_END, 0);
        // The rest of END is skipped while paused, so the fade would stand still; it is stepped
        // here only while the menu closes.
        if (m_pauseMenu.GetMenuState() == PauseMenu::kClosing) m_fade.Step();
        return;
    }
    StepLayers(EVENT_END);
    // Runs after the layers' END, so a newly created scene does not receive the END of the frame
    // that created it. The frozen phase limits only StepLayers: requests, camera, fade and the
    // stage frame count go on.
    DispatchRequests();
    m_camera.Update();
    m_fade.Step();
    ++m_playState.stageFrame;
    StepLoopSound();
}

void Game::HandleKill(int32_t) {
    KillChildren(0);
}

void Game::HandleDispose(int32_t) {}

void Game::AbortPlay() {
    const HudCalls& hud = Seams<HudCalls>();
    ClearStage(*this);
    for (int32_t side = 0; side < 2; ++side) {
        hud.setPanelState(side, kPanelNone);
        hud.resetSide(side);
    }
    hud.clearPopups();
    hud.killContinue();
    KillPlayer(0);
    KillPlayer(1);
    PostRequest(kRequestEmpty, 0, 0, 0, 0);
    PostRequest(kRequestEmpty, 0, 0, 0, 0);
}

void Game::CountPlayFrames() {
    Links<ShellLinks>().setFrameSkip(false);
    RefocusFlag = 0;
}

SPad* Game::GetPadRaw(int32_t slot) {
    if (!s_instance || slot < 0 || slot >= kGamePads) return nullptr;
    return &s_instance->m_pads[slot];
}

// With swap at 1, player 0 reads slot 1 and player 1 reads slot 0, while 2 stays 2.
int32_t Game::PadIndex(int32_t player) const {
    return player < 2 ? player ^ m_playState.swap : player;
}

int32_t Game::GetScreenRotationSign() const {
    static constexpr int32_t kSigns[4] = {0, 0, -1, 1};
    // The mask keeps the index inside the table; modes 0 and 1 are not turned and give 0.
    return kSigns[m_viewMode & 3];
}

SGpObj_World* Game::NewStatePacket() {
    SGpPacketBuffer* buffer = GetPacketBuffer();
    void* memory = buffer ? buffer->Alloc(sizeof(SGpObj_World)) : nullptr;
    // Built in place in the buffer's memory, so the packet must not be deleted.
    return memory ? new (memory) SGpObj_World : nullptr;
}

Game* GameCreate() {
    if (!Game::Instance()) {
        PlayerTableClear();
        // The constructor makes it the instance; that pointer is the Game's only owner.
        if (!new (std::nothrow) Game) return nullptr;
    }
    return Game::Instance();
}

void GameDestroy() {
    // Deleting null does nothing, so this may be called without a Game.
    delete Game::Instance();
    PlayerTableClear();
}
