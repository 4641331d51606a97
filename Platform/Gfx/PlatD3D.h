/*
 * Gives the device, textures and buffers one shared set of Direct3D 8 numbers and plain records.
 * State numbers say which setting changes, and the groups after them list the values such a
 * setting takes. The records carry data without behaviour. The few functions test result codes,
 * pass floats through 32-bit states and measure a vertex from its format bits.
 */
#pragma once
// The Direct3D 8 vocabulary our device speaks: result codes, state numbers, flags and the
// plain records. The numbers are the documented Direct3D 8 values, because render-state
// numbers, vertex-format bits and blend codes are stored in packets and data files.
#include "Platform/PlatResult.h"

#include <cstdint>

namespace plat {

using D3DCOLOR = uint32_t; // A<<24 | R<<16 | G<<8 | B

// Failure codes have the top bit set and so turn negative as a signed HRESULT, which is what
// Failed tests. The low bits hold the Direct3D number: 0x17C is 380.
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
// A lost device cannot be used or reset yet; the next code means it has come back and now waits
// for a Reset.
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

// Transform states.
constexpr uint32_t D3DTS_VIEW = 2;
constexpr uint32_t D3DTS_PROJECTION = 3;
// Stage s has its texture matrix at 16 + s, so stage 3 uses 19.
constexpr uint32_t D3DTS_TEXTURE0 = 16;
constexpr uint32_t D3DTS_TEXTURE7 = 23;
// Far above the other transform numbers: a table indexed by the raw number would need 257 entries.
constexpr uint32_t D3DTS_WORLD = 256;

// Render states.
constexpr uint32_t D3DRS_ZENABLE = 7;
constexpr uint32_t D3DRS_FILLMODE = 8;
constexpr uint32_t D3DRS_SHADEMODE = 9;
constexpr uint32_t D3DRS_ZWRITEENABLE = 14;
constexpr uint32_t D3DRS_ALPHATESTENABLE = 15;
constexpr uint32_t D3DRS_LASTPIXEL = 16;
constexpr uint32_t D3DRS_SRCBLEND = 19;
constexpr uint32_t D3DRS_DESTBLEND = 20;
constexpr uint32_t D3DRS_CULLMODE = 22;
constexpr uint32_t D3DRS_ZFUNC = 23;
// The alpha test compares a pixel's alpha with this reference, 0 to 255, using the D3DCMP function
// in D3DRS_ALPHAFUNC.
constexpr uint32_t D3DRS_ALPHAREF = 24;
constexpr uint32_t D3DRS_ALPHAFUNC = 25;
constexpr uint32_t D3DRS_DITHERENABLE = 26;
constexpr uint32_t D3DRS_ALPHABLENDENABLE = 27;
constexpr uint32_t D3DRS_FOGENABLE = 28;
constexpr uint32_t D3DRS_SPECULARENABLE = 29;
constexpr uint32_t D3DRS_FOGCOLOR = 34;
constexpr uint32_t D3DRS_FOGTABLEMODE = 35;
// Start, end and density are floats in a 32-bit state: 1.0f is stored as 0x3F800000, not as 1.
constexpr uint32_t D3DRS_FOGSTART = 36;
constexpr uint32_t D3DRS_FOGEND = 37;
constexpr uint32_t D3DRS_FOGDENSITY = 38;
constexpr uint32_t D3DRS_STENCILENABLE = 52;
// A D3DCOLOR that texture stages read through D3DTA_TFACTOR.
constexpr uint32_t D3DRS_TEXTUREFACTOR = 60;
constexpr uint32_t D3DRS_CLIPPING = 136;
constexpr uint32_t D3DRS_LIGHTING = 137;
constexpr uint32_t D3DRS_AMBIENT = 139;
constexpr uint32_t D3DRS_FOGVERTEXMODE = 140;
constexpr uint32_t D3DRS_COLORVERTEX = 141;
constexpr uint32_t D3DRS_LOCALVIEWER = 142;
constexpr uint32_t D3DRS_NORMALIZENORMALS = 143;
// The four material sources take D3DMCS values and matter only while lighting and
// D3DRS_COLORVERTEX are on.
constexpr uint32_t D3DRS_DIFFUSEMATERIALSOURCE = 145;
constexpr uint32_t D3DRS_SPECULARMATERIALSOURCE = 146;
constexpr uint32_t D3DRS_AMBIENTMATERIALSOURCE = 147;
constexpr uint32_t D3DRS_EMISSIVEMATERIALSOURCE = 148;
// A bit mask: red 1, green 2, blue 4, alpha 8, so 15 writes all channels.
constexpr uint32_t D3DRS_COLORWRITEENABLE = 168;
constexpr uint32_t D3DRS_BLENDOP = 171;
constexpr uint32_t kRenderStateCount = 256; // states are numbered below this

// Texture-stage states.
constexpr uint32_t D3DTSS_COLOROP = 1;
constexpr uint32_t D3DTSS_COLORARG1 = 2;
constexpr uint32_t D3DTSS_COLORARG2 = 3;
constexpr uint32_t D3DTSS_ALPHAOP = 4;
constexpr uint32_t D3DTSS_ALPHAARG1 = 5;
constexpr uint32_t D3DTSS_ALPHAARG2 = 6;
// The low 16 bits choose the vertex's coordinate set; Direct3D keeps flags for generated
// coordinates in the high bits.
constexpr uint32_t D3DTSS_TEXCOORDINDEX = 11;
constexpr uint32_t D3DTSS_ADDRESSU = 13;
constexpr uint32_t D3DTSS_ADDRESSV = 14;
constexpr uint32_t D3DTSS_MAGFILTER = 16;
constexpr uint32_t D3DTSS_MINFILTER = 17;
constexpr uint32_t D3DTSS_MIPFILTER = 18;
constexpr uint32_t D3DTSS_TEXTURETRANSFORMFLAGS = 24;
constexpr uint32_t kStageStateCount = 32;
// Matches the eight texture transforms D3DTS_TEXTURE0 to D3DTS_TEXTURE7.
constexpr uint32_t kStageCount = 8;

// Texture operations and arguments.
constexpr uint32_t D3DTOP_DISABLE = 1;
constexpr uint32_t D3DTOP_SELECTARG1 = 2;
constexpr uint32_t D3DTOP_SELECTARG2 = 3;
constexpr uint32_t D3DTOP_MODULATE = 4;
constexpr uint32_t D3DTOP_MODULATE2X = 5;
constexpr uint32_t D3DTOP_MODULATE4X = 6;
constexpr uint32_t D3DTOP_ADD = 7;
// Adds the arguments and subtracts 0.5, so a value of 0.5 leaves the other argument unchanged.
constexpr uint32_t D3DTOP_ADDSIGNED = 8;
constexpr uint32_t D3DTOP_SUBTRACT = 10;
// The low four bits name the source and the higher ones modify it: 0x12 is the inverted texture
// colour, and 0x12 & 0x0F gives D3DTA_TEXTURE again.
constexpr uint32_t D3DTA_SELECTMASK = 0x0F;
constexpr uint32_t D3DTA_DIFFUSE = 0;
constexpr uint32_t D3DTA_CURRENT = 1;
constexpr uint32_t D3DTA_TEXTURE = 2;
constexpr uint32_t D3DTA_TFACTOR = 3;
constexpr uint32_t D3DTA_COMPLEMENT = 0x10;
constexpr uint32_t D3DTA_ALPHAREPLICATE = 0x20;

// Texture filtering, addressing and transform flags.
constexpr uint32_t D3DTEXF_NONE = 0;
constexpr uint32_t D3DTEXF_POINT = 1;
constexpr uint32_t D3DTEXF_LINEAR = 2;
constexpr uint32_t D3DTADDRESS_WRAP = 1;
constexpr uint32_t D3DTADDRESS_MIRROR = 2;
constexpr uint32_t D3DTADDRESS_CLAMP = 3;
constexpr uint32_t D3DTTFF_DISABLE = 0;
constexpr uint32_t D3DTTFF_COUNT1 = 1;
constexpr uint32_t D3DTTFF_COUNT2 = 2;
constexpr uint32_t D3DTTFF_COUNT3 = 3;
constexpr uint32_t D3DTTFF_COUNT4 = 4;
// A flag added to a count: 3 | 256 = 259 divides the coordinates by the third one.
constexpr uint32_t D3DTTFF_PROJECTED = 256;

// Compare functions, blend factors, culling, fill, shading, fog, material sources.
constexpr uint32_t D3DCMP_NEVER = 1;
// The incoming value is on the left: LESS passes when the new depth is below the stored one. Each
// number less 1 is a bit set of less 1, equal 2 and greater 4, so LESSEQUAL is 3 + 1 = 4.
constexpr uint32_t D3DCMP_LESS = 2;
constexpr uint32_t D3DCMP_EQUAL = 3;
constexpr uint32_t D3DCMP_LESSEQUAL = 4;
constexpr uint32_t D3DCMP_GREATER = 5;
constexpr uint32_t D3DCMP_NOTEQUAL = 6;
constexpr uint32_t D3DCMP_GREATEREQUAL = 7;
constexpr uint32_t D3DCMP_ALWAYS = 8;
constexpr uint32_t D3DBLEND_ZERO = 1;
// Blend factors start at 1, so 0 is not a valid factor. Ordinary transparency pairs SRCALPHA with
// INVSRCALPHA.
constexpr uint32_t D3DBLEND_ONE = 2;
constexpr uint32_t D3DBLEND_SRCCOLOR = 3;
constexpr uint32_t D3DBLEND_INVSRCCOLOR = 4;
constexpr uint32_t D3DBLEND_SRCALPHA = 5;
constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr uint32_t D3DBLEND_DESTALPHA = 7;
constexpr uint32_t D3DBLEND_INVDESTALPHA = 8;
constexpr uint32_t D3DBLEND_DESTCOLOR = 9;
constexpr uint32_t D3DBLEND_INVDESTCOLOR = 10;
constexpr uint32_t D3DBLEND_SRCALPHASAT = 11;
constexpr uint32_t D3DCULL_NONE = 1;
// Names the winding that is dropped, not the one that is drawn.
constexpr uint32_t D3DCULL_CW = 2;
constexpr uint32_t D3DCULL_CCW = 3;
constexpr uint32_t D3DFILL_POINT = 1;
constexpr uint32_t D3DFILL_WIREFRAME = 2;
constexpr uint32_t D3DFILL_SOLID = 3;
constexpr uint32_t D3DSHADE_FLAT = 1;
constexpr uint32_t D3DSHADE_GOURAUD = 2;
constexpr uint32_t D3DFOG_NONE = 0;
constexpr uint32_t D3DFOG_EXP = 1;
constexpr uint32_t D3DFOG_EXP2 = 2;
constexpr uint32_t D3DFOG_LINEAR = 3;
constexpr uint32_t D3DMCS_MATERIAL = 0;
// COLOR1 is the vertex's diffuse colour and COLOR2 its specular colour.
constexpr uint32_t D3DMCS_COLOR1 = 1;
constexpr uint32_t D3DMCS_COLOR2 = 2;
constexpr uint32_t D3DZB_FALSE = 0;
constexpr uint32_t D3DZB_TRUE = 1;

// Vertex formats.
constexpr uint32_t D3DFVF_XYZ = 0x002;
constexpr uint32_t D3DFVF_NORMAL = 0x010;
constexpr uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr uint32_t D3DFVF_SPECULAR = 0x080;
constexpr uint32_t D3DFVF_TEX1 = 0x100;
// The number of coordinate sets sits in bits 8 to 11, so it is a count and not separate flags:
// 0x200 means two sets.
constexpr uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00;

// Primitive types, clear flags, pools, usages, lock flags, formats.
constexpr uint32_t D3DPT_POINTLIST = 1;
// For n vertices a line list gives n / 2 lines and a strip n - 1; a triangle list gives n / 3
// triangles, a strip or fan n - 2.
constexpr uint32_t D3DPT_LINELIST = 2;
constexpr uint32_t D3DPT_LINESTRIP = 3;
constexpr uint32_t D3DPT_TRIANGLELIST = 4;
constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
constexpr uint32_t D3DPT_TRIANGLEFAN = 6;
constexpr uint32_t D3DCLEAR_TARGET = 1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 2;
constexpr uint32_t D3DCLEAR_STENCIL = 4;
constexpr uint32_t D3DPOOL_DEFAULT = 0;
constexpr uint32_t D3DPOOL_MANAGED = 1;
constexpr uint32_t D3DPOOL_SYSTEMMEM = 2;
constexpr uint32_t D3DUSAGE_WRITEONLY = 8;
constexpr uint32_t D3DUSAGE_DYNAMIC = 0x200;
constexpr uint32_t D3DLOCK_READONLY = 0x10;
// Texture::LockRect and Buffer::Lock take lock flags but do not read them, so a DISCARD lock still
// shows the old bytes.
constexpr uint32_t D3DLOCK_NOOVERWRITE = 0x1000;
constexpr uint32_t D3DLOCK_DISCARD = 0x2000;
constexpr uint32_t D3DFMT_UNKNOWN = 0;
// Texture::BytesPerPixel has no size for this format, so a Texture made with it has no levels.
constexpr uint32_t D3DFMT_R8G8B8 = 20;
// Channels are named from the high bits down; in little-endian memory the bytes lie as B, G, R, A.
constexpr uint32_t D3DFMT_A8R8G8B8 = 21;
constexpr uint32_t D3DFMT_X8R8G8B8 = 22;
constexpr uint32_t D3DFMT_R5G6B5 = 23;
constexpr uint32_t D3DFMT_X1R5G5B5 = 24;
constexpr uint32_t D3DFMT_A1R5G5B5 = 25;
constexpr uint32_t D3DFMT_A4R4G4B4 = 26;
constexpr uint32_t D3DFMT_A8 = 28;
constexpr uint32_t D3DFMT_X4R4G4B4 = 30;
constexpr uint32_t D3DFMT_L8 = 50;
constexpr uint32_t D3DFMT_D24S8 = 75;
constexpr uint32_t D3DFMT_D24X8 = 77;
constexpr uint32_t D3DFMT_D16 = 80;
constexpr uint32_t D3DFMT_INDEX16 = 101;
constexpr uint32_t D3DFMT_INDEX32 = 102;

constexpr uint32_t D3DLIGHT_POINT = 1;
constexpr uint32_t D3DLIGHT_SPOT = 2;
constexpr uint32_t D3DLIGHT_DIRECTIONAL = 3;
constexpr uint32_t kLightCount = 8; // lights 0-7 can be set and enabled

// Float channels in the order r, g, b, a, unlike the packed D3DCOLOR, which has alpha on top.
struct D3DCOLORVALUE {
    float r, g, b, a;
};
struct D3DVECTOR {
    float x, y, z;
};
// Row-vector convention: a point is transformed as v * M, translation in m[3][0..2].
struct D3DMATRIX {
    float m[4][4];
};
struct D3DLIGHT8 {
    uint32_t Type;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range;
    float Falloff;
    // Brightness at distance d is divided by A0 + A1 * d + A2 * d * d: with 1, 0 and 0.25 a light
    // at distance 2 has half its strength.
    float Attenuation0;
    float Attenuation1;
    float Attenuation2;
    // The full inner and outer cone angles of a spot light, in radians.
    float Theta;
    float Phi;
};
// Ambient comes before Specular here but after it in D3DLIGHT8, so a positional initialiser cannot
// be carried from one to the other.
struct D3DMATERIAL8 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power;
};
struct D3DVIEWPORT8 {
    uint32_t X, Y, Width, Height;
    float MinZ, MaxZ;
};
struct D3DRECT {
    int32_t x1, y1, x2, y2;
};
// Right and bottom are exclusive: left 0 and right 4 cover four columns.
struct RECT {
    int32_t left, top, right, bottom;
};
// Pitch is the byte distance between rows of the whole level, even when pBits points into the
// middle of it for a partial lock.
struct D3DLOCKED_RECT {
    int32_t Pitch;
    void* pBits;
};
struct D3DSURFACE_DESC {
    uint32_t Format;
    uint32_t Pool;
    uint32_t Usage;
    uint32_t Width;
    uint32_t Height;
};
// What the framework's Reset and creation take; the rest of Direct3D's record is unused.
struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth;
    uint32_t BackBufferHeight;
    uint32_t BackBufferFormat;
    uint32_t BackBufferCount;
    uint32_t SwapEffect;
    bool Windowed;
    bool EnableAutoDepthStencil;
    uint32_t AutoDepthStencilFormat;
};

// Tests the sign only, so positive codes count as success as well as D3D_OK.
inline bool Succeeded(HRESULT hr) {
    return hr >= 0;
}
inline bool Failed(HRESULT hr) {
    return hr < 0;
}

// Float render states (fog start and end) carry the float's bits.
uint32_t FloatAsDword(float f);
float DwordAsFloat(uint32_t d);

// Bytes of one vertex of a format; 0 when it names nothing we draw.
uint32_t FvfStride(uint32_t fvf);

} // namespace plat
