#include "Game/Core/HudSpriteList.h"

void HudSpriteList::Init(SGpObj* texture, int32_t capacity) {
    m_texture = texture;
    m_sprites.Pool().Resize(capacity);
}
