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
    .next = {4, 0, 0, 0, 0},
    .skip = {4, 0, 0, 0, 0},
};
} // namespace

Signature::Signature() : StillImageScreen(kSignature) {}

SProc* CreateSignature() {
    return new (std::nothrow) Signature;
}
