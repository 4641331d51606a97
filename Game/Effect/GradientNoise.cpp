/*
 * Computes repeatable gradient noise from shared tables that are built at the first noise call,
 * and sums octaves of it into fractal noise. Each noise call finds the lattice cell of its input,
 * multiplies the gradients at the cell's corners by the offsets from them and blends the products.
 * The fractal calls write their octave weights into the same global state before they sum. Nothing
 * here locks that state, so calls must not overlap between threads.
 */
#include "Game/Effect/GradientNoise.h"

#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

namespace {

// The generator begins at 0 here but at 1437226480 after NoiseReset, so the tables depend on
// whether a reset came before they were built.
GradientNoiseState g_noise;

void EnsureTables() {
    if (g_noise.initialised != 0) return;
    g_noise.initialised = 1;
    NoiseInitTables();
}

// Lattice cell and the offsets from its two corners; trunc equals floor for the
// inputs the offset keeps positive.
struct Lattice {
    int32_t b0, b1;
    float r0, r1;
};

// For x = 2.25, t is 4098.25, which gives corners 2 and 3 and offsets 0.25 and -0.75. For x =
// -0.5, t is 4095.5, which gives corners 255 and 0, so the lattice wraps without a seam.
Lattice Locate(float x) {
    const float t = x + 4096.0f;
    const int32_t i = int32_t(t);
    Lattice l;
    l.b0 = i & 255;
    l.b1 = (l.b0 + 1) & 255;
    l.r0 = t - float(i);
    l.r1 = l.r0 - 1.0f;
    return l;
}

// The slope is 0 at r = 0 and r = 1, so the noise runs smoothly from one cell into the next.
float SCurve(float r) {
    return r * r * (3.0f - 2.0f * r);
}

float LerpNoise(float s, float u, float v) {
    return u + s * (v - u);
}

// Draws 0 to 511 and maps it to -1 up to 255/256, in steps of 1/256.
float TableGradient() {
    return float(NoiseRandom(kNoiseTableSize * 2) - kNoiseTableSize) / float(kNoiseTableSize);
}

// The octave count the loops may use: the weights hold 33 entries.
float CapOctaves(float octaves) {
    return octaves > float(kNoiseMaxOctaves) ? float(kNoiseMaxOctaves) : octaves;
}

// Whole octaves first, then the fractional share of the next one, each at its weight;
// the point is scaled by the lacunarity after every octave.
template <class P, class F>
float FractalSum(P point, float h, float lacunarity, float octaves, F&& noise,
                 void (*scale)(P&, float)) {
    octaves = CapOctaves(octaves);
    FractalNoiseWeights(h, lacunarity, octaves);
    // With 2.5 octaves two are added in full and the third at half its weight. Zero or negative
    // octaves give 0.
    const int32_t whole = octaves > 0.0f ? int32_t(octaves) : 0;
    float value = 0.0f;
    int32_t i = 0;
    for (; i < whole; ++i) {
        value += noise(point) * g_noise.weights[i];
        scale(point, lacunarity);
    }
    const float remainder = octaves - float(int32_t(octaves));
    if (remainder != 0.0f && octaves > 0.0f) value += noise(point) * remainder * g_noise.weights[i];
    return value;
}

} // namespace

GradientNoiseState& NoiseState() {
    return g_noise;
}

uint32_t NoiseNextRandom() {
    g_noise.generator = g_noise.generator * 1566083941u + 1u;
    return g_noise.generator;
}

int32_t NoiseRandom(int32_t n) {
    // Scales the low 16 bits of the state to the range: with n = 512, low bits of 0x8000 give 256.
    // n may go up to 32768 before the product no longer fits a positive int32_t.
    return int32_t((NoiseNextRandom() & 0xFFFFu) * uint32_t(n)) >> 16;
}

void NoiseReset() {
    for (int32_t i = 0; i < kNoiseTableSize * 2 + 2; ++i) {
        g_noise.p[i] = 0;
        g_noise.g1[i] = 0.0f;
        g_noise.g2[i] = SVec2(0.0f, 0.0f);
    }
    // The weights are left alone, since each fractal sum writes the ones it needs.
    g_noise.initialised = 0;
    g_noise.generator = 1437226480u;
}

