/*
 * Computes the texture corners of a rectangular cell once, at construction, but looks its texture
 * up through the resource slot on each request, so a changed slot is followed. An empty slot or a
 * resource that is not an image gives null.
 */
#include "Vrek/Graphic/SGpCell.h"

#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

SGpObj_Texture* SGpTexRef::GetTexture() const {
    return GetTextureAt(int32_t(index));
}

SRsc_Image_Ex* SGpTexRef::GetImage() const {
    return slot ? dynamic_cast<SRsc_Image_Ex*>(*slot) : nullptr;
}

SGpObj_Texture* SGpTexRef::GetTextureAt(int32_t i) const {
    SRsc_Image_Ex* image = GetImage();
    return image ? image->GetTexture(i) : nullptr;
}

SGpCell::SGpCell(SRsc** slot, uint32_t index, const SVec2* textureSize, const SVec2* pos,
                 const SVec2* size_, const SVec2* offset_, uint8_t flipX, uint8_t flipY)
    : texture{slot, index}, offset(*offset_), size(*size_) {
    const float uLeft = pos->x / textureSize->x;
    // The far edge is the last pixel, not the one after: x 16 and width 32 in a 256 wide texture
    // give 47/256.
    const float uRight = (pos->x + size_->x - 1.0f) / textureSize->x;
    const float vTop = pos->y / textureSize->y;
    const float vBottom = (pos->y + size_->y - 1.0f) / textureSize->y;
    const float l = flipX ? uRight : uLeft, r = flipX ? uLeft : uRight;
    const float t = flipY ? vBottom : vTop, b = flipY ? vTop : vBottom;
    // Corner order is top left, top right, bottom left, bottom right; a flip only swaps
    // coordinates.
    uv[0] = SVec2(l, t);
    uv[1] = SVec2(r, t);
    uv[2] = SVec2(l, b);
    uv[3] = SVec2(r, b);
}

SGpCell SGpCell::SGpCellCentered(SRsc** slot, uint32_t index, const SVec2* textureSize,
                                 const SVec2* pos, const SVec2* size, uint8_t flipX,
                                 uint8_t flipY) {
    const SVec2 centre(size->x / 2.0f, size->y / 2.0f);
    return SGpCell(slot, index, textureSize, pos, size, &centre, flipX, flipY);
}
