#pragma once
// The HUD's sprites batched into one textured-quad primitive: a pool of records, the list
// of those in use, the texture entered before the quads and the quads.
#include "Game/Core/HudSprite.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/LivePool.h"

#include <cstdint>

class HudSpriteList {
public:
    // Stores the texture and gives the pool its capacity. The quads are reserved by the
    // HUD's drawing set-up.
    void Init(SGpObj* texture, int32_t capacity);

    ObjPool<HudSprite>& Pool() { return m_sprites.Pool(); }
    LivePool<HudSprite>& List() { return m_sprites; }
    SGpObj* Texture() const { return m_texture; }
    SGpObj_PrimDTQuad& Quads() { return m_quads; }

private:
    LivePool<HudSprite> m_sprites;
    SGpObj* m_texture = nullptr;
    SGpObj_PrimDTQuad m_quads;
};
