/*
 * Keeps one record of the render state and passes changes on to the device. A setter stores the
 * engine's value first or alongside, converts it and sends it, so the record also changes while no
 * device is set. Transform setters mark the matrices that depend on them as stale, and the getters
 * rebuild those on demand, calling one another down to world and view. The projection depends on
 * the clip range, and the viewport edges on the projection, so the order of those calls matters.
 * The matrix stack defined here is shared by the code that walks frame trees.
 */
#include "Vrek/Graphic/SGpDevice.h"

#include <cmath>
#include <cstring>

using namespace plat;

namespace {

struct Cache {
    SMatrix world, view, viewInverse, worldView, worldViewInverse, billboard;
    // Nonzero means the matrix of that name is stale. World and view are then read back from the
    // device, the others are computed from them.
    uint8_t worldDirty, viewDirty, viewInverseDirty, worldViewDirty, worldViewInverseDirty;
    GpProjParams projection;
    SVec2 clip;
    GpViewRect viewport;
    int32_t viewportEdges[4];
    uint32_t depthMode, blendMode;
    int32_t alphaFunction;
    float alphaReference;
    uint32_t clearMode;
    SRsc_Image* textureImage;
    Texture* texture;
    uint32_t textureIndex;
    SVec4 ambient, textureFactor;
    BitSet32 lightEnables;
    SVec4 lightDirections[kGpLights], lightColors[kGpLights];
    D3DLIGHT8 lights[4];
    SVec4 diffuse, materialAmbient, specular, emissive;
    float power;
    D3DMATERIAL8 material;
    uint8_t fogEnable;
    SVec4 fogColor;
    SVec2 fogRange;
};

Cache g;
Device* g_device = nullptr;
GpImageTextureFn g_imageTexture = nullptr;

// Has to stay above g_cacheStart: objects in one source file are initialized in order of
// definition, and that one's constructor copies this matrix.
const SMatrix kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// The assertion below compares sizes only; the order of the elements must match as well.
const D3DMATRIX* AsD3D(const SMatrix* m) {
    return reinterpret_cast<const D3DMATRIX*>(m);
}
static_assert(sizeof(SMatrix) == sizeof(D3DMATRIX));

void RS(uint32_t state, uint32_t value) {
    if (g_device) g_device->SetRenderState(state, value);
}

// Without a device the caller gets D3DERR_DEVICELOST, though the cached matrices and stale flags
// still change.
HRESULT SetTransform(uint32_t state, const SMatrix* m) {
    return g_device ? g_device->SetTransform(state, AsD3D(m)) : D3DERR_DEVICELOST;
}

// Without a device *m keeps its old contents.
void ReadTransform(uint32_t state, SMatrix* m) {
    if (g_device) g_device->GetTransform(state, reinterpret_cast<D3DMATRIX*>(m));
}

// trunc(v), without the undefined conversion of values no integer holds.
int64_t Trunc(float v) {
    // Written as a negated test so that NaN, which fails the comparison, also gives 0. The limit
    // lies just below 2^63, about 9.22e18.
    if (!(std::fabs(v) < 9.0e18f)) return 0;
    return static_cast<int64_t>(v);
}

D3DCOLORVALUE Color(const SVec4* c) {
    return {c->x, c->y, c->z, c->w};
}

// The device takes a light as a whole, so a setter changes its fields in the record and resends
// all of it. The index is not checked here; callers do that first.
void SetLightRecord(int32_t i) {
    if (g_device) g_device->SetLight(uint32_t(i), &g.lights[i]);
}

void SetMaterialRecord() {
    if (g_device) g_device->SetMaterial(&g.material);
}

} // namespace

// top points at the next free slot: equal to matrices means empty, matrices + 256 means full.
SGpMatrixStack GpMatrixStack = {{}, GpMatrixStack.matrices};

SMatrix* SGpMatrixStack::Push(const SMatrix* m) {
    if (top >= matrices + kDepth) return nullptr;
    *top = *m;
    return top++;
}

