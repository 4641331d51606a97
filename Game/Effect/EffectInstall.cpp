#include "Game/Effect/EffectInstall.h"

#include "Game/Core/EffectLinks.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"

namespace {

void KillEffects() {
    if (EfxMan* efx = GetEfxMan())
        efx->ForEachPool([](int32_t, auto& pair) { pair.pool.ReleaseAll(); });
}

} // namespace

void InstallEffect() {
    EffectLinks& l = Links<EffectLinks>();
    l.killEffects = &KillEffects;
}
