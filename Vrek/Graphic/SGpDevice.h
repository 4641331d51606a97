#pragma once
// The engine's keeper of the device's render state: free functions over one record. Each
// setter converts the engine's values into device calls and remembers them, so push
// packets can save and restore them and objects can ask for the transform products
// without recomputing them. Only the stage-0 texture is compared before it is set.
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

using BitSet32 = uint32_t;

class SRsc_Image;

// The device the engine draws with: the application's, or a recording one in tests. The
// setters do nothing while there is none.
void GpSetDevice(plat::Device* device);
plat::Device* GpGetDevice();

// How the cache reads an image resource's texture list: texture index of image, null when
// the index is not below the list's count. The image resource module installs it.
using GpImageTextureFn = plat::Texture* (*)(SRsc_Image* image, uint32_t index);
void GpSetImageTextureFn(GpImageTextureFn fn);
// An image resource that releases its textures calls this, so the cache neither keeps a
// pointer to it nor takes a new texture at a recycled address for the bound one.
void GpForgetImage(SRsc_Image* image);
// The device holds no texture any more (it was reset): the next selection binds the
// cached image's texture again. The cached image and index are kept.
void GpForgetBoundTexture();

// Puts the record back to its start values (program start; tests).
void GpResetDeviceCache();

struct GpProjParams {
    float width, height, distance;
};
struct GpViewRect {
    float x, y, w, h;
};

// Transforms (products in the row-vector order: a x b applies a, then b).
SMatrix* GpGetWorld();
SMatrix* GpGetView();
SMatrix* GpGetViewInverse();
SMatrix* GpGetWorldView();
SMatrix* GpGetWorldViewInverse();
SMatrix* GpGetBillboardWorldView();
plat::HRESULT GpSetView(const SMatrix* m);
plat::HRESULT GpSetWorld(const SMatrix* m);
plat::HRESULT GpSetWorldView(const SMatrix* m);
plat::HRESULT GpMultWorld(const SMatrix* m);

// Projection, clip range (x near, y far) and viewport.
void GpSetProjection(const GpProjParams* params);
void GpSetClipRange(const SVec2* range);
void GpSetViewport(const GpViewRect* rect);
GpProjParams* GpGetProjectionParams();
SVec2* GpGetClipRange();
// Pixel edges of the cached viewport: left, top, right, bottom.
const int32_t* GpGetViewportEdges();

// Depth modes: bits 0-1 the test (1 less-or-equal, 2 less, 0 and 3 always), bit 2 set: no
// depth writes.
enum GpDepthMode : uint32_t {
    kGpDepthAlways = 0,
    kGpDepthLessEqual = 1,
    kGpDepthLess = 2,
    kGpDepthAlwaysNoWrite = 4,
    kGpDepthLessEqualNoWrite = 5,
    kGpDepthLessNoWrite = 6,
};
// Blend modes. The factor modes take the source alpha from the factor instead of the
// vertices. 4 also switches blending off; 3, and any other mode with bits 0-1 set, switches
// it on with the source, target and alpha arguments as they were.
enum GpBlendMode : uint32_t {
    kGpBlendOff = 0,
    kGpBlendAlpha = 1,    // source over the target by source alpha
    kGpBlendAdditive = 2, // source times its alpha added to the target
    kGpBlendAlphaByFactor = 5,
    kGpBlendAdditiveByFactor = 6,
};

// Render states.
void GpSetDepthMode(uint32_t mode);
void GpSetBlendMode(uint32_t mode, float factor);
void GpSetAlphaTest(int32_t function, float reference);
void GpSetCullMode(uint32_t mode);
void GpSetClearMode(uint32_t mode);
void GpSetAmbient(const SVec4* color);
void GpSetTextureFactor(const SVec4* color);
void GpSetFogEnable(uint8_t enable);
void GpSetFogRange(const SVec2* range);
void GpSetFogColor(const SVec4* color);

// Stage-0 texture: index of image (null image: the cached one).
void GpSetTexture(SRsc_Image* image, uint32_t index);

// Lights 0 to 2 and the material.
inline constexpr int32_t kGpLights = 3;
inline bool GpLightIndexValid(int32_t i) {
    return i >= 0 && i < kGpLights;
}
void GpSetLightEnables(BitSet32 mask);
void GpSetLightDirection(int32_t i, const SVec4* v);
void GpSetLightColor(int32_t i, const SVec4* c);
void GpSetMaterialDiffuse(const SVec4* c);
void GpSetMaterialAmbient(const SVec4* c);
void GpSetMaterialSpecular(const SVec4* c);
void GpSetMaterialEmissive(const SVec4* c);
void GpSetMaterialPower(float p);
// The device records the restore after a device reset rebuilds (lights 0-3, material).
plat::D3DLIGHT8* GpGetLightRecord(int32_t i);
plat::D3DMATERIAL8* GpGetMaterialRecord();

// Cached values.
uint32_t GpGetDepthMode();
uint32_t GpGetBlendMode();
int32_t GpGetAlphaFunction();
float GpGetAlphaReference();
SVec4* GpGetAmbient();
SVec4* GpGetTextureFactor();
BitSet32 GpGetLightEnables();
SVec4* GpGetLightDirection(int32_t i);
SVec4* GpGetLightColor(int32_t i);
uint8_t GpGetFogEnable();
SVec4* GpGetFogColor();
SVec2* GpGetFogRange();
SRsc_Image* GpGetTextureImage();
uint32_t GpGetTextureIndex();

// The packed RGB of a colour: each channel trunc(c x 255) masked to a byte, unclamped.
uint32_t GpPackRgb(const SVec4* color);

// The matrix stack of the transform hierarchy: 256 matrices and a top pointer that starts
// at the first.
struct SGpMatrixStack {
    static constexpr int32_t kDepth = 256;
    SMatrix matrices[kDepth];
    SMatrix* top;
    // Pushes a copy of m; null when the stack is full.
    SMatrix* Push(const SMatrix* m);
    // The matrix below the top, which becomes the top; null when the stack is empty.
    SMatrix* Pop();
};
extern SGpMatrixStack GpMatrixStack;
