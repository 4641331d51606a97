#pragma once
// What tests read of a HUD sprite list: its live sprites and their pool.
#include "Game/Core/HudSpriteList.h"

class HudSpriteListProbe {
public:
    explicit HudSpriteListProbe(HudSpriteList& list) : m_list(list) {}
    ObjPool<HudSprite>& Pool() { return m_list.m_sprites.Pool(); }
    LivePool<HudSprite>& List() { return m_list.m_sprites; }

private:
    HudSpriteList& m_list;
};
