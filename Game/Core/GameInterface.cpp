/*
 * Runs the HUD in play: the players' panels, joining, the boss timer and gauge, a backdrop and the
 * rising badge popups. HandleInit can run again on a live HUD, so it checks before reserving
 * layers, allocating the shade or adding the gauge. HandleMain advances fades, tension bars and
 * popups, HandleEnd takes the join input and scrolls the backdrop, and HandleDraw enters what the
 * current modes show. Callers steer it through a panel state for each side and the boss timer's
 * mode: 0 shown, 1 fading, 2 hidden. A pause holds back the panel fades, popups and join input.
 */
#include "Game/Core/GameInterface.h"

#include "Game/Core/Game.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/Player.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

namespace {

bool Paused() {
    const Game* game = Game::Instance();
    return game->IsPaused();
}

} // namespace

void GameInterface::HandleInit(int32_t) {
    SetName("GameInterface");
    // INIT runs again each time the HUD is added; the layers are reserved once.
    if (GetLayerCount() < kChildLayers) ReserveLayers(kChildLayers - GetLayerCount());
    m_bossTimerValue = 0;
    m_bossTimerMode = 2;
    BuildHudCells();
    m_sprites.Init(SGpTexRef{&ImgGame01, 0}, kSpriteCapacity);
    for (int32_t side = 0; side < 2; ++side) {
        m_stockBars[side].AllocStrips(kStockSlots, 8);
        m_lifeBars[side].AllocStrips(kLifeSlots, 8);
        m_stockBars[side].SetDrawCount(0);
        m_lifeBars[side].SetDrawCount(0);
    }
    LayoutPanels(0);
    m_panelsShown = 0;
    m_popups.FreeAll();
    m_popups.Pool().Resize(kPopupCapacity);
    ResetSlots();
    SetupBackground();
    CreateJoinSprites();
    m_joinTimer[0] = m_joinTimer[1] = -1;
    SetupPrompts();
    // The parent check keeps a repeated INIT from adding the gauge a second time.
    if (m_bossGauge.GetParent() != this) AddStaticChild(kBossGaugeLayer, &m_bossGauge, 0);
    BuildTensionFrames();
    m_countdowns[0].Init(6);
    m_countdowns[1].Init(3);
    m_countdowns[2].Init(4);
    for (int32_t side = 0; side < 2; ++side) {
        m_panelOpacity[side] = m_panelOpacityTarget[side] = 1.0f;
        // No bar has been built yet; -1 differs from a normal timer value, so the first frame in
        // play builds one.
        m_tensionSeen[side] = -1;
    }
    SetResult(0);
}

void GameInterface::SetupBackground() {
    // The model binds once its resource has loaded; the HUD is set up again at every
    // return to the title, by which time it has.
    if (!m_backgroundBound && m_backgroundModel.Bind(dynamic_cast<SRsc_Model*>(MdlBack01)) == 0) {
        if (SGpFrame* root = m_backgroundModel.GetRootFrame()) {
            if (SGpObj* t = SGpTexRef{&ImgBack01, 0}.GetTexture()) root->AttachFront(t);
            root->SetParent(&m_backgroundFrame);
            m_backgroundBound = true;
        }
    }
    if (m_backgroundShade.GetPrimCount() < 1) m_backgroundShade.Alloc(1);
    // The fourth component is opacity: the dark green shade runs from clear at the top edge to
    // half opaque at the bottom.
    const SVec4 top(0.0f, 0.3f, 0.0f, 0.0f), bottom(0.0f, 0.3f, 0.0f, 0.5f);
    // The corners go left to right along the top, then along the bottom. The colour choice by v <
    // 2 relies on this order.
    const float corners[4][2] = {{-240, -320}, {240, -320}, {-240, 320}, {240, 320}};
    m_backgroundShade.SetCursor(0, 0);
    for (int32_t v = 0; v < 4; ++v) {
        m_backgroundShade.SetPosition(corners[v][0], corners[v][1], 0.0f);
        m_backgroundShade.SetColorV(v < 2 ? &top : &bottom);
        m_backgroundShade.NextVertex();
    }
    m_backgroundShade.SetDrawCount(1);
    m_drawMode = 0;
}

