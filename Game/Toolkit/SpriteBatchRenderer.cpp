/*
 * Walks the list of sprite requests each frame and writes every piece of their current animation
 * frames as quads, grouped by texture. The groups are emptied first, filled through NextQuad and
 * drawn together at the end, so sprites on different textures overlap in group order, not request
 * order.
 */
#include "Game/Toolkit/SpriteBatchRenderer.h"

#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

HgaSpritePool& GetHgaSpritePool() {
    // Built on first use. A renderer's constructor calls this, so the pool exists before any
    // renderer does.
    static HgaSpritePool pool(HgaSpritePool::kCapacity);
    return pool;
}

SpriteBatchRenderer::~SpriteBatchRenderer() {
    m_requests.FreeAll();
}

void SpriteBatchRenderer::Draw() {
    m_groups.BeginFrame();
    for (SNode* node = m_requests.Head(); node; node = node->GetNext()) {
        const HgaSprite* r = static_cast<const HgaSprite*>(node);
        if (!r->image || !r->image->GetTexture(int32_t(r->textureIndex))) continue;
        const HgaAnim* anim = r->cursor.GetAnim();
        if (!anim) continue;
        const int32_t f = r->cursor.GetFrameIndex();
        const int32_t pieces = anim->GetPieceCount(f);
        for (int32_t j = 0; j < pieces; ++j) {
            const HgaPiece& p = *anim->GetPiece(f, j);
            SGpObj_PrimDTQuadV* quads = m_groups.NextQuad(r->image, r->textureIndex);
            if (!quads) break; // the rest of this request does not fit
            const float sx = float(p.scaleX) / 100.0f * r->scale[0];
            const float sy = float(p.scaleY) / 100.0f * r->scale[1];
            // The rectangle's edges are inclusive: left 0 and right 31 make 32 texels, or 16 units
            // at a scale of 0.5.
            const float w = float(p.right - p.left + 1) * sx;
            const float h = float(p.bottom - p.top + 1) * sy;
            const float tw = r->textureSize.x, th = r->textureSize.y;
            const float uL = float(p.left) / tw, uR = float(p.right) / tw;
            const float vT = float(p.top) / th, vB = float(p.bottom) / th;
            const SVec2 uv[4] = {{uL, vT}, {uR, vT}, {uL, vB}, {uR, vB}};
            const SVec4 colour(
                float(p.red) / 100.0f * r->colour.x, float(p.green) / 100.0f * r->colour.y,
                float(p.blue) / 100.0f * r->colour.z, float(p.opacity) / 100.0f * r->colour.w);
            // Pieces store degrees and requests turns: 90 becomes 0.25.
            const float a = float(p.rotation) / 360.0f + r->rotation;
            // Half the size is taken off to centre the piece on its scaled offset; the rotation
            // then swings it about the request's position.
            WriteSpriteQuad(quads, r->position.x, r->position.y, float(p.offsetX) * sx - w / 2.0f,
                            float(p.offsetY) * sy - h / 2.0f, w, h, a, uv, &colour);
        }
    }
    m_groups.DrawAll(true);
}
