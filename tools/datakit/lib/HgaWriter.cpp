/*
 * Builds pieces in memory and flattens animations or packs into byte vectors, each value appended
 * in the order its reader meets it. BuildHga knows its counts beforehand and writes them first,
 * while BuildHgp learns each offset only as it copies and so puts its table last.
 */
#include "tools/datakit/lib/HgaWriter.h"

#include "Game/hgp/HgpRsc.h"
#include "Platform/PlatBytes.h"

HgaPiece MakeHgaPiece(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t offsetX,
                      int16_t offsetY) {
    // The empty braces zero what is not set below, rotation and reserved among them.
    HgaPiece p{};
    p.offsetX = offsetX;
    p.offsetY = offsetY;
    p.scaleX = p.scaleY = 100;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    p.opacity = p.red = p.green = p.blue = 100;
    return p;
}

std::vector<uint8_t> BuildHga(const std::vector<HgaFrameSpec>& frames) {
    std::vector<uint8_t> out;
    plat::AppendLe32(out, kHgaMagic);
    plat::AppendLe32(out, uint32_t(frames.size()));
    for (const HgaFrameSpec& f : frames) {
        plat::AppendLe16(out, uint16_t(f.pieces.size()));
        plat::AppendLe16(out, uint16_t(f.duration));
        for (const HgaPiece& p : f.pieces) {
            // The cast keeps the two's complement bits, so an offset of -1 goes out as FF FF.
            for (int16_t v : {p.offsetX, p.offsetY, p.scaleX, p.scaleY})
                plat::AppendLe16(out, uint16_t(v));
            plat::AppendLe32(out, uint32_t(p.rotation));
            for (int16_t v : {p.left, p.top, p.right, p.bottom})
                plat::AppendLe16(out, uint16_t(v));
            for (int32_t v : {p.opacity, p.red, p.green, p.blue, p.reserved})
                plat::AppendLe32(out, uint32_t(v));
        }
    }
    return out;
}

std::vector<uint8_t> BuildHgp(const std::vector<std::vector<uint8_t>>& items) {
    std::vector<uint8_t> out;
    std::vector<uint32_t> offsets;
    for (const std::vector<uint8_t>& item : items) {
        // Taken before the copy, so it is the item's start. Items of 10 and 6 bytes get offsets 0
        // and 10, the table begins at 16 and the pack is 32 bytes long.
        offsets.push_back(uint32_t(out.size()));
        out.insert(out.end(), item.begin(), item.end());
    }
    for (uint32_t off : offsets)
        plat::AppendLe32(out, off);
    plat::AppendLe32(out, uint32_t(items.size()));
    plat::AppendLe32(out, kHgpTag);
    return out;
}
