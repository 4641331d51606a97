/*
 * FamiliarMayHit has to pass before RelayFamiliarHit is called, since the relay uses the partner's
 * owner without a null check.
 */
#include "Game/Player/FamiliarHits.h"

#include "Game/Core/Game.h"
#include "Game/Stage/HitCircle.h"

bool FamiliarMayHit(const HitCircle* partner) {
    const SProc* target = partner ? partner->GetOwner() : nullptr;
    if (!target || target->GetState() != SProc::STATE_RUNNING) return false;
    const int32_t g = partner->GetGroup();
    return g == 3 || g == 4 || g == 5 || g == 8 || (g >= 15 && g <= 22);
}

void RelayFamiliarHit(HitCircle& partner) {
    // Stamped first, so the frame is set when the handler runs.
    partner.SetHitFrame(Game::Instance()->GetPlayState()->stageFrame);
    partner.GetOwner()->DispatchEvent(HitCircle::kEventContact, EventArg(&partner));
}
