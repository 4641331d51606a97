#pragma once
// The HUD's sprites batched into one textured-quad primitive: a pool of records, the list
// of those in use in the order they were added, the texture entered before the quads and
// one quad a record.
#include "Game/Core/HudSprite.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/LivePool.h"

#include <cstdint>

class HudSpriteList {
public:
    // The texture is looked up at each Entry: the HUD is set up before its image loads.
    void Init(const SGpTexRef& texture, int32_t capacity);
    // A sprite of the cell at a position (its pivot); null when the pool is full, and
    // nothing is drawn for it.
    HudSprite* Add(const SVec2& position, const SVec2& scale, const SGpCell& cell, float opacity);
    void BuildQuad(const HudSprite& s, float opacity);
    void Clear();
    void Entry(int32_t priority);
    void Rebuild();

private:
    friend class HudSpriteListProbe;

    LivePool<HudSprite> m_sprites;
    SGpTexRef m_texture{nullptr, 0};
    SGpObj_PrimDTQuad m_quads;
};
