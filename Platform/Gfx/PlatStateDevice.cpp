/*
 * Carries out the part of the Direct3D 8 device that does not depend on how pixels are made: it
 * checks arguments, stores state so it can be read back, and notes the calls for a log. State
 * setters raise dirty bits for a back end, which clears, draws and presents through the Do hooks.
 * Draws are checked against the bound buffers first; when rasterising is skipped those checks
 * still run and the hook is left out. Bound textures and buffers are held by a reference of the
 * device's own, given up on rebinding, Reset or destruction.
 */
#include "Platform/Gfx/PlatStateDevice.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plat {

namespace {
constexpr D3DMATRIX kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Replaces a bound object, keeping the device's own reference on whatever is bound.
template <class T> void Rebind(T*& slot, T* object) {
    // The new object is referenced first: if it is the one already bound, releasing first could
    // destroy it.
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}
} // namespace

// Gives the vertices, or indices in an indexed draw, that count primitives take: 4 triangles need
// 12 as a list and 6 as a strip or fan. An unknown type gives 0, which the draw calls turn into an
// error. Strips and fans give 1 or 2 even for a count of 0, so the draw calls test the count
// itself.
uint32_t PrimitiveVertexCount(uint32_t type, uint32_t count) {
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return count * 2;
    case D3DPT_LINESTRIP:
        return count + 1;
    case D3DPT_TRIANGLELIST:
        return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2;
    default:
        return 0;
    }
}

StateDevice::StateDevice(uint32_t width, uint32_t height) : m_width(width), m_height(height) {
    SetDefaults();
}

StateDevice::~StateDevice() {
    UnbindAll();
}

// Leaves the slots null, so a second call releases nothing twice.
void StateDevice::UnbindAll() {
    for (Texture*& t : m_textures)
        Rebind<Texture>(t, nullptr);
    Rebind<VertexBuffer>(m_stream.buffer, nullptr);
    Rebind<IndexBuffer>(m_indices, nullptr);
}

