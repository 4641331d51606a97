/*
 * Moves and fades one credit by a single countdown, hold, which Update lets run below zero so that
 * IsFinished can read the frames since it ran out. A rolling credit climbs from the place
 * StartPosition gives for its mode; a centred one changes only its alpha. The sprite is optional:
 * without it the timing goes on unseen.
 */
#include "Game/Screen/StaffRollCredit.h"

#include "Game/Core/Game.h"

#include <algorithm>

namespace {

constexpr float kFadeStep = 1.0f / 30.0f;
constexpr float kRollSpeed = 2.0f;
constexpr float kUnitsPerPiece = 60.0f;
constexpr int32_t kFadeOutFrames = 30;

} // namespace

StaffRollCredit::~StaffRollCredit() {
    delete sprite;
}

SVec4 StaffRollCredit::StartPosition(int32_t mode) {
    switch (mode) {
    case kRollFadeIn:
    case kCentred:
        return SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    case kRollLow:
        return SVec4(0.0f, ScreenBottom() + 240.0f, 0.0f, 0.0f);
    case kRollLower:
        return SVec4(0.0f, ScreenBottom() + 280.0f, 0.0f, 0.0f);
    default:
        return SVec4(0.0f, ScreenBottom() + 32.0f, 0.0f, 0.0f);
    }
}

void StaffRollCredit::Update() {
    if (sprite) {
        float& alpha = sprite->colour.w;
        if (mode == kRollFadeIn || mode == kCentred) {
            if (mode == kRollFadeIn || hold > 0)
                alpha = std::min(alpha + kFadeStep, 1.0f);
            else
                alpha = std::max(alpha - kFadeStep, 0.0f);
        } else {
            alpha = 1.0f;
        }
    }
    --hold;
    if (mode != kCentred && hold < 0) {
        position.y -= kRollSpeed;
        if (sprite) sprite->position = position;
    }
}

bool StaffRollCredit::IsFinished() const {
    // With hold 180 a centred credit brightens or stays lit for 180 updates, dims for 30 and ends
    // on the 211th, at hold -31.
    if (mode == kCentred && hold < -kFadeOutFrames) return true;
    const HgaAnim* anim = sprite ? sprite->cursor.GetAnim() : nullptr;
    const int32_t pieces = anim ? anim->GetPieceCount(0) : 0;
    return position.y < ScreenTop() - kUnitsPerPiece * float(pieces);
}