// The returned slot is the one the next Push overwrites, so its matrix has to be used or copied
// before then.
SMatrix* SGpMatrixStack::Pop() {
    if (top <= matrices) return nullptr;
    return --top;
}

void GpSetDevice(Device* device) {
    g_device = device;
}
Device* GpGetDevice() {
    return g_device;
}
void GpSetImageTextureFn(GpImageTextureFn fn) {
    g_imageTexture = fn;
}

// Comparing against g.texture alone could skip a needed bind if a new texture got the old address,
// hence both pointers are cleared.
void GpForgetImage(SRsc_Image* image) {
    if (image && g.textureImage == image) {
        g.textureImage = nullptr;
        g.texture = nullptr;
    }
}

void GpForgetBoundTexture() {
    g.texture = nullptr;
}

// Clears the whole record, then writes the start values that are not zero. The stale flags end up
// 0, so the getters return cached matrices without asking the device. The device pointer, the
// texture function and the projection memo lie outside the record and survive.
void GpResetDeviceCache() {
    std::memset(&g, 0, sizeof g);
    g.view = g.viewInverse = g.worldView = g.worldViewInverse = g.billboard = kIdentity;
    g.projection = {640.0f, 480.0f, 512.0f};
    g.clip = {1.0f, 65536.0f};
    g.viewport = {-320.0f, -240.0f, 640.0f, 480.0f};
    g.alphaReference = -1.0f;
    g.ambient = {0.25f, 0.25f, 0.25f, 1.0f};
    g.textureFactor = {0.0f, 0.0f, 0.0f, 1.0f};
    g.lightEnables = 1;
    g.lightDirections[0] = {1, 0, 0, 1};
    g.lightDirections[1] = {0, 1, 0, 1};
    g.lightDirections[2] = {0, 0, 1, 1};
    g.lightColors[0] = {1.0f, 0.5f, 0.5f, 1.0f};
    g.lightColors[1] = {0.5f, 1.0f, 0.5f, 1.0f};
    g.lightColors[2] = {0.5f, 0.5f, 1.0f, 1.0f};
    g.diffuse = g.materialAmbient = {1, 1, 1, 1};
    g.specular = g.emissive = {0, 0, 0, 1};
    g.fogColor = {0, 0, 0, 1};
    for (SMatrix& m : GpMatrixStack.matrices)
        std::memset(&m, 0, sizeof m);
    // Empties the stack, so this must not run between a Push and its Pop.
    GpMatrixStack.top = GpMatrixStack.matrices;
}

namespace {
// The record holds its start values before main runs; nothing is sent to a device.
struct CacheStart {
    CacheStart() { GpResetDeviceCache(); }
} g_cacheStart;
} // namespace

// The pointer leads into the record: the contents change with later transform calls, so a caller
// that wants to restore them must copy them.
SMatrix* GpGetWorld() {
    if (g.worldDirty) {
        ReadTransform(D3DTS_WORLD, &g.world);
        g.worldDirty = 0;
    }
    return &g.world;
}

SMatrix* GpGetView() {
    if (g.viewDirty) {
        ReadTransform(D3DTS_VIEW, &g.view);
        g.viewDirty = 0;
    }
    return &g.view;
}

// Depends on the view alone, so changing the world does not make it stale.
SMatrix* GpGetViewInverse() {
    if (g.viewInverseDirty) {
        MatrixInverse(&g.viewInverse, GpGetView());
        g.viewInverseDirty = 0;
    }
    return &g.viewInverse;
}

SMatrix* GpGetWorldView() {
    if (g.worldViewDirty) {
        // Fetching both factors through their getters refreshes them first if they are stale.
        MatrixMul(&g.worldView, GpGetWorld(), GpGetView());
        g.worldViewDirty = 0;
    }
    return &g.worldView;
}

