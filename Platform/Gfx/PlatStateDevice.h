#pragma once
// The state both device back ends share: every value the engine sets is kept, so reads
// return it, and every call is announced to Record when recording (the recorder logs it). A back
// end supplies only what touches pixels: clear, present, draw and texture upload.
#include "Platform/Gfx/PlatDevice.h"

#include <array>

namespace plat {

enum class Op : uint8_t {
    TestCooperativeLevel,
    Reset,
    Clear,
    BeginScene,
    EndScene,
    Present,
    SetTransform,
    GetTransform,
    SetRenderState,
    GetRenderState,
    SetTextureStageState,
    GetTextureStageState,
    SetLight,
    GetLight,
    LightEnable,
    SetMaterial,
    GetMaterial,
    SetViewport,
    GetViewport,
    SetTexture,
    GetTexture,
    CreateTexture,
    CreateVertexBuffer,
    CreateIndexBuffer,
    SetStreamSource,
    SetIndices,
    SetVertexShader,
    DrawPrimitive,
    DrawIndexedPrimitive,
};

// One device call: the integer arguments in order in a to e, a float argument (the clear
// depth) in f, an object argument (texture, buffer) in object, and the record arguments.
struct DeviceCall {
    Op op;
    uint32_t a = 0, b = 0, c = 0, d = 0, e = 0;
    float f = 0.0f;
    const void* object = nullptr;
    D3DMATRIX matrix{};
    D3DLIGHT8 light{};
    D3DMATERIAL8 material{};
};

// Vertices a draw of count primitives of a type reads; 0 for an unknown type.
uint32_t PrimitiveVertexCount(uint32_t type, uint32_t count);

class StateDevice : public Device {
public:
    StateDevice(uint32_t width, uint32_t height);
    ~StateDevice() override;

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(const D3DPRESENT_PARAMETERS* params) override;
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                  uint32_t stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* source, const RECT* dest, void* window, const void* dirty) override;
    HRESULT SetTransform(uint32_t state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(uint32_t state, D3DMATRIX* matrix) override;
    HRESULT SetRenderState(uint32_t state, uint32_t value) override;
    HRESULT GetRenderState(uint32_t state, uint32_t* value) override;
    HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) override;
    HRESULT SetLight(uint32_t index, const D3DLIGHT8* light) override;
    HRESULT GetLight(uint32_t index, D3DLIGHT8* light) override;
    HRESULT LightEnable(uint32_t index, bool enable) override;
    HRESULT SetMaterial(const D3DMATERIAL8* material) override;
    HRESULT GetMaterial(D3DMATERIAL8* material) override;
    HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
    HRESULT SetTexture(uint32_t stage, Texture* texture) override;
    HRESULT GetTexture(uint32_t stage, Texture** texture) override;
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                          uint32_t format, uint32_t pool, Texture** texture) override;
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                               VertexBuffer** buffer) override;
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                              IndexBuffer** buffer) override;
    HRESULT SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) override;
    HRESULT SetIndices(IndexBuffer* buffer, uint32_t baseVertex) override;
    HRESULT SetVertexShader(uint32_t fvf) override;
    HRESULT DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t count) override;
    HRESULT DrawIndexedPrimitive(uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                 uint32_t startIndex, uint32_t count) override;
    void GetBackBufferSize(uint32_t* width, uint32_t* height) override;
    bool ReadBackBuffer(std::vector<uint32_t>* pixels) override;
    void SetRasterSkipped(bool skipped) override { m_rasterSkipped = skipped; }
    uint64_t DrawnVertices() const override { return m_drawnVertices; }

    // Simulated device loss: Present fails and TestCooperativeLevel answers "not reset"
    // until Reset, as on a device whose display was taken away.
    void SetDeviceLost() { m_lost = true; }

protected:
    struct Stream {
        VertexBuffer* buffer = nullptr;
        uint32_t stride = 0;
    };
    struct State {
        std::array<uint32_t, kRenderStateCount> render;
        std::array<std::array<uint32_t, kStageStateCount>, kStageCount> stage;
        D3DMATRIX world, view, projection;
        std::array<D3DMATRIX, kStageCount> texture;
        std::array<D3DLIGHT8, kLightCount> lights;
        std::array<bool, kLightCount> lightSet;
        std::array<bool, kLightCount> lightOn;
        D3DMATERIAL8 material;
        D3DVIEWPORT8 viewport;
    };
    // What changed since a back end last looked (bits of Dirty).
    enum Dirty : uint32_t {
        kDirtyTransform = 1,
        kDirtyLights = 2,
        kDirtyMaterial = 4,
        kDirtyRender = 8,
        kDirtyStages = 16,
        kDirtyViewport = 32,
        kDirtyAll = 63,
    };

    // Every call passes through here first while recording is on; the recorder keeps them.
    virtual void Record(const DeviceCall& call) { (void)call; }
    // Building a call's record costs more than most calls themselves, so a device that
    // keeps no log leaves recording off and no record is made.
    void SetRecording(bool on) { m_recording = on; }
    // Back-end work, called after the arguments have been checked.
    virtual void DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color,
                         float z, uint32_t stencil) {
        (void)count, (void)rects, (void)flags, (void)color, (void)z, (void)stencil;
    }
    // The scene's drawing is all submitted: the back end may start on it before Present.
    virtual void DoEndScene() {}
    virtual HRESULT DoPresent() { return D3D_OK; }
    virtual void DoResize(uint32_t width, uint32_t height) { (void)width, (void)height; }
    // A checked draw: vertex v of the draw is vertex first + index of the stream. The
    // draw reads stream vertices first to first + usedVertices - 1 (for an indexed draw
    // the largest index + 1, found while the indices were checked).
    virtual void DoDraw(uint32_t type, uint32_t count, uint32_t first, const uint8_t* indices,
                        uint32_t indexSize, uint32_t vertexCount, uint32_t usedVertices) {
        (void)type, (void)count, (void)first, (void)indices, (void)indexSize, (void)vertexCount,
            (void)usedVertices;
    }
    virtual void OnTextureCreated(Texture* texture) { (void)texture; }

    const State& St() const { return m_state; }
    const Stream& StreamSource() const { return m_stream; }
    uint32_t Fvf() const { return m_fvf; }
    Texture* BoundTexture(uint32_t stage) const { return m_textures[stage]; }
    uint32_t TakeDirty() {
        uint32_t d = m_dirty;
        m_dirty = 0;
        return d;
    }
    uint32_t BackBufferWidth() const { return m_width; }
    uint32_t BackBufferHeight() const { return m_height; }

private:
    template <class Make> void Note(const Make& make) {
        if (m_recording) Record(make());
    }
    void SetDefaults();
    void UnbindAll();
    D3DMATRIX* TransformSlot(uint32_t state);

    State m_state;
    std::array<Texture*, kStageCount> m_textures{};
    Stream m_stream;
    IndexBuffer* m_indices = nullptr;
    uint32_t m_baseVertex = 0;
    uint32_t m_fvf = 0;
    uint32_t m_width, m_height;
    uint32_t m_dirty = kDirtyAll;
    bool m_inScene = false;
    bool m_lost = false;
    bool m_rasterSkipped = false;
    bool m_recording = false;
    uint64_t m_drawnVertices = 0;
};

} // namespace plat
