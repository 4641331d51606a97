#pragma once
// Lattice gradient noise in one and two dimensions and its fractal sum of octaves. The
// generator and the tables are private to the noise and start from a fixed state, so
// every value is the same in every run; the game's own random numbers are not touched.
// Inputs at or below -4096 leave the lattice and their values are not meaningful.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

inline constexpr int32_t kNoiseTableSize = 256;
inline constexpr int32_t kNoiseMaxOctaves = 32;

struct GradientNoiseState {
    uint32_t generator = 0;
    int32_t initialised = 0;
    int32_t p[kNoiseTableSize * 2 + 2];
    float g1[kNoiseTableSize * 2 + 2];
    SVec2 g2[kNoiseTableSize * 2 + 2];
    float weights[kNoiseMaxOctaves + 1];
};

// The shared tables and generator.
GradientNoiseState& NoiseState();

uint32_t NoiseNextRandom();
// 0 .. n - 1 from the next state.
int32_t NoiseRandom(int32_t n);
// Makes the next noise call rebuild the tables from state 1437226480.
void NoiseReset();
void NoiseInitTables();
float Noise1(float x);
float Noise2(const SVec2* point);
// Octaves are capped at 32; a fractional part adds that share of the next octave.
float FractalNoise1(float x, float h, float lacunarity, float octaves);
float FractalNoise2(const SVec2* point, float h, float lacunarity, float octaves);
void FractalNoiseWeights(float h, float lacunarity, float octaves);
void NormalizeVec2(float v[2]);
float PowF(float a, float b);