void GameInterface::HandleDraw(int32_t arg) {
    if (m_drawMode == 1) {
        m_backgroundFrame.GetMatrix()->LoadPreset(1).SetTranslation(0.0f, 0.0f, -300.0f);
        m_backgroundFrame.EntryPrio(kPrioNearBackdrop);
        m_backgroundShade.EntryPrio(kPrioNearBackdrop);
    }
    if (m_bossTimerMode == 0 || m_bossTimerMode == 1) {
        const float position[2] = {0.0f, kScreenTop + 24.0f};
        // While fading, opacity is the share of fade frames left, so it falls evenly from 1 toward
        // 0.
        const float opacity =
            m_bossTimerMode == 0 ? 1.0f : float(m_bossTimerFade) / float(kTimerFadeFrames);
        m_countdowns[0].Draw(kPrioScreen, position, m_bossTimerValue, opacity, true);
    }
    SendToChildren(EVENT_DRAW, arg);
    if (m_panelsShown == 1) EnterPanels();
}

void GameInterface::HandleBegin(int32_t arg) {
    SendToChildren(EVENT_BEGIN, arg);
}

void GameInterface::HandleMain(int32_t arg) {
    // The fade is stepped before the panel loop and the pause checks, so it goes on during a pause
    // and when a missing player ends the method early.
    if (m_bossTimerMode == 1 && --m_bossTimerFade <= 0) m_bossTimerMode = 2;
    Game* game = Game::Instance();
    for (int32_t side = 0; side < 2; ++side) {
        if (m_panelState[side] != kPanelPlayer) continue;
        Player* player = game->GetPlayer(side);
        // A panel in play without its player waits for it: nothing else moves this frame.
        if (!player) return;
        const PlayerStatus* s = player->GetStatus();
        // The bar is rebuilt only when the timer differs from the value it was last built for.
        if (IsPlayingState(s->state) && s->tension && s->tensionTimer != m_tensionSeen[side]) {
            m_tensionSeen[side] = s->tensionTimer;
            BuildTensionBar(side, s->tensionTimer);
        }
    }
    if (!Paused()) FadePanels();
    SendToChildren(EVENT_MAIN, arg);
    if (!Paused()) UpdatePopups();
}

void GameInterface::HandleEnd(int32_t arg) {
    if (Paused()) return;
    JoinInput(0);
    JoinInput(1);
    // The texture scroll moves only while HandleDraw is showing the backdrop.
    if (m_drawMode == 1)
        if (auto* model = dynamic_cast<SRsc_Model_Ex*>(MdlBack01)) model->AdvanceUVScroll(0);
    SendToChildren(EVENT_END, arg);
}

// --- Panel states.

void GameInterface::SetSlotState(int32_t side, int32_t state) {
    if (side != 0 && side != 1) return;
    // A hold of play takes the join selector off the screen; its choices stay.
    if ((m_panelState[side] == kPanelJoinCharacter || m_panelState[side] == kPanelJoinType) &&
        state == kPanelHeldJoin)
        HideJoinSprites(side, 0x3F);
    m_panelState[side] = state;
}

int32_t GameInterface::SlotState(int32_t side) const {
    return side == 0 || side == 1 ? m_panelState[side] : kPanelNone;
}

void GameInterface::ResetSlots() {
    for (int32_t side = 0; side < 2; ++side) {
        m_panelState[side] = kPanelNone;
        m_joinCharacter[side] = m_joinType[side] = -1;
        m_panelOpacity[side] = m_panelOpacityTarget[side] = 1.0f;
    }
}

// --- The boss timer and gauge.

void GameInterface::ShowBossTimer(int32_t frames) {
    m_bossTimerMode = 0;
    m_bossTimerValue = frames;
}

