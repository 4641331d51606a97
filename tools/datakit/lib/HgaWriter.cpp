#include "tools/datakit/lib/HgaWriter.h"

#include "Game/hgp/HgpRsc.h"

namespace {

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, int16_t v) {
    Put(out, uint16_t(v), 2);
}
void Put32(std::vector<uint8_t>& out, int32_t v) {
    Put(out, uint32_t(v), 4);
}

} // namespace

HgaPiece MakeHgaPiece(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t offsetX,
                      int16_t offsetY) {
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
    Put(out, kHgaMagic, 4);
    Put32(out, int32_t(frames.size()));
    for (const HgaFrameSpec& f : frames) {
        Put16(out, int16_t(f.pieces.size()));
        Put16(out, f.duration);
        for (const HgaPiece& p : f.pieces) {
            for (int16_t v : {p.offsetX, p.offsetY, p.scaleX, p.scaleY})
                Put16(out, v);
            Put32(out, p.rotation);
            for (int16_t v : {p.left, p.top, p.right, p.bottom})
                Put16(out, v);
            for (int32_t v : {p.opacity, p.red, p.green, p.blue, p.reserved})
                Put32(out, v);
        }
    }
    return out;
}

std::vector<uint8_t> BuildHgp(const std::vector<std::vector<uint8_t>>& items) {
    std::vector<uint8_t> out;
    std::vector<uint32_t> offsets;
    for (const std::vector<uint8_t>& item : items) {
        offsets.push_back(uint32_t(out.size()));
        out.insert(out.end(), item.begin(), item.end());
    }
    for (uint32_t off : offsets)
        Put(out, off, 4);
    Put(out, uint32_t(items.size()), 4);
    Put(out, kHgpTag, 4);
    return out;
}
