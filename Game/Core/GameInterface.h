#pragma once
// The in-game HUD, a persistent process on the Game's layer 5. From program start it
// holds its sprite list, its popup pool with the list of live popups and the boss gauge,
// which its INIT adds as a static child on its child layer 3.
#include "Game/Core/BossInterface.h"
#include "Game/Core/HudPopup.h"
#include "Game/Core/HudSpriteList.h"
#include "Vrek/Graphic/SGpObj_Push.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class GameInterface : public SProc {
public:
    static constexpr int32_t kChildLayers = 4;
    static constexpr uint32_t kBossGaugeLayer = 3;
    static constexpr int32_t kSpriteCapacity = 256;
    static constexpr int32_t kPopupCapacity = 128;

    void HandleInit(int32_t arg) override;

    HudSpriteList& Sprites() { return m_sprites; }
    LivePool<HudPopup>& Popups() { return m_popups; }
    ObjPool<HudPopup>& PopupPool() { return m_popups.Pool(); }
    BossInterface& BossGauge() { return m_bossGauge; }

private:
    HudSpriteList m_sprites;
    SGpStateSave m_stateSave;
    SGpStateRestore m_stateRestore;
    LivePool<HudPopup> m_popups;
    BossInterface m_bossGauge;
};