SMatrix* GpGetWorldViewInverse() {
    if (g.worldViewInverseDirty) {
        MatrixInverse(&g.worldViewInverse, GpGetWorldView());
        g.worldViewInverseDirty = 0;
    }
    return &g.worldViewInverse;
}

// Only the translation row is replaced. The other rows keep the identity set at reset, so what is
// drawn with it sits at the object's place in view space but is not turned with the object.
SMatrix* GpGetBillboardWorldView() {
    const SMatrix* wv = GpGetWorldView();
    std::memcpy(g.billboard.m[3], wv->m[3], sizeof wv->m[3]);
    return &g.billboard;
}

HRESULT GpSetView(const SMatrix* m) {
    HRESULT hr = SetTransform(D3DTS_VIEW, m);
    // The world matrix itself does not depend on the view and stays valid.
    g.viewDirty = g.viewInverseDirty = g.worldViewDirty = g.worldViewInverseDirty = 1;
    return hr;
}

HRESULT GpSetWorld(const SMatrix* m) {
    HRESULT hr = SetTransform(D3DTS_WORLD, m);
    g.worldDirty = g.worldViewDirty = g.worldViewInverseDirty = 1;
    return hr;
}

// Solves world x view = m for the world, as m x inverse view. Passing the view itself therefore
// gives an identity world, apart from rounding.
HRESULT GpSetWorldView(const SMatrix* m) {
    SMatrix wv = *m; // m may be the cached world-view itself
    MatrixMul(&g.world, &wv, GpGetViewInverse());
    HRESULT hr = SetTransform(D3DTS_WORLD, &g.world);
    g.worldDirty = 0;
    // Stored as given instead of being multiplied out again, so restoring a saved world-view
    // brings back exactly the same values.
    g.worldView = wv;
    g.worldViewDirty = 0;
    g.worldViewInverseDirty = 1;
    return hr;
}

HRESULT GpMultWorld(const SMatrix* m) {
    // m comes first, so it applies before the old world, as a child's local matrix must. The
    // output is also an input here, which MatrixMul has to allow.
    MatrixMul(&g.world, m, GpGetWorld());
    HRESULT hr = SetTransform(D3DTS_WORLD, &g.world);
    g.worldDirty = 0;
    g.worldViewDirty = g.worldViewInverseDirty = 1;
    return hr;
}

namespace {
// The last projection built and what it was built from: packets set the same projection
// many times a frame, and building a perspective costs an arctangent and a tangent.
struct ProjectionMemo {
    float inputs[5];
    SMatrix matrix;
    bool valid;
};
// Starts out invalid, so the first call builds a matrix whatever its inputs are.
ProjectionMemo g_projectionMemo{};
} // namespace

// Uses the current clip range as well as the parameters, so GpSetClipRange calls this again. It
// does not refresh the viewport edges; set the projection before the viewport.
void GpSetProjection(const GpProjParams* p) {
    // Copied first, because p may point at g.projection itself, as handed out by
    // GpGetProjectionParams.
    const GpProjParams params = *p;
    // Compared bit for bit, so a NaN or a signed zero never matches a different input.
    const float inputs[5] = {params.width, params.height, params.distance, g.clip.x, g.clip.y};
    ProjectionMemo& memo = g_projectionMemo;
    if (memo.valid && std::memcmp(memo.inputs, inputs, sizeof inputs) == 0) {
        // A match saves only the building; the matrix is still sent to the device.
        SetTransform(D3DTS_PROJECTION, &memo.matrix);
        g.projection = params;
        return;
    }
    SMatrix proj;
    // A distance of zero selects a parallel projection of width x height units.
    if (params.distance == 0.0f) {
        MatrixOrthoRH(&proj, params.width, params.height, g.clip.x, g.clip.y);
    } else {
        // The angle makes a plane 480 units high fill the view at the given distance: 512 gives 2
        // x atan(240 / 512), about 50.2 degrees.
        MatrixPerspectiveFovRH(&proj, 2.0f * std::atan2(240.0f, params.distance), 4.0f / 3.0f,
                               g.clip.x, g.clip.y);
        // A width below 640 magnifies: 320 doubles the horizontal scale. Height works likewise
        // against 480.
        proj.m[0][0] *= 640.0f / params.width;
        proj.m[1][1] *= 480.0f / params.height;
    }
    std::memcpy(memo.inputs, inputs, sizeof inputs);
    memo.matrix = proj;
    memo.valid = true;
    SetTransform(D3DTS_PROJECTION, &proj);
    g.projection = params;
}