// Direct3D 8's start state: the values that hold on a new or reset device.
void StateDevice::SetDefaults() {
    State& s = m_state;
    // States not named below start at 0, and nothing set before a reset survives it.
    s.render.fill(0);
    s.render[D3DRS_ZENABLE] = D3DZB_TRUE; // the device is made with a depth buffer
    s.render[D3DRS_FILLMODE] = D3DFILL_SOLID;
    s.render[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    s.render[D3DRS_ZWRITEENABLE] = 1;
    s.render[D3DRS_LASTPIXEL] = 1;
    s.render[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    s.render[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    s.render[D3DRS_CULLMODE] = D3DCULL_CCW;
    s.render[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    s.render[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    // Float states are kept as their bit patterns, 1.0f as 0x3F800000, because the table holds
    // 32-bit integers.
    s.render[D3DRS_FOGSTART] = FloatAsDword(0.0f);
    s.render[D3DRS_FOGEND] = FloatAsDword(1.0f);
    s.render[D3DRS_FOGDENSITY] = FloatAsDword(1.0f);
    s.render[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    s.render[D3DRS_CLIPPING] = 1;
    s.render[D3DRS_LIGHTING] = 1;
    s.render[D3DRS_COLORVERTEX] = 1;
    s.render[D3DRS_LOCALVIEWER] = 1;
    s.render[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    s.render[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    s.render[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    s.render[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    s.render[D3DRS_COLORWRITEENABLE] = 0xF;
    s.render[D3DRS_BLENDOP] = 1; // add
    for (uint32_t i = 0; i < kStageCount; ++i) {
        auto& st = s.stage[i];
        st.fill(0);
        // Only stage 0 starts active: it multiplies the texture's color by the current color and
        // takes alpha from the texture alone. The later stages stay off until their operations are
        // set.
        st[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        st[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        st[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        st[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        st[D3DTSS_TEXCOORDINDEX] = i;
        st[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        st[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        st[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        st[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        st[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        st[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        s.texture[i] = kIdentity;
    }
    s.world = s.view = s.projection = kIdentity;
    std::memset(s.lights.data(), 0, sizeof s.lights);
    // Lights count as unset again, so GetLight refuses them until SetLight or LightEnable fills
    // them.
    s.lightSet.fill(false);
    s.lightOn.fill(false);
    std::memset(&s.material, 0, sizeof s.material);
    // Covers the whole back buffer, so the constructor and Reset must store the size before they
    // call this method.
    s.viewport = {0, 0, m_width, m_height, 0.0f, 1.0f};
    m_fvf = 0;
    m_baseVertex = 0;
    // Marks all state as changed, so the back end does not rely on what it applied before the
    // reset.
    m_dirty = kDirtyAll;
}

// Finds the stored matrix for SetTransform and GetTransform; D3DTS_TEXTURE2 gives texture[2]. Null
// means a transform that is not kept here, which both callers answer with an error.
D3DMATRIX* StateDevice::TransformSlot(uint32_t state) {
    if (state == D3DTS_WORLD) return &m_state.world;
    if (state == D3DTS_VIEW) return &m_state.view;
    if (state == D3DTS_PROJECTION) return &m_state.projection;
    if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
        return &m_state.texture[state - D3DTS_TEXTURE0];
    return nullptr;
}

// A lost device reports here that it can be reset; Present reports the loss itself. Both go on
// doing so until Reset clears m_lost.
HRESULT StateDevice::TestCooperativeLevel() {
    Note([&] { return DeviceCall{Op::TestCooperativeLevel}; });
    return m_lost ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT StateDevice::Reset(const D3DPRESENT_PARAMETERS* params) {
    // The call is noted before its arguments are checked, so a refused call is noted too. The
    // other methods that note calls keep this order.
    Note([&] {
        DeviceCall c{Op::Reset};
        if (params) c.a = params->BackBufferWidth, c.b = params->BackBufferHeight;
        return c;
    });
    if (!params) return D3DERR_INVALIDCALL;
    // A zero width or height keeps the present size, and the back end is resized only for a real
    // change: asking for 800 by 0 on a 640 by 480 device leaves 640 by 480.
    if (params->BackBufferWidth && params->BackBufferHeight &&
        (params->BackBufferWidth != m_width || params->BackBufferHeight != m_height)) {
        m_width = params->BackBufferWidth;
        m_height = params->BackBufferHeight;
        DoResize(m_width, m_height);
    }
    // A reset device starts over from the default state, bound objects released.
    UnbindAll();
    SetDefaults();
    m_lost = false;
    m_inScene = false;
    return D3D_OK;
}

HRESULT StateDevice::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color,
                           float z, uint32_t stencil) {
    Note([&] { return DeviceCall{Op::Clear, count, flags, color, stencil, 0, z, rects}; });
    if (count > 0 && !rects) return D3DERR_INVALIDCALL;
    // At least one of target, depth and stencil must be named; other bits alone are refused.
    if ((flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) == 0)
        return D3DERR_INVALIDCALL;
    if (!m_rasterSkipped) DoClear(count, rects, flags, color, z, stencil);
    return D3D_OK;
}

HRESULT StateDevice::BeginScene() {
    Note([&] { return DeviceCall{Op::BeginScene}; });
    // Scenes do not nest: a second BeginScene fails until EndScene or Reset closes the first.
    if (m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT StateDevice::EndScene() {
    Note([&] { return DeviceCall{Op::EndScene}; });
    if (!m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = false;
    if (!m_rasterSkipped) DoEndScene();
    return D3D_OK;
}

HRESULT StateDevice::Present(const RECT*, const RECT*, void*, const void*) {
    Note([&] { return DeviceCall{Op::Present}; });
    if (m_lost) return D3DERR_DEVICELOST;
    // The hook's result is passed on, so a back end can report a failure of its own.
    return m_rasterSkipped ? D3D_OK : DoPresent();
}

HRESULT StateDevice::SetTransform(uint32_t state, const D3DMATRIX* matrix) {
    Note([&] {
        DeviceCall c{Op::SetTransform, state};
        if (matrix) c.matrix = *matrix;
        return c;
    });
    // Unlike a render state, a matrix equal to the stored one still raises the dirty bits below.
    D3DMATRIX* slot = TransformSlot(state);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    *slot = *matrix;
    // Lights are given in world space: a new view moves them in eye space.
    m_dirty |= kDirtyTransform;
    if (state == D3DTS_VIEW) m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT StateDevice::GetTransform(uint32_t state, D3DMATRIX* matrix) {
    Note([&] { return DeviceCall{Op::GetTransform, state}; });
    D3DMATRIX* slot = TransformSlot(state);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return D3D_OK;
}

HRESULT StateDevice::SetRenderState(uint32_t state, uint32_t value) {
    Note([&] { return DeviceCall{Op::SetRenderState, state, value}; });
    if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    // A value already in place changes nothing, so the back end has nothing to apply.
    if (m_state.render[state] == value) return D3D_OK;
    m_state.render[state] = value;
    m_dirty |= kDirtyRender;
    return D3D_OK;
}

HRESULT StateDevice::GetRenderState(uint32_t state, uint32_t* value) {
    Note([&] { return DeviceCall{Op::GetRenderState, state}; });
    if (state >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
    *value = m_state.render[state];
    return D3D_OK;
}

HRESULT StateDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    Note([&] { return DeviceCall{Op::SetTextureStageState, stage, type, value}; });
    if (stage >= kStageCount || type >= kStageStateCount) return D3DERR_INVALIDCALL;
    // An equal value raises no dirty bit, so the stages need not be applied again.
    if (m_state.stage[stage][type] == value) return D3D_OK;
    m_state.stage[stage][type] = value;
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

HRESULT StateDevice::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) {
    Note([&] { return DeviceCall{Op::GetTextureStageState, stage, type}; });
    if (stage >= kStageCount || type >= kStageStateCount || !value) return D3DERR_INVALIDCALL;
    *value = m_state.stage[stage][type];
    return D3D_OK;
}

HRESULT StateDevice::SetLight(uint32_t index, const D3DLIGHT8* light) {
    Note([&] {
        DeviceCall c{Op::SetLight, index};
        if (light) c.light = *light;
        return c;
    });
    if (index >= kLightCount || !light) return D3DERR_INVALIDCALL;
    // The point, spot and directional types pass; a refused light leaves the stored one as it was.
    if (light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    m_state.lights[index] = *light;
    m_state.lightSet[index] = true;
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT StateDevice::GetLight(uint32_t index, D3DLIGHT8* light) {
    Note([&] { return DeviceCall{Op::GetLight, index}; });
    // A light that was never filled cannot be read. LightEnable counts as filling it, since it
    // stores a default.
    if (index >= kLightCount || !light || !m_state.lightSet[index]) return D3DERR_INVALIDCALL;
    *light = m_state.lights[index];
    return D3D_OK;
}

HRESULT StateDevice::LightEnable(uint32_t index, bool enable) {
    Note([&] { return DeviceCall{Op::LightEnable, index, enable ? 1u : 0u}; });
    if (index >= kLightCount) return D3DERR_INVALIDCALL;
    // Enabling a light never set gives Direct3D's default: a white light along +z.
    if (!m_state.lightSet[index]) {
        // This also runs when the call disables the light, so GetLight succeeds after either.
        D3DLIGHT8 l{};
        l.Type = D3DLIGHT_DIRECTIONAL;
        l.Diffuse = {1, 1, 1, 0};
        l.Direction = {0, 0, 1};
        m_state.lights[index] = l;
        m_state.lightSet[index] = true;
    }
    m_state.lightOn[index] = enable;
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT StateDevice::SetMaterial(const D3DMATERIAL8* material) {
    Note([&] {
        DeviceCall c{Op::SetMaterial};
        if (material) c.material = *material;
        return c;
    });
    if (!material) return D3DERR_INVALIDCALL;
    m_state.material = *material;
    m_dirty |= kDirtyMaterial;
    return D3D_OK;
}

HRESULT StateDevice::GetMaterial(D3DMATERIAL8* material) {
    Note([&] { return DeviceCall{Op::GetMaterial}; });
    if (!material) return D3DERR_INVALIDCALL;
    *material = m_state.material;
    return D3D_OK;
}

HRESULT StateDevice::SetViewport(const D3DVIEWPORT8* vp) {
    Note([&] {
        DeviceCall c{Op::SetViewport};
        if (vp) c.a = vp->X, c.b = vp->Y, c.c = vp->Width, c.d = vp->Height;
        return c;
    });
    // The last two tests catch 32-bit wrap-around: X 4294967295 with Width 2 sums to 1, which
    // passes the size test but is less than X.
    if (!vp || vp->Width == 0 || vp->Height == 0 || vp->X + vp->Width > m_width ||
        vp->Y + vp->Height > m_height || vp->X + vp->Width < vp->X || vp->Y + vp->Height < vp->Y)
        return D3DERR_INVALIDCALL;
    m_state.viewport = *vp;
    m_dirty |= kDirtyViewport | kDirtyTransform; // the pixel-centre shift follows the size
    return D3D_OK;
}

HRESULT StateDevice::GetViewport(D3DVIEWPORT8* vp) {
    Note([&] { return DeviceCall{Op::GetViewport}; });
    if (!vp) return D3DERR_INVALIDCALL;
    *vp = m_state.viewport;
    return D3D_OK;
}

HRESULT StateDevice::SetTexture(uint32_t stage, Texture* texture) {
    Note([&] { return DeviceCall{Op::SetTexture, stage, 0, 0, 0, 0, 0.0f, texture}; });
    if (stage >= kStageCount) return D3DERR_INVALIDCALL;
    // The device's reference keeps the texture alive after the caller releases its own. Null
    // unbinds the stage.
    Rebind(m_textures[stage], texture);
    return D3D_OK;
}

HRESULT StateDevice::GetTexture(uint32_t stage, Texture** texture) {
    Note([&] { return DeviceCall{Op::GetTexture, stage}; });
    if (stage >= kStageCount || !texture) return D3DERR_INVALIDCALL;
    *texture = m_textures[stage];
    // The caller gets a reference of its own and must release it. An empty stage gives null and
    // D3D_OK.
    if (*texture) (*texture)->AddRef();
    return D3D_OK;
}

HRESULT StateDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                   uint32_t format, uint32_t pool, Texture** texture) {
    Note([&] { return DeviceCall{Op::CreateTexture, width, height, levels, format, pool}; });
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    Texture* t = new (std::nothrow) Texture(width, height, levels, usage, format, pool);
    if (!t) return E_OUTOFMEMORY;
    // A constructor cannot return an error code, so the new texture is asked whether it is usable
    // and released if not.
    if (!t->IsValid()) {
        t->Release();
        return D3DERR_INVALIDCALL;
    }
    // Runs only for a valid texture, before the caller receives it.
    OnTextureCreated(t);
    *texture = t;
    return D3D_OK;
}

namespace {
// Serves both buffer kinds; for a vertex buffer, format carries the vertex format code. Once the
// output pointer passes its check it is nulled, so later failures leave null there.
template <class B>
HRESULT MakeBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, B** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (length == 0) return D3DERR_INVALIDCALL;
    try {
        *out = new B(length, usage, format, pool);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}
} // namespace

HRESULT StateDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                        uint32_t pool, VertexBuffer** buffer) {
    Note([&] { return DeviceCall{Op::CreateVertexBuffer, length, usage, fvf, pool}; });
    return MakeBuffer(length, usage, fvf, pool, buffer);
}

HRESULT StateDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                       uint32_t pool, IndexBuffer** buffer) {
    Note([&] { return DeviceCall{Op::CreateIndexBuffer, length, usage, format, pool}; });
    if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
    return MakeBuffer(length, usage, format, pool, buffer);
}

HRESULT StateDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) {
    Note([&] { return DeviceCall{Op::SetStreamSource, stream, stride, 0, 0, 0, 0.0f, buffer}; });
    if (stream != 0) return D3DERR_INVALIDCALL; // one stream is all the engine uses
    Rebind(m_stream.buffer, buffer);
    // The stride is not checked until a draw, when the vertex format it must fit is settled too.
    m_stream.stride = stride;
    return D3D_OK;
}

HRESULT StateDevice::SetIndices(IndexBuffer* buffer, uint32_t baseVertex) {
    Note([&] { return DeviceCall{Op::SetIndices, baseVertex, 0, 0, 0, 0, 0.0f, buffer}; });
    Rebind(m_indices, buffer);
    // The base is added to the largest index when an indexed draw is checked, so it can change
    // without the indices being rewritten.
    m_baseVertex = baseVertex;
    return D3D_OK;
}

HRESULT StateDevice::SetVertexShader(uint32_t fvf) {
    Note([&] { return DeviceCall{Op::SetVertexShader, fvf}; });
    // The value is taken as a vertex format code. One without a layout is stored all the same and
    // refused at the draw, where its stride is 0.
    m_fvf = fvf;
    return D3D_OK;
}

HRESULT StateDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t count) {
    Note([&] { return DeviceCall{Op::DrawPrimitive, type, startVertex, count}; });
    uint32_t n = PrimitiveVertexCount(type, count);
    const Stream& s = m_stream;
    uint32_t stride = FvfStride(m_fvf);
    // An unknown type is an error when there is something to draw. Drawing nothing succeeds even
    // with no buffer bound, so these two tests come before the buffer checks.
    if (n == 0 && count != 0) return D3DERR_INVALIDCALL;
    if (count == 0) return D3D_OK;
    // The stream's stride may be larger than the format needs, which leaves unused bytes after
    // each vertex, but not smaller.
    if (!s.buffer || s.buffer->IsLocked() || stride == 0 || s.stride < stride)
        return D3DERR_INVALIDCALL;
    // The last vertex needs only its format's bytes, not a full stride. Two listed triangles from
    // vertex 10, with stride 32 and a 24-byte format, need (10 + 6 - 1) * 32 + 24 = 504 bytes.
    uint64_t end = (uint64_t(startVertex) + n - 1) * s.stride + stride;
    if (end > s.buffer->Length()) return D3DERR_INVALIDCALL;
    m_drawnVertices += n;
    // A null index pointer with index size 0 marks a draw without indices.
    if (!m_rasterSkipped) DoDraw(type, count, startVertex, nullptr, 0, n, n);
    return D3D_OK;
}

// The minIndex and numVertices arguments are noted but not used: the checks work from the index
// data itself, so a wrong vertex range from the caller has no effect here.
HRESULT StateDevice::DrawIndexedPrimitive(uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                          uint32_t startIndex, uint32_t count) {
    Note([&] {
        return DeviceCall{Op::DrawIndexedPrimitive, type, minIndex, numVertices, startIndex, count};
    });
    uint32_t n = PrimitiveVertexCount(type, count);
    const Stream& s = m_stream;
    uint32_t stride = FvfStride(m_fvf);
    if (n == 0 && count != 0) return D3DERR_INVALIDCALL;
    if (count == 0) return D3D_OK;
    if (!s.buffer || !m_indices || s.buffer->IsLocked() || m_indices->IsLocked() || stride == 0 ||
        s.stride < stride)
        return D3DERR_INVALIDCALL;
    uint32_t isz = m_indices->IndexSize();
    // Start and count are in indices, the length in bytes: 12 indices of 2 bytes from index 6 need
    // 36 bytes.
    if ((uint64_t(startIndex) + n) * isz > m_indices->Length()) return D3DERR_INVALIDCALL;
    // Every index must name a vertex inside the stream: the back end reads them unchecked.
    const uint8_t* idx = m_indices->Data() + size_t(startIndex) * isz;
    // Counts the vertices that fit, the last without its padding. For 100 bytes, stride 32 and a
    // 24-byte format it is (100 - 24) / 32 + 1 = 3, starting at 0, 32 and 64. A buffer shorter
    // than one vertex gives 0, so the draw is refused.
    uint64_t vertices =
        s.buffer->Length() >= stride ? (s.buffer->Length() - stride) / s.stride + 1 : 0;
    const uint32_t largest = m_indices->LargestIndex(startIndex, n);
    if (uint64_t(largest) + m_baseVertex >= vertices) return D3DERR_INVALIDCALL;
    // Counts vertices from the base, not from the start of the stream: a largest index of 7 over
    // base 100 gives 8, for vertices 100 to 107.
    const uint32_t used = largest + 1;
    m_drawnVertices += n;
    if (!m_rasterSkipped) DoDraw(type, count, m_baseVertex, idx, isz, n, used);
    return D3D_OK;
}

// Either pointer may be null when the caller wants one size only.
void StateDevice::GetBackBufferSize(uint32_t* width, uint32_t* height) {
    if (width) *width = m_width;
    if (height) *height = m_height;
}

// This class holds no pixels, so it reports failure and leaves the vector untouched.
bool StateDevice::ReadBackBuffer(std::vector<uint32_t>*) {
    return false;
}

} // namespace plat
