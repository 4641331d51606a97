#pragma once
// The handles of the stage-1 bosses' rows of the stage resource list (models, texture
// lists and enemy files of the mid-boss and the boss), filled when the stage loads; the
// boss classes read them. Zero until the rows are created.
#include "Vrek/Resource/SRsc.h"

extern SRsc* MdlBoss11;   // "\Enemy\boss_11\k3_b11"
extern SRsc* MdlBoss11Ns; // "\Enemy\boss_11\k3_b11ns"
extern SRsc* ImgBoss11;   // "\Enemy\boss_11\k3_b11"
extern SRsc* ZakBoss11;   // "\Enemy\boss_11\k3_b11"
extern SRsc* ZakBoss12;   // "\zr\boss12"
extern SRsc* ZakBoss12E;  // "\zr\boss12e"
extern SRsc* ImgBoss12T00;
extern SRsc* ImgBoss12;
extern SRsc* MdlBoss12;
