/*
 * Describes one still-image screen as constant data and leaves its running to the shared base
 * class; the factory returns null when memory runs out.
 */
#include "Game/Screen/Zirel.h"

#include "Game/Screen/FrontEndDefs.h"

#include <new>

namespace {
// 640 units span the texture's full width and height.
const StillImageScreen::Kind kZirel = {
    .name = "Zirel",
    .list = ZirelRscList,
    .image = &ZirelTex,
    .uRight = 0.8f,
    .vBottom = 1.6f,
    .fadeOutFrames = 60,
    .next = {kRequestBoot, kBootSignature, 0, 0, 0},
    .skip = {kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0},
};
} // namespace

Zirel::Zirel() : StillImageScreen(kZirel) {}

SProc* CreateZirel() {
    return new (std::nothrow) Zirel;
}
