#pragma once
// The stage boss's sprite cells on "\enemy\boss_12\k3_b12_t00": the chain's spiked head and
// its link on texture 0, the flower on texture 1, each with its pivot at its centre. The
// data kit paints the texture from the same cells.
#include "Vrek/Graphic/SGpCell.h"

inline constexpr float kBoss12ChainTextureW = 256.0f, kBoss12ChainTextureH = 128.0f;
inline constexpr float kBoss12FlowerTextureW = 128.0f, kBoss12FlowerTextureH = 128.0f;

const SGpCell& Boss12HeadCell();
const SGpCell& Boss12LinkCell();
const SGpCell& Boss12FlowerCell();
