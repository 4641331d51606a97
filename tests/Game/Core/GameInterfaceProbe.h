#pragma once
// What tests read of the HUD beyond what the game asks of it: its sprite list, pop-ups,
// boss gauge, anchors, boss timer, the panels' opacities and bars, the join-in of each
// side and the continue countdown.
#include "Game/Core/GameInterface.h"

class GameInterfaceProbe {
public:
    explicit GameInterfaceProbe(GameInterface& hud) : m_hud(hud) {}
    HudSpriteList& Sprites() { return m_hud.m_sprites; }
    LivePool<HudPopup>& Popups() { return m_hud.m_popups; }
    ObjPool<HudPopup>& PopupPool() { return m_hud.m_popups.Pool(); }
    BossInterface& BossGauge() { return m_hud.m_bossGauge; }
    const SVec2& GetAnchor(int32_t i) const { return m_hud.m_anchors[i]; }
    int32_t BossTimerValue() const { return m_hud.m_bossTimerValue; }
    int32_t BossTimerMode() const { return m_hud.m_bossTimerMode; }
    int32_t BossTimerFade() const { return m_hud.m_bossTimerFade; }
    float PanelOpacity(int32_t side) const { return m_hud.m_panelOpacity[side]; }
    float PanelOpacityTarget(int32_t side) const { return m_hud.m_panelOpacityTarget[side]; }
    SGpObj_PrimD& StockBars(int32_t side) { return m_hud.m_stockBars[side]; }
    SGpObj_PrimD& LifeBars(int32_t side) { return m_hud.m_lifeBars[side]; }
    SGpObj_PrimDQuadV& TensionBar(int32_t side) { return m_hud.m_tensionBar[side]; }
    int32_t JoinCharacter(int32_t side) const { return m_hud.m_joinCharacter[side & 1]; }
    int32_t JoinType(int32_t side) const { return m_hud.m_joinType[side & 1]; }
    int32_t JoinTimer(int32_t side) const { return m_hud.m_joinTimer[side & 1]; }
    Continue* GetContinue() const { return m_hud.m_continue; }

private:
    GameInterface& m_hud;
};
