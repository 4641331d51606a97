/*
 * Times a node's tint by the play frame counter instead of by its own calls, so the tint stays on
 * while that counter stands still.
 */
#include "Game/Boss/PartFlash.h"

#include "Game/Core/Game.h"

namespace {

int32_t PlayFrame() {
    Game* game = Game::Instance();
    return game->GetPlayState()->stageFrame;
}

} // namespace

PartFlash::PartFlash(SGpFrame* first, SGpFrame* last, const SVec4* colour)
    : NodeTintProc(first, last,
                   colour ? SVec4(colour->x, colour->y, colour->z, 1.0f)
                          : SVec4(kGrey, kGrey, kGrey, 1.0f)) {}

void PartFlash::HandleInit(int32_t) {
    StartTint("PartFlash");
    m_stamp = PlayFrame() + 1;
}

void PartFlash::HandleDraw(int32_t) {
    // Started at frame 100, the stamp is 101 and the flash ends at 102.
    if (PlayFrame() == m_stamp + 1) Kill(0);
}
