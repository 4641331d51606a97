/*
 * Builds the boss's three sprite cells through one helper. Each cell is a function-local static,
 * made on the first call and returned by const reference, so later calls give the same object and
 * callers must not free it.
 */
#include "Game/Boss/Boss12Sprites.h"

#include "Game/Stage/StageBossRsc.h"

namespace {

SGpCell Centred(uint32_t texture, float tw, float th, float x, float y, float w, float h) {
    const SVec2 size(tw, th), pos(x, y), cell(w, h);
    return SGpCell::SGpCellCentered(&ImgBoss12T00, texture, &size, &pos, &cell, 0, 0);
}

} // namespace

const SGpCell& Boss12HeadCell() {
    static const SGpCell cell =
        Centred(0, kBoss12ChainTextureW, kBoss12ChainTextureH, 1.0f, 1.0f, 96.0f, 96.0f);
    return cell;
}

const SGpCell& Boss12LinkCell() {
    static const SGpCell cell =
        Centred(0, kBoss12ChainTextureW, kBoss12ChainTextureH, 128.0f, 1.0f, 46.0f, 46.0f);
    return cell;
}

const SGpCell& Boss12FlowerCell() {
    static const SGpCell cell =
        Centred(1, kBoss12FlowerTextureW, kBoss12FlowerTextureH, 1.0f, 1.0f, 72.0f, 72.0f);
    return cell;
}
