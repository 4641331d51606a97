/*
 * Hands two resource tables to the resource manager; without one, either call does nothing.
 */
#include "Game/Core/CommonLoadCalls.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Vrek/Resource/SRscMan.h"

void LoadCommonResources() {
    if (SRscMan* rsc = GetRscMan()) rsc->CreateFromTable(0, CommonRscList, -1);
}

void LoadGameData() {
    if (SRscMan* rsc = GetRscMan()) rsc->CreateFromTable(0, GameDataRscList, -1);
}
