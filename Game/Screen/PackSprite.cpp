/*
 * Turns pack items into animations and sets up batch sprites that play them, while the caller
 * keeps the animation and the sprite pointer.
 */
#include "Game/Screen/PackSprite.h"

#include "Game/hgp/HgpRsc.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

void ParsePackItem(SRsc* pack, int32_t item, HgaAnim& anim) {
    const auto* hgp = dynamic_cast<HgpRsc*>(pack);
    // dynamic_cast gives null for a null pack or another kind of resource, so both take the branch
    // that resets anim.
    if (hgp && hgp->GetItem(item))
        anim.Parse(hgp->GetItem(item), hgp->GetItemSize(item));
    else
        anim = HgaAnim();
}

HgaSprite* NewPackSprite(SpriteBatchRenderer& batch, SRsc* image, float textureW, float textureH,
                         HgaAnim& anim, float x, float y) {
    HgaSprite* s = batch.NewSprite();
    if (!s) return nullptr;
    s->image = dynamic_cast<SRsc_Image_Ex*>(image);
    s->textureSize = SVec2(textureW, textureH);
    s->position = SVec4(x, y, 0.0f, 0.0f);
    s->cursor.Init(&anim, 1);
    return s;
}

void ReleasePackSprite(HgaSprite*& sprite) {
    delete sprite;
    sprite = nullptr;
}
