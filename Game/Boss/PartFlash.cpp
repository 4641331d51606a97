#include "Game/Boss/PartFlash.h"

#include "Game/Core/Game.h"

namespace {

int32_t PlayFrame() {
    Game* game = Game::Instance();
    return game->GetPlayState()->stageFrame;
}

} // namespace

PartFlash::PartFlash(SGpFrame* first, SGpFrame* last, const SVec4* colour)
    : m_first(first), m_last(last), m_colour(colour ? SVec4(colour->x, colour->y, colour->z, 1.0f)
                                                    : SVec4(kGrey, kGrey, kGrey, 1.0f)) {}

void PartFlash::HandleInit(int32_t) {
    SetName("PartFlash");
    m_tint.Attach(m_first, m_last, m_colour);
    m_stamp = PlayFrame() + 1;
    SetResult(0);
}

void PartFlash::HandleDraw(int32_t) {
    if (PlayFrame() == m_stamp + 1) Kill(0);
}

void PartFlash::HandleKill(int32_t arg) {
    m_tint.Remove();
    SProc::HandleKill(arg);
}
