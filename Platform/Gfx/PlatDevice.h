#pragma once
// A Direct3D-8-shaped fixed-function device. Two back ends implement it: OpenGL 2.1
// (PlatGlDevice.h) and a recorder that logs every call for tests (PlatRecordingDevice.h).
// Buffers and textures live in CPU memory on both; the GL device uploads what changed, and
// frees a loaded texture's pixels once OpenGL holds them (Texture::DropPixels).
#include "Platform/Gfx/PlatD3D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

// Reference-counted like the COM objects the engine releases: created with one reference;
// the device takes its own reference while a buffer or texture is bound.
class Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    uint32_t AddRef() { return ++m_refs; }
    uint32_t Release();

protected:
    Resource() = default;
    virtual ~Resource() = default;

private:
    uint32_t m_refs = 1;
};

// Per-back-end data of a texture (the GL texture name); dropped with the texture.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    // Copies a level's pixels (in the texture's format, rows packed) from the back end's own
    // copy into `into`; false when it keeps none.
    virtual bool ReadLevel(uint32_t level, uint32_t format, uint8_t* into) {
        (void)level, (void)format, (void)into;
        return false;
    }
};

class Texture : public Resource {
public:
    Texture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
            uint32_t pool);
    // False when the format has no pixel layout here (construction left no levels).
    bool IsValid() const { return !m_levels.empty(); }
    uint32_t GetLevelCount() const { return static_cast<uint32_t>(m_levels.size()); }
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect(uint32_t level);

    uint32_t Format() const { return m_format; }
    uint32_t Width(uint32_t level) const { return m_levels[level].width; }
    uint32_t Height(uint32_t level) const { return m_levels[level].height; }
    const uint8_t* Bits(uint32_t level) const {
        Realise();
        return m_levels[level].bits.data();
    }
    // The pixels in memory again (filled, or read back from the back end) if they were not.
    void Realise() const;
    // Raised by every unlock, so a back end can tell when to upload again.
    uint32_t Version() const { return m_version; }
    static uint32_t BytesPerPixel(uint32_t format);

    // Pixels written later: fill locks and writes every level, and runs once, the first
    // time anything reads or locks the texture. Until then the texture reads as if it had
    // run (sizes, format, version), so a device that never samples it (the null device)
    // never pays for the writing. The version counts one unlock a level at once.
    void DeferFill(std::function<void(Texture&)> fill);

    // Whether the pixels are in memory and came from the fill with no lock since: a back
    // end that keeps its own copy of such a texture may drop them.
    bool PixelsDroppable() const { return m_allocated && !m_fill && !m_dropped && !m_written; }
    // Frees the levels' pixels, which the backend holds (its ReadLevel gives them back at
    // the next read or lock). The texture a program writes itself is never dropped: it
    // would be read back at every lock.
    void DropPixels();

    std::unique_ptr<TextureBackend> backend;

private:
    friend class TextureProbe;

    struct Level {
        uint32_t width, height;
        std::vector<uint8_t> bits; // allocated (zeroed) on first use
        bool locked;
    };

    std::vector<Level> m_levels;
    uint32_t m_usage, m_format, m_pool;
    uint32_t m_version = 0;
    bool m_allocated = false;
    bool m_dropped = false; // the backend holds the pixels, memory does not
    bool m_written = false; // locked since the fill wrote the pixels
    std::function<void(Texture&)> m_fill;
};

// A vertex or index buffer: plain bytes, locked and unlocked as Direct3D's are.
class Buffer : public Resource {
public:
    Buffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool);
    HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags);
    HRESULT Unlock();
    uint32_t Length() const { return static_cast<uint32_t>(m_bytes.size()); }
    const uint8_t* Data() const { return m_bytes.data(); }
    bool IsLocked() const { return m_locked; }
    // Raised by every lock: the bytes may have changed since.
    uint32_t Locks() const { return m_locks; }

