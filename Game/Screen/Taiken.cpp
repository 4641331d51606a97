/*
 * Supplies StillImageScreen with the trial notice's image and requests; as its fade-out length is
 * 0, the timeline cannot end the screen, which leaves by the skip path.
 */
#include "Game/Screen/Taiken.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Screen/FrontEndDefs.h"

#include <new>

namespace {
// The timeline runs, but its ends do nothing (no fade-out length).
const StillImageScreen::Kind kTaiken = {
    .name = "Taiken",
    .list = TaikenRscList,
    .image = &TaikenTex,
    .uRight = 0.8f,
    .vBottom = 1.6f,
    .fadeOutFrames = 0,
    .next = {kRequestEmpty, 0, 0, 0, 0},
    .skip = {kRequestGameEnd, kGameEndResultHeld, 0, 0, 0},
};
} // namespace

// The base class keeps a reference to kTaiken, hence its static lifetime.
Taiken::Taiken() : StillImageScreen(kTaiken) {}

bool Taiken::SkipPressed(Game& game) const {
    return AnyButtonPressed(game);
}

void Taiken::OnSkip(Game& game) {
    PlayGameSe(game, kSeMove);
}

SProc* CreateTaiken() {
    return new (std::nothrow) Taiken;
}