void GpSetClipRange(const SVec2* range) {
    // Near is raised to at least 1; a NaN fails the test and becomes 1 too.
    g.clip.x = range->x >= 1.0f ? range->x : 1.0f;
    g.clip.y = range->y;
    const GpProjParams params = g.projection;
    GpSetProjection(&params);
}

// Converts projection units centred on the screen into 640 x 480 pixels, with inclusive right and
// bottom edges. With a 640 x 480 projection, x = -320 and w = 640 give left 0 and right 639. Only
// the record changes; no device call is made.
void GpSetViewport(const GpViewRect* r) {
    g.viewport = *r;
    const float sx = 640.0f / g.projection.width, sy = 480.0f / g.projection.height;
    g.viewportEdges[0] = int32_t(Trunc(r->x * sx + 320.0f + 0.5f));
    g.viewportEdges[1] = int32_t(Trunc(r->y * sy + 240.0f + 0.5f));
    g.viewportEdges[2] = int32_t(Trunc((r->x + r->w - 1.0f) * sx + 320.0f + 0.5f));
    g.viewportEdges[3] = int32_t(Trunc((r->y + r->h - 1.0f) * sy + 240.0f + 0.5f));
}

GpProjParams* GpGetProjectionParams() {
    return &g.projection;
}
SVec2* GpGetClipRange() {
    return &g.clip;
}
const int32_t* GpGetViewportEdges() {
    return g.viewportEdges;
}

void GpSetDepthMode(uint32_t mode) {
    g.depthMode = mode;
    // Mode 5, for example, is compare 1 (less-or-equal) plus bit 2, which turns depth writes off.
    const uint32_t compare = mode & 3;
    RS(D3DRS_ZFUNC, compare == 1 ? D3DCMP_LESSEQUAL : compare == 2 ? D3DCMP_LESS : D3DCMP_ALWAYS);
    RS(D3DRS_ZWRITEENABLE, (mode & 4) ? 0 : 1);
}

