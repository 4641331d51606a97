#pragma once
// Texture-atlas cells: a rectangle of one texture of an image resource with its pixel size,
// pivot and the texture coordinates of its four corners. The right and bottom coordinates
// address the start of the last texel ((x + w - 1) / width), with no half-texel offset.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SRsc;
class SRsc_Image_Ex;
class SGpObj_Texture;

// The image resource's handle slot (filled by a request list when the resource is created,
// before it is loaded) and a texture index in it.
struct SGpTexRef {
    SRsc** slot;
    uint32_t index;

    // The image in the slot; null when the slot is empty or holds another kind of resource.
    SRsc_Image_Ex* GetImage() const;
    // Packet of the texture; null when there is no image, it is not loaded yet or the
    // index is out of range.
    SGpObj_Texture* GetTexture() const;
    SGpObj_Texture* GetTextureAt(int32_t i) const;
    bool operator==(const SGpTexRef& o) const { return slot == o.slot && index == o.index; }
};

struct SGpCell {
    SGpTexRef texture;
    SVec2 offset;
    SVec2 size;
    SVec2 uv[4]; // top-left, top-right, bottom-left, bottom-right

    SGpCell() = default;
    SGpCell(SRsc** slot, uint32_t index, const SVec2* textureSize, const SVec2* pos,
            const SVec2* size, const SVec2* offset, uint8_t flipX, uint8_t flipY);
    // The cell with its pivot at its centre.
    static SGpCell SGpCellCentered(SRsc** slot, uint32_t index, const SVec2* textureSize,
                                   const SVec2* pos, const SVec2* size, uint8_t flipX,
                                   uint8_t flipY);
};
