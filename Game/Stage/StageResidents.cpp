/*
 * Sets the capacities of two pools, passing over one that is not built.
 */
#include "Game/Stage/StageResidents.h"

void SizeEmitterAndZakoPools() {
    if (ObjPool<Zako>* zako = ZakoPool()) zako->Resize(kZakoPoolCapacity);
    if (ObjPool<EShotGen>* emitters = EShotGenPool()) emitters->Resize(kEShotGenPoolCapacity);
}
