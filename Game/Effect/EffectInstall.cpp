/*
 * Connects the effects to the game by handing out two functions, one that kills all effects and
 * one that counts the live ones.
 */
#include "Game/Effect/EffectInstall.h"

#include "Game/Core/EffectLinks.h"
#include "Game/Core/StateDigest.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Effect/SpriteFonts.h"

namespace {

void KillEffects() {
    // Looked up at the time of the call, since InstallEffect runs before the manager is built.
    GetEfxMan()->KillAll();
}

// The live effect records of the sixteen pools, the pooled 2D effects and the trails.
void DigestEffects(StateDigest& d) {
    int32_t live = 0;
    EfxMan* efx = GetEfxMan();
    efx->ForEachPool(
        [&](int32_t, auto& pool) { live += pool.Pool().Capacity() - pool.Pool().FreeCount(); });
    d.Tally("efx", live);
    S2PMan* s2p = GetS2PMan();
    d.TallyLive("s2p", &s2p->EffectPool());
    d.TallyLive("trails", TrailPool());
}

} // namespace

void InstallEffect() {
    BuildSpriteFonts();
    EffectLinks& l = Links<EffectLinks>();
    l.killEffects = &KillEffects;
    GetStateDigest().AddSource("effects", &DigestEffects);
}
