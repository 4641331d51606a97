#include "Game/Toolkit/FrameSpriteBatch.h"

#include "Game/Toolkit/SpriteFrame.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

FrameSpritePool& GetFrameSpritePool() {
    // Built on first use, so no other static initialiser can find it unbuilt.
    static FrameSpritePool pool(FrameSpritePool::kCapacity);
    return pool;
}

FrameSpriteBatch::~FrameSpriteBatch() {
    m_requests.FreeAll();
}

void FrameSpriteBatch::Draw() {
    m_groups.BeginFrame();
    for (SNode* node = m_requests.Head(); node; node = node->GetNext()) {
        const FrameSprite* r = static_cast<const FrameSprite*>(node);
        const SpriteFrame* f = r->cursor.frame;
        if (!f) continue;
        // A frame whose image is missing or not loaded yet draws nothing.
        SRsc_Image_Ex* image = f->texture.GetImage();
        if (!image || !f->texture.GetTexture()) continue;
        SGpObj_PrimDTQuadV* quads = m_groups.NextQuad(image, f->texture.index);
        if (!quads) continue;
        const float w = f->size.x, h = f->size.y;
        float a = f->Angle() + r->rotation;
        if (a > 1.0f) a -= 1.0f;
        if (a < 0.0f) a += 1.0f;
        WriteSpriteQuad(quads, r->position.x, r->position.y, f->offset.x - w / 2.0f,
                        f->offset.y - h / 2.0f, w, h, a, f->uv, &f->colour);
    }
    m_groups.DrawAll(false);
}