// The mode is remembered but the factor is not, so whoever restores a factor mode must supply the
// factor again.
void GpSetBlendMode(uint32_t mode, float factor) {
    g.blendMode = mode;
    auto alphaArg = [](uint32_t arg) {
        if (g_device) g_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, arg);
    };
    auto factorAlpha = [factor]() {
        // Writes the same device state as GpSetTextureFactor, so the later of the two calls wins.
        // A factor of 0.5 gives 127 in the alpha byte and zero in the colour bytes.
        RS(D3DRS_TEXTUREFACTOR, uint32_t(Trunc(factor * 255.0f) & 0xFF) << 24);
    };
    switch (mode) {
    case kGpBlendOff:
    case 4:
        RS(D3DRS_ALPHABLENDENABLE, 0);
        // Goes back to vertex alpha, so a factor mode set earlier does not linger.
        alphaArg(D3DTA_DIFFUSE);
        break;
    case kGpBlendAlpha:
    case kGpBlendAdditive:
        RS(D3DRS_ALPHABLENDENABLE, 1);
        RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        RS(D3DRS_DESTBLEND, mode == kGpBlendAlpha ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
        alphaArg(D3DTA_DIFFUSE);
        break;
    case 3:
        RS(D3DRS_ALPHABLENDENABLE, 1);
        break;
    case kGpBlendAlphaByFactor:
    case kGpBlendAdditiveByFactor:
        RS(D3DRS_ALPHABLENDENABLE, 1);
        RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        RS(D3DRS_DESTBLEND, mode == kGpBlendAlphaByFactor ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
        alphaArg(D3DTA_TFACTOR);
        factorAlpha();
        break;
    default: {
        // Mode 7 has low bits set and switches blending on; mode 8 has none and switches it off.
        const bool on = (mode & 3) != 0;
        RS(D3DRS_ALPHABLENDENABLE, on ? 1 : 0);
        if (!on) alphaArg(D3DTA_DIFFUSE);
        break;
    }
    }
}

void GpSetAlphaTest(int32_t function, float reference) {
    g.alphaFunction = function;
    g.alphaReference = reference;
    // Indexed by function - 1, so the order is part of the interface: 1 is equal, 6 is greater.
    // Other values turn the test off.
    static const uint32_t funcs[] = {D3DCMP_EQUAL, D3DCMP_NOTEQUAL,     D3DCMP_LESSEQUAL,
                                     D3DCMP_LESS,  D3DCMP_GREATEREQUAL, D3DCMP_GREATER};
    if (function >= 1 && function <= 6) {
        RS(D3DRS_ALPHAFUNC, funcs[function - 1]);
        RS(D3DRS_ALPHATESTENABLE, 1);
        RS(D3DRS_ALPHAREF, uint32_t(Trunc(reference * 255.0f)));
    } else {
        RS(D3DRS_ALPHATESTENABLE, 0);
    }
}

// Modes 0 and 1 also bring back solid fill, which undoes mode 9. Mode 9 leaves culling as it was,
// and other values change nothing. The mode is not kept in the record.
void GpSetCullMode(uint32_t mode) {
    if (mode == 0 || mode == 1) {
        RS(D3DRS_CULLMODE, mode == 0 ? D3DCULL_NONE : D3DCULL_CCW);
        RS(D3DRS_FILLMODE, D3DFILL_SOLID);
    } else if (mode == 9) {
        RS(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    }
}

void GpSetClearMode(uint32_t mode) {
    g.clearMode = mode;
    // Mode 1 clears the depth buffer at once to the far value 1.0 and leaves the colours alone;
    // other modes are only remembered.
    if (mode == 1 && g_device) g_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

uint32_t GpPackRgb(const SVec4* c) {
    // (1, 0.5, 0) packs to 0xFF7F00. A channel of 2 gives 510, which the mask turns into 254.
    return uint32_t(Trunc(c->x * 255.0f) & 0xFF) << 16 |
           uint32_t(Trunc(c->y * 255.0f) & 0xFF) << 8 | uint32_t(Trunc(c->z * 255.0f) & 0xFF);
}

void GpSetAmbient(const SVec4* color) {
    g.ambient = *color;
    RS(D3DRS_AMBIENT, GpPackRgb(color));
}

void GpSetTextureFactor(const SVec4* color) {
    g.textureFactor = *color;
    RS(D3DRS_TEXTUREFACTOR, GpPackRgb(color));
}

void GpSetFogEnable(uint8_t enable) {
    g.fogEnable = enable;
    RS(D3DRS_FOGENABLE, enable);
}

void GpSetFogRange(const SVec2* range) {
    g.fogRange = *range;
    // Render states are 32-bit integers, so the device expects the float's bit pattern here, not a
    // converted number.
    RS(D3DRS_FOGSTART, FloatAsDword(range->x));
    RS(D3DRS_FOGEND, FloatAsDword(range->y));
}

void GpSetFogColor(const SVec4* color) {
    g.fogColor = *color;
    RS(D3DRS_FOGCOLOR, 0xFF000000u | GpPackRgb(color));
}

// Image and index are remembered even if no texture is found, and then the earlier binding stays.
// A texture equal to the bound one is not set again, which is why the two forget functions clear
// g.texture.
void GpSetTexture(SRsc_Image* image, uint32_t index) {
    if (image) g.textureImage = image;
    g.textureIndex = index;
    // Without any image selected yet there is nothing to look the index up in.
    if (!g.textureImage || !g_imageTexture) return;
    Texture* t = g_imageTexture(g.textureImage, index);
    if (!t || t == g.texture) return;
    g.texture = t;
    if (g_device) g_device->SetTexture(0, t);
}

// Bit i switches light i: a mask of 5 turns on lights 0 and 2 and turns off light 1. Higher bits
// are remembered but not sent.
void GpSetLightEnables(BitSet32 mask) {
    g.lightEnables = mask;
    if (!g_device) return;
    for (uint32_t i = 0; i < uint32_t(kGpLights); ++i)
        g_device->LightEnable(i, (mask >> i) & 1);
}

void GpSetLightDirection(int32_t i, const SVec4* v) {
    if (!GpLightIndexValid(i)) return;
    g.lightDirections[i] = *v;
    // The w component stays in the cached vector only, as the device record has no place for it.
    g.lights[i].Direction = {v->x, v->y, v->z};
    SetLightRecord(i);
}

void GpSetLightColor(int32_t i, const SVec4* c) {
    if (!GpLightIndexValid(i)) return;
    g.lightColors[i] = *c;
    // The alpha channel is cached but not copied into the light record.
    g.lights[i].Diffuse.r = c->x;
    g.lights[i].Diffuse.g = c->y;
    g.lights[i].Diffuse.b = c->z;
    SetLightRecord(i);
}

// Like the other material setters, this changes one member and resends the whole material.
void GpSetMaterialDiffuse(const SVec4* c) {
    g.diffuse = *c;
    g.material.Diffuse = Color(c);
    SetMaterialRecord();
}

void GpSetMaterialAmbient(const SVec4* c) {
    g.materialAmbient = *c;
    g.material.Ambient = Color(c);
    SetMaterialRecord();
}

void GpSetMaterialSpecular(const SVec4* c) {
    g.specular = *c;
    g.material.Specular = Color(c);
    SetMaterialRecord();
}

void GpSetMaterialEmissive(const SVec4* c) {
    g.emissive = *c;
    g.material.Emissive = Color(c);
    SetMaterialRecord();
}

void GpSetMaterialPower(float p) {
    g.power = p;
    g.material.Power = p;
    SetMaterialRecord();
}

// Reaches four records, one more than the setters accept. Writing through the pointer does not
// send anything to the device.
D3DLIGHT8* GpGetLightRecord(int32_t i) {
    return i >= 0 && i < 4 ? &g.lights[i] : nullptr;
}
D3DMATERIAL8* GpGetMaterialRecord() {
    return &g.material;
}

uint32_t GpGetDepthMode() {
    return g.depthMode;
}
uint32_t GpGetBlendMode() {
    return g.blendMode;
}
int32_t GpGetAlphaFunction() {
    return g.alphaFunction;
}
float GpGetAlphaReference() {
    return g.alphaReference;
}
// The pointer getters expose the record itself: writing through them bypasses the device, and
// saving a value for later means copying it.
SVec4* GpGetAmbient() {
    return &g.ambient;
}
SVec4* GpGetTextureFactor() {
    return &g.textureFactor;
}
BitSet32 GpGetLightEnables() {
    return g.lightEnables;
}
SVec4* GpGetLightDirection(int32_t i) {
    return GpLightIndexValid(i) ? &g.lightDirections[i] : nullptr;
}
SVec4* GpGetLightColor(int32_t i) {
    return GpLightIndexValid(i) ? &g.lightColors[i] : nullptr;
}
uint8_t GpGetFogEnable() {
    return g.fogEnable;
}
SVec4* GpGetFogColor() {
    return &g.fogColor;
}
SVec2* GpGetFogRange() {
    return &g.fogRange;
}
// Null until an image is selected, and again after GpForgetImage drops it.
SRsc_Image* GpGetTextureImage() {
    return g.textureImage;
}
uint32_t GpGetTextureIndex() {
    return g.textureIndex;
}