void GameInterface::SetBossTimerMode(int32_t mode) {
    // A hidden timer does not come back to fade out.
    if (m_bossTimerMode == 2 && mode == 1) return;
    m_bossTimerMode = mode;
    // Asking for a fade while one is running starts it again from full opacity.
    if (mode == 1) m_bossTimerFade = kTimerFadeFrames;
}

void GameInterface::EndBossDisplay() {
    m_bossGauge.SetState(BossInterface::kHidden, 1);
    m_bossTimerMode = 2;
    ShowBanner(-1);
}

// Goes further than EndBossDisplay: the gauge also gives up its entries and its boss.
void GameInterface::ClearBossDisplay() {
    m_bossGauge.SetState(BossInterface::kHidden, -1);
    m_bossTimerMode = 2;
    ShowBanner(-1);
    m_bossGauge.ReleaseEntries();
    // The boss is being killed: the gauge must not read it in the frame left to it.
    m_bossGauge.DropBoss();
}

// --- Popups.

void GameInterface::SpawnPopup(int32_t side, const SVec4* position, int32_t kind, uint8_t large) {
    // The badge table holds kinds 2 to 8 only.
    if (kind < 2 || kind > 8 || !position) return;
    Game* game = Game::Instance();
    if (kind == 8 && (side == 0 || side == 1)) {
        PlayRecord* r = game->GetPlayRecord(side);
        ++r->x8Actions;
        ++r->x8ActionsSinceBonus;
        // With two players in play both records are kept equal: if side 0 goes from 4 to 5, side 1
        // is set to 5 as well.
        if (game->GetPlayState()->playersInPlay >= 2) {
            PlayRecord* o = game->GetPlayRecord(side ^ 1);
            o->x8Actions = r->x8Actions;
            o->x8ActionsSinceBonus = r->x8ActionsSinceBonus;
        }
    }
    HudPopup* popup = m_popups.Pool().Alloc();
    if (!popup) return;
    PrimEntryA* request = game->GetSpriteBatch(kPrioScreenBack)->AddRequest();
    if (!request) {
        // Without a sprite the popup could not be seen, so it is given back at once and does not
        // use up the pool.
        delete popup;
        return;
    }
    popup->sprite = request;
    request->position = *position;
    request->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    request->rotation = 0.0f;
    request->scale = SVec2(1.0f, 1.0f);
    request->billboard = 0;
    // Kind 2 takes the first badge cell and kind 8 the seventh, at offset 6. The range check at
    // the top keeps the index inside that run.
    request->cell = &HudCells[(large ? kHudLargeBadge : kHudBadge) + kind - 2];
    popup->counter = 0;
    popup->phase = 0;
    // The popup joins the live list only when complete, because UpdatePopups relies on its
    // counter, phase and sprite.
    m_popups.Live().PushBack(popup);
}

// A popup lives 80 frames: 60 pulsing and 20 fading out. It rises 1.5 units a frame throughout,
// about 120 units in all.
void GameInterface::UpdatePopups() {
    m_popups.ForEach([](HudPopup* p) {
        PrimEntryA* r = p->sprite;
        ++p->counter;
        if (r) r->position.y -= 1.5f;
        if (p->phase == 0) {
            // Opacity falls from 1 to 0.5 and back every 20 frames; at counter 10, t is 0.5 and
            // opacity 0.5. At counter 60 it is 1 again, so the fade begins without a jump.
            const float t = float(p->counter % 20) / 20.0f;
            if (r) r->colour.w = std::abs(t - 0.5f) + 0.5f;
            if (p->counter > 59) {
                p->counter = 0;
                p->phase = 1;
            }
        } else if (p->counter < 20) {
            if (r) r->colour.w = 1.0f - float(p->counter) / 20.0f;
        } else {
            // The popup is deleted during the walk over the list, so ForEach has to cope with its
            // current element going away.
            delete p;
        }
    });
}
