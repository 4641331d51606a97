#pragma once
// The kit's drawing vocabulary on the project's own image: antialiased polygons, circles
// and ellipses, filled or outlined; linear and radial gradients; glows (a bright core
// fading to transparent); soft value noise; shading of a silhouette lit from the upper
// left; text from the project's free face. Colours are straight-alpha A8R8G8B8 words, and
// every stroke is laid over what is there ("over" compositing). Nothing depends on the
// clock or on a random generator, so the same calls give the same pixels on every run.
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct KitPoint {
    float x, y;
};

struct KitRect {
    int32_t x, y, w, h;
};

// A colour word from channels 0..255.
constexpr uint32_t KitArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a & 255) << 24 | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
}
// Channel by channel from c0 (t = 0) to c1 (t = 1), alpha included.
uint32_t KitMix(uint32_t c0, uint32_t c1, float t);
// The colour with its RGB scaled (clamped) and its alpha kept.
uint32_t KitScale(uint32_t c, float factor);
// Channel by channel: c x tint / 255, c's alpha kept.
uint32_t KitTint(uint32_t c, uint32_t tint);
// The colour with another alpha.
constexpr uint32_t KitAlpha(uint32_t c, uint32_t a) {
    return (c & 0xFFFFFFu) | (a & 255) << 24;
}

// An image of that size with every pixel the colour, alpha kept.
plat::Image KitBlankImage(uint32_t width, uint32_t height, uint32_t argb);

// The corners of a star of `tips` points about (cx, cy), alternately `outer` and `inner`
// from it, the first point straight up turned by `angle` (radians, clockwise).
std::vector<KitPoint> KitStar(float cx, float cy, float outer, float inner, int32_t tips,
                              float angle);

// Smooth value noise in 0..1 at (x, y) for a lattice of one unit; seed picks the field.
float KitValueNoise(float x, float y, uint32_t seed);
// Octaves of it, each twice as fine and half as strong, normalised to 0..1.
float KitFractalNoise(float x, float y, uint32_t seed, int32_t octaves);

class Canvas {
public:
    // Draws into img, which keeps its size.
    explicit Canvas(plat::Image* img);

    int32_t Width() const { return int32_t(m_img->width); }
    int32_t Height() const { return int32_t(m_img->height); }
    uint32_t At(int32_t x, int32_t y) const;

    // Nothing is drawn outside the clip (the whole image until set); a cell's rectangle
    // keeps its picture from spilling into its neighbours.
    void SetClip(const KitRect& r);
    void ResetClip();
    const KitRect& Clip() const { return m_clip; }

    // Every pixel of the clip set to the colour, nothing composited.
    void Clear(uint32_t argb);
    // The colour laid over pixel (x, y) with its alpha scaled by coverage 0..1.
    void Blend(int32_t x, int32_t y, uint32_t argb, float coverage);

    void FillPolygon(const std::vector<KitPoint>& points, uint32_t argb);
    void StrokePolygon(const std::vector<KitPoint>& points, float width, uint32_t argb,
                       bool closed = true);
    void FillEllipse(float cx, float cy, float rx, float ry, uint32_t argb);
    void FillCircle(float cx, float cy, float r, uint32_t argb) { FillEllipse(cx, cy, r, r, argb); }
    void StrokeCircle(float cx, float cy, float r, float width, uint32_t argb);

    // The clip painted from c0 at point from to c1 at point to (flat beyond them).
    void LinearGradient(KitPoint from, KitPoint to, uint32_t c0, uint32_t c1);
    // A disc from inner at its centre to outer at radius r, antialiased at its rim.
    void RadialGradient(float cx, float cy, float r, uint32_t inner, uint32_t outer);
    // An elliptical glow: core colour in the middle, halo colour further out, its alpha
    // falling smoothly to zero at the radii.
    void Glow(float cx, float cy, float rx, float ry, uint32_t core, uint32_t halo);
    // The clip covered with fractal noise from low to high (alpha included); cell is the
    // size of the coarsest lattice step in pixels.
    void Noise(float cell, uint32_t seed, uint32_t low, uint32_t high, int32_t octaves = 3);
    // Lights what has been drawn in the clip as a raised silhouette lit from the upper left:
    // rims facing the light brighter, the far side darker. Alpha is kept.
    void ShadeSilhouette(float strength);

    // Text of the free face, its cell height in pixels, from its left edge (or centred on
    // x) with its top at y. false when no face can be had.
    bool Text(float x, float y, int32_t height, const std::string& text, uint32_t argb,
              bool centred);

    // Gives fully transparent texels beside drawn ones the colour of their neighbours, so
    // filtering at a sprite's edge does not pull in a dark fringe.
    void BleedEdges(int32_t passes);

private:
    bool Inside(int32_t x, int32_t y) const {
        return x >= m_clip.x && y >= m_clip.y && x < m_clip.x + m_clip.w && y < m_clip.y + m_clip.h;
    }
    uint32_t& Ref(int32_t x, int32_t y) {
        return m_img->pixels[size_t(y) * m_img->width + size_t(x)];
    }

    plat::Image* m_img;
    KitRect m_clip;
};
