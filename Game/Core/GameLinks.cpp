#include "Game/Core/GameLinks.h"

#include "Game/Core/GameRscTypes.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StageStart.h"
#include "Game/Core/StateDigest.h"

void ResetGameLinks() {
    ResetLinks<CoreLinks>();
    ResetLinks<SoundLinks>();
    ResetLinks<ShellLinks>();
    ResetLinks<HudLinks>();
    ResetLinks<TalkLinks>();
    ResetLinks<RootLinks>();
    ResetLinks<EffectLinks>();
    ResetLinks<StageLinks>();
    ResetLinks<PlayerLinks>();
    ResetLinks<BossLinks>();
    ResetSceneClasses();
    ResetStageStarts();
    ResetStageActorFactories();
    ResetPlayerFactories();
    ResetGameRscFactories();
    GetStateDigest().ClearSources();
}