void NoiseInitTables() {
    for (int32_t i = 0; i < kNoiseTableSize; ++i) {
        g_noise.p[i] = i;
        // The order of the draws, g1 before the two parts of g2 and all gradients before the
        // shuffle, decides every value of the noise.
        g_noise.g1[i] = TableGradient();
        float g[2];
        g[0] = TableGradient();
        g[1] = TableGradient();
        NormalizeVec2(g);
        g_noise.g2[i] = SVec2(g[0], g[1]);
    }
    // Each step only swaps two entries, so p stays a permutation of 0 to 255 even though j is
    // drawn from the whole table.
    for (int32_t i = kNoiseTableSize - 1; i > 0; --i) {
        const int32_t j = NoiseRandom(kNoiseTableSize);
        const int32_t k = g_noise.p[i];
        g_noise.p[i] = g_noise.p[j];
        g_noise.p[j] = k;
    }
    // The tables are repeated past their end so that Noise2 can look up p[i + b] without a mask:
    // both terms are at most 255, so the index reaches 510.
    for (int32_t i = 0; i < kNoiseTableSize + 2; ++i) {
        g_noise.p[kNoiseTableSize + i] = g_noise.p[i];
        g_noise.g1[kNoiseTableSize + i] = g_noise.g1[i];
        g_noise.g2[kNoiseTableSize + i] = g_noise.g2[i];
    }
}

// At a whole x both the offset r0 and the blend s are 0, so the result is exactly 0.
float Noise1(float x) {
    EnsureTables();
    const Lattice l = Locate(x);
    const float s = SCurve(l.r0);
    const float u = l.r0 * g_noise.g1[g_noise.p[l.b0]];
    const float v = l.r1 * g_noise.g1[g_noise.p[l.b1]];
    return LerpNoise(s, u, v);
}

float Noise2(const SVec2* point) {
    EnsureTables();
    const Lattice lx = Locate(point->x);
    const Lattice ly = Locate(point->y);
    // The x corner is hashed first and the y corner added to the result before the second lookup,
    // which gives each of the four corners its own gradient entry.
    const int32_t i = g_noise.p[lx.b0];
    const int32_t j = g_noise.p[lx.b1];
    const SVec2& q00 = g_noise.g2[g_noise.p[i + ly.b0]];
    const SVec2& q10 = g_noise.g2[g_noise.p[j + ly.b0]];
    const SVec2& q01 = g_noise.g2[g_noise.p[i + ly.b1]];
    const SVec2& q11 = g_noise.g2[g_noise.p[j + ly.b1]];
    const float sx = SCurve(lx.r0);
    const float sy = SCurve(ly.r0);
    const float a = LerpNoise(sx, lx.r0 * q00.x + ly.r0 * q00.y, lx.r1 * q10.x + ly.r0 * q10.y);
    const float b = LerpNoise(sx, lx.r0 * q01.x + ly.r1 * q01.y, lx.r1 * q11.x + ly.r1 * q11.y);
    return LerpNoise(sy, a, b);
}

void FractalNoiseWeights(float h, float lacunarity, float octaves) {
    octaves = CapOctaves(octaves);
    float f = 1.0f;
    // The bound is inclusive so that a fractional octave has its weight too: 2.5 fills entries 0
    // to 2, and 32 fills 0 to 32, the last one. With h = 1 and lacunarity 2 the weights are 1,
    // 0.5, 0.25 and so on.
    for (int32_t i = 0; float(i) <= octaves; ++i) {
        g_noise.weights[i] = PowF(f, -h);
        f *= lacunarity;
    }
}

float FractalNoise1(float x, float h, float lacunarity, float octaves) {
    return FractalSum<float>(
        x, h, lacunarity, octaves, [](float v) { return Noise1(v); },
        [](float& v, float k) { v *= k; });
}

float FractalNoise2(const SVec2* point, float h, float lacunarity, float octaves) {
    return FractalSum<SVec2>(
        *point, h, lacunarity, octaves, [](const SVec2& v) { return Noise2(&v); },
        [](SVec2& v, float k) {
            v.x *= k;
            v.y *= k;
        });
}

void NormalizeVec2(float v[2]) {
    const float s = SqrtF(v[0] * v[0] + v[1] * v[1]);
    v[0] = v[0] / s;
    v[1] = v[1] / s;
}

float PowF(float a, float b) {
    return float(std::pow(double(a), double(b)));
}
