/*
 * Clears what the modules have installed into the core's tables, one table after another. Nothing
 * can be reached through them again until each module has repeated its install.
 */
#include "Game/Core/GameLinks.h"

#include "Game/Core/CommonLoadCalls.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StageStart.h"
#include "Game/Core/StateDigest.h"
#include "Game/Core/TalkCalls.h"

void ResetGameLinks() {
    ResetSeams<SoundCalls>();
    ResetSeams<HudCalls>();
    ResetSeams<TalkCalls>();
    ResetSeams<CommonLoadCalls>();
    ResetLinks<ShellLinks>();
    ResetLinks<HudLinks>();
    ResetLinks<RootLinks>();
    ResetLinks<EffectLinks>();
    ResetLinks<StageLinks>();
    ResetLinks<PlayerLinks>();
    ResetLinks<BossLinks>();
    ResetSceneClasses();
    ResetStageStarts();
    ResetStageActorFactories();
    ResetPlayerFactories();
    // This table does not end up empty: all ten resource types get their built-in creators back.
    ResetGameRscFactories();
    GetStateDigest().ClearSources();
}
