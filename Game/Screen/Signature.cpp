/*
 * Describes the screen as constant data and leaves running it to the base class; both ways out,
 * next and skip, hold the same request.
 */
#include "Game/Screen/Signature.h"

#include "Game/Screen/FrontEndDefs.h"

#include <new>

namespace {
const StillImageScreen::Kind kSignature = {
    .name = "Signature",
    .list = SignatureRscList,
    .image = &SignatureTex,
    .uRight = 1.0f,
    .vBottom = 1.0f,
    .fadeOutFrames = 60,
    .next = {kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0},
    .skip = {kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0},
};
} // namespace

Signature::Signature() : StillImageScreen(kSignature) {}

SProc* CreateSignature() {
    return new (std::nothrow) Signature;
}
