#include "Game/Core/GameInterface.h"

void GameInterface::HandleInit(int32_t) {
    SetName("GameInterface");
    // INIT runs again each time the HUD is added; the layers are reserved once.
    if (GetLayerCount() < kChildLayers) ReserveLayers(kChildLayers - GetLayerCount());
    m_sprites.Init(nullptr, kSpriteCapacity);
    m_popups.Pool().Resize(kPopupCapacity);
    if (m_bossGauge.GetParent() != this) AddStaticChild(kBossGaugeLayer, &m_bossGauge, 0);
    SetResult(0);
}