protected:
    uint32_t m_format; // FVF of a vertex buffer, index format of an index buffer

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_locks = 0;
    bool m_locked = false;
};

class VertexBuffer : public Buffer {
public:
    VertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool)
        : Buffer(length, usage, fvf, pool) {}
};

class IndexBuffer : public Buffer {
public:
    IndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool)
        : Buffer(length, usage, format, pool) {}
    uint32_t IndexSize() const { return m_format == D3DFMT_INDEX32 ? 4 : 2; }
    // The largest of count indices from index first on (the range must lie inside the
    // buffer). Every draw checks its indices and a mesh's never change, so the last few
    // answers are kept until the buffer is locked again.
    uint32_t LargestIndex(uint32_t first, uint32_t count) const;

private:
    struct Largest {
        uint32_t locks, first, count, value; // locks + 1: a zeroed entry matches nothing
    };
    mutable Largest m_largest[4] = {};
    mutable uint32_t m_nextLargest = 0;
};

class Device {
public:
    virtual ~Device() = default;

    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(const D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color,
                          float z, uint32_t stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // Rectangles, override window and dirty region are not supported: pass null.
    virtual HRESULT Present(const RECT* source, const RECT* dest, void* window,
                            const void* dirty) = 0;

    virtual HRESULT SetTransform(uint32_t state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(uint32_t state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual HRESULT GetRenderState(uint32_t state, uint32_t* value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
    virtual HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) = 0;
    virtual HRESULT SetLight(uint32_t index, const D3DLIGHT8* light) = 0;
    virtual HRESULT GetLight(uint32_t index, D3DLIGHT8* light) = 0;
    virtual HRESULT LightEnable(uint32_t index, bool enable) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL8* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL8* material) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT SetTexture(uint32_t stage, Texture* texture) = 0;
    virtual HRESULT GetTexture(uint32_t stage, Texture** texture) = 0; // adds a reference

    virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  uint32_t format, uint32_t pool, Texture** texture) = 0;
    virtual HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                       VertexBuffer** buffer) = 0;
    virtual HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                      uint32_t pool, IndexBuffer** buffer) = 0;
    virtual HRESULT SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) = 0;
    virtual HRESULT SetIndices(IndexBuffer* buffer, uint32_t baseVertex) = 0;
    virtual HRESULT SetVertexShader(uint32_t fvf) = 0;
    virtual HRESULT DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t count) = 0;
    virtual HRESULT DrawIndexedPrimitive(uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                         uint32_t startIndex, uint32_t count) = 0;

    // True while Present waits for a 60 Hz display, which then paces the frames; false
    // for a device that leaves pacing to its caller.
    virtual bool PresentWaitsForDisplay() { return false; }
    // Ends that wait (the display did not keep to it): the caller paces from then on.
    virtual void StopDisplayWait() {}

    // Back-buffer size, and its pixels as A8R8G8B8, top row first; false when the device
    // keeps no pixels (the recorder).
    virtual void GetBackBufferSize(uint32_t* width, uint32_t* height) = 0;
    virtual bool ReadBackBuffer(std::vector<uint32_t>* pixels) = 0;

    // While on, clears, draws and presents are checked and their state kept but nothing
    // is rasterised (long scripted runs draw only the frames they capture).
    virtual void SetRasterSkipped(bool skipped) { (void)skipped; }
    // Vertices taken by the draw calls so far (0 for a device that does not count them).
    virtual uint64_t DrawnVertices() const { return 0; }
    // The device is to be replaced by another (a new device of the same textures): pixels
    // only the device holds are brought back into memory for the next one to upload. A
    // device released at the end does without, as its textures go with it.
    virtual void KeepTexturePixels() {}
    // True for a device that neither rasterises nor records (the null device of headless
    // runs): a draw may leave out the calls that would only tell the device.
    virtual bool DrawsNothing() const { return false; }
};

} // namespace plat
