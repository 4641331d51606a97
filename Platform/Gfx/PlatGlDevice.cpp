#include "Platform/Gfx/PlatGlDevice.h"

#include "Platform/Gfx/PlatGlConvert.h"
#include "Platform/Gfx/PlatGlDeviceCapture.h"
#include "Platform/Gfx/PlatGlState.h"
#include "Platform/Gfx/PlatGlxSwap.h"
#include "Platform/Gfx/PlatStateDevice.h"
#include "Platform/Gfx/PlatSwapThread.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

namespace plat {

namespace {

// Functions past OpenGL 1.3 are not declared by gl.h: fetched from the driver.
struct FboApi {
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer;
    PFNGLFOGCOORDPOINTERPROC FogCoordPointer;

    bool Load() {
        auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
        DeleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(get("glDeleteFramebuffers"));
        BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
        FramebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
        CheckFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
        GenRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
        DeleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(get("glDeleteRenderbuffers"));
        BindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
        RenderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
        BlitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(get("glBlitFramebuffer"));
        FogCoordPointer = reinterpret_cast<PFNGLFOGCOORDPOINTERPROC>(get("glFogCoordPointer"));
        return FogCoordPointer && GenFramebuffers && DeleteFramebuffers && BindFramebuffer &&
               FramebufferRenderbuffer && CheckFramebufferStatus && GenRenderbuffers &&
               DeleteRenderbuffers && BindRenderbuffer && RenderbufferStorage && BlitFramebuffer;
    }
};

GLenum CompareFunc(uint32_t cmp) {
    static const GLenum funcs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return cmp >= D3DCMP_NEVER && cmp <= D3DCMP_ALWAYS ? funcs[cmp - 1] : GL_ALWAYS;
}

GLenum BlendFactor(uint32_t blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

GLenum PrimitiveMode(uint32_t type) {
    static const GLenum modes[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                   GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    return modes[type - 1]; // the type was checked by the caller
}

// A texture argument as a combiner source and operand.
void ArgSource(uint32_t arg, bool alpha, GLint* source, GLint* operand) {
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_CURRENT:
        *source = GL_PREVIOUS;
        break;
    case D3DTA_TEXTURE:
        *source = GL_TEXTURE;
        break;
    case D3DTA_TFACTOR:
        *source = GL_CONSTANT;
        break;
    default: // diffuse (and specular, which no vertex here carries)
        *source = GL_PRIMARY_COLOR;
        break;
    }
    bool complement = (arg & D3DTA_COMPLEMENT) != 0;
    if (alpha || (arg & D3DTA_ALPHAREPLICATE))
        *operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    else
        *operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// One stage of Direct3D's texture blending as an OpenGL combiner (colour or alpha half).
void Combiner(GlState& st, uint32_t unit, uint32_t op, uint32_t arg1, uint32_t arg2, bool alpha) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum src0 = alpha ? GL_SOURCE0_ALPHA : GL_SOURCE0_RGB;
    const GLenum src1 = alpha ? GL_SOURCE1_ALPHA : GL_SOURCE1_RGB;
    const GLenum op0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB;
    const GLenum op1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
    const GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
    GLint mode = GL_MODULATE;
    GLfloat factor = 1.0f;
    bool second = true;
    switch (op) {
    case D3DTOP_DISABLE: // only the alpha half gets here: pass the current alpha on
        mode = GL_REPLACE, arg1 = D3DTA_CURRENT, second = false;
        break;
    case D3DTOP_SELECTARG1:
        mode = GL_REPLACE, second = false;
        break;
    case D3DTOP_SELECTARG2:
        mode = GL_REPLACE, arg1 = arg2, second = false;
        break;
    case D3DTOP_MODULATE2X:
        factor = 2.0f;
        break;
    case D3DTOP_MODULATE4X:
        factor = 4.0f;
        break;
    case D3DTOP_ADD:
        mode = GL_ADD;
        break;
    case D3DTOP_ADDSIGNED:
        mode = GL_ADD_SIGNED;
        break;
    case D3DTOP_SUBTRACT:
        mode = GL_SUBTRACT;
        break;
    default:
        break;
    }
    GLint s, o;
    st.TexEnvi(unit, combine, mode);
    ArgSource(arg1, alpha, &s, &o);
    st.TexEnvi(unit, src0, s);
    st.TexEnvi(unit, op0, o);
    if (second) {
        ArgSource(arg2, alpha, &s, &o);
        st.TexEnvi(unit, src1, s);
        st.TexEnvi(unit, op1, o);
    }
    st.TexEnvf(unit, scale, factor);
}

GlState::Matrix Floats(const D3DMATRIX& m) {
    GlState::Matrix f;
    static_assert(sizeof f == sizeof m);
    std::memcpy(f.data(), &m, sizeof f);
    return f;
}

GlState::Color Floats(const D3DCOLORVALUE& c) {
    return {c.r, c.g, c.b, c.a};
}

GlState::Color ColorOf(D3DCOLOR color) {
    GlState::Color c;
    gl::ColorFloats(color, c.data());
    return c;
}

// The GL side of a texture; its name is dropped only while the context still lives. The
// parameters are texture state in GL, so their shadow lives here (-1: not set yet).
class GlTexture : public TextureBackend {
public:
    GlTexture(const std::shared_ptr<GlState>& state, uint64_t device, Texture* owner)
        : device(device), m_state(state), m_owner(owner) {
        VREK_GL_CALL(state->Counts().state, glGenTextures(1, &name));
    }
    ~GlTexture() override {
        if (std::shared_ptr<GlState> state = m_state.lock()) {
            VREK_GL_CALL(state->Counts().state, glDeleteTextures(1, &name));
            state->ForgetTexture(name);
            state->HeldTextures().erase(m_owner);
        }
    }
    bool ReadLevel(uint32_t level, uint32_t format, uint8_t* into) override {
        std::shared_ptr<GlState> state = m_state.lock();
        gl::TexelFormat f;
        if (!state || uploaded == ~0u || !gl::TexelFormatOf(format, &f)) return false;
        state->BindTexture(0, name);
        state->ActiveTexture(0);
        VREK_GL_CALL(state->Counts().data,
                     glGetTexImage(GL_TEXTURE_2D, GLint(level), f.format, f.type, into));
        return true;
    }
    GLuint name = 0;
    uint32_t uploaded = ~0u;
    const uint64_t device; // the device whose context holds the name
    // GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T
    // and GL_TEXTURE_MAX_LEVEL as last set.
    std::array<GLint, 5> params{-1, -1, -1, -1, -1};

private:
    std::weak_ptr<GlState> m_state;
    Texture* m_owner;
};

// Whether GL gives a texture's pixels back as they were given: 8-bit channels, and an
// unused channel that GL reads back as ones holding ones.
bool ReadsBackExactly(const Texture& texture) {
    if (texture.Format() == D3DFMT_A8R8G8B8) return true;
    if (texture.Format() != D3DFMT_X8R8G8B8) return false;
    for (uint32_t i = 0; i < texture.GetLevelCount(); ++i) {
        const uint8_t* bits = texture.Bits(i);
        const size_t n = size_t(texture.Width(i)) * texture.Height(i);
        for (size_t p = 0; p < n; ++p)
            if (bits[p * 4 + 3] != 0xFF) return false;
    }
    return true;
}

uint64_t g_glDevices = 0;

class GlDevice : public StateDevice {
public:
    GlDevice(uint32_t width, uint32_t height) : StateDevice(width, height) {}
    ~GlDevice() override;
    bool Open(SDL_Window* window, bool ownWindow, bool windowed, std::string* error);
    bool ReadBackBuffer(std::vector<uint32_t>* pixels) override;

protected:
    void DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                 uint32_t stencil) override;
    void DoEndScene() override;
    HRESULT DoPresent() override;
    void DoResize(uint32_t width, uint32_t height) override;
    void DoDraw(uint32_t type, uint32_t count, uint32_t first, const uint8_t* indices,
                uint32_t indexSize, uint32_t vertexCount, uint32_t usedVertices) override;
    void OnTextureCreated(Texture* texture) override {
        texture->backend = std::make_unique<GlTexture>(m_gl, m_id, texture);
    }

public:
    HRESULT Reset(const D3DPRESENT_PARAMETERS* params) override;
    bool PresentWaitsForDisplay() override { return m_displayWait; }
    void KeepTexturePixels() override {
        for (Texture* texture : m_gl->HeldTextures())
            texture->Realise();
        m_gl->HeldTextures().clear();
    }
    void StopDisplayWait() override;
    GlCallCounts* Counts() { return &m_gl->Counts(); }
    bool MakeCurrent() { return SDL_GL_MakeCurrent(m_window, m_context) == 0; }
    void StartCapture(GlFrameCapture* into);

private:
    bool MakeTarget(std::string* error);
    // The size of the window's buffer; false when the window is hidden (nothing is copied
    // to it then).
    struct WindowBufferSize {
        int width = 0, height = 0;
        bool operator==(const WindowBufferSize&) const = default;
    };
    bool ShownWindowBuffer(WindowBufferSize* size);
    // Copies the back buffer into the window's buffer for the next swap.
    void CopyToWindow(WindowBufferSize size);
    // Clears the window's buffer around the picture's place in it.
    void ClearBars(WindowBufferSize size, const gl::Viewport& picture);
    // The copy for the next swap, once the last swap is done. Starts the swap thread where
    // a swap copies the frame into the window (a software rasteriser's) and the manager
    // paces the frames (a swap that waits for the display must hold the frame loop, so that
    // one swaps here); when the thread swaps, the frame is finished here, as its context
    // cannot wait for this one's drawing, and the result is true.
    bool CopyForSwap(WindowBufferSize size);
    // Swaps on the swap thread when it runs, else here.
    void Swap();
    void DropTarget();
    void Apply();
    void ApplyRenderStates();
    // Culling and normalising that follow the world matrix.
    void ApplyWorldStates();
    void ApplyLights();
    void ApplyMaterial();
    void ApplyStages(uint32_t texCount);
    void BindStageTexture(uint32_t stage, Texture* texture);
    void SetTextureParams(uint32_t stage, GlTexture* texture, const std::array<GLint, 5>& params);
    void ChooseDisplayWait(bool windowed);
    GlCallCounts& Calls() { return m_gl->Counts(); }
    void Submit(GLenum mode, uint32_t vertexCount, const uint8_t* indices, uint32_t indexSize);
    void CaptureDraw(GLenum mode, uint32_t vertexCount, const uint8_t* indices, uint32_t indexSize);
    void KeepFeedback(size_t values);
    int32_t CapturedTexture(uint32_t stage);
    void EndCapture();

    // A light as last given to GL, with the view it was placed by.
    struct AppliedLight {
        bool known = false;
        D3DLIGHT8 light;
        D3DMATRIX view;
    };

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_ownWindow = false;
    FboApi m_fbo{};
    GLuint m_frame = 0, m_color = 0, m_depth = 0, m_white = 0;
    GLint m_units = 1;
    bool m_displayWait = false;
    SwapThread m_swapper;
    // Whether swaps may go to the thread: only where a swap returns once the frame is in
    // the window (nothing in GL orders this context's next copy after another context's
    // swap, but a swap that has copied the frame is done with it), and while its context
    // can be made.
    bool m_swapOffLoop = false;
    const uint64_t m_id = ++g_glDevices;
    // The textures' link to the live context: dropped before the context goes.
    std::shared_ptr<GlState> m_gl = std::make_shared<GlState>();
    std::array<AppliedLight, kLightCount> m_lights;
    std::vector<uint32_t> m_colors;
    std::vector<float> m_fog;
    // Capture mode: the frame being captured, the feedback buffer and, by GL texture name,
    // the textures already kept. The program's own capture (SetGlFrameCaptureFile) is taken
    // on the presented frame m_captureFrame (0: none) and written to m_capturePath.
    GlFrameCapture* m_capture = nullptr;
    std::vector<GLfloat> m_feedback;
    std::unordered_map<GLuint, int32_t> m_capturedTextures;
    GlFrameCapture m_ownCapture;
    uint32_t m_captureFrame = 0, m_presented = 0;
    std::string m_capturePath;
    // The window's buffer size of the copy made since the last swap, if one was.
    std::optional<WindowBufferSize> m_copied;
    // Whether the depth buffer holds m_depthValue at every pixel.
    bool m_depthEverywhere = false;
    float m_depthValue = 0;
};

GlDevice::~GlDevice() {
    m_swapper.Stop();
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
        if (m_white) VREK_GL_CALL(Calls().state, glDeleteTextures(1, &m_white));
        DropTarget();
        // Textures may outlive the device; they must not touch a dead context.
        m_gl.reset();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_ownWindow && m_window) SDL_DestroyWindow(m_window);
    // SDL's video stays up once opened: closing it unloads the GL driver, which a later
    // device would load again, and the sanitizer could no longer name the driver's own
    // allocations that it never frees.
}

bool GlDevice::Open(SDL_Window* window, bool ownWindow, bool windowed, std::string* error) {
    m_window = window;
    m_ownWindow = ownWindow;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        if (error) *error = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    m_swapOffLoop = gl::SwapCopiesTheFrame(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    ChooseDisplayWait(windowed);
    if (!m_fbo.Load()) {
        if (error) *error = "the GL driver has no frame buffer objects";
        return false;
    }
    if (!MakeTarget(error)) return false;
    uint64_t& calls = Calls().state;
    VREK_GL_CALL(calls, glGetIntegerv(GL_MAX_TEXTURE_UNITS, &m_units));
    m_units = std::clamp<GLint>(m_units, 1, GLint(kStageCount));
    // A white texel keeps a stage without a texture live, as Direct3D's stages are: stage 1
    // adds the texture factor whether or not a texture is bound there.
    const uint32_t texel = 0xFFFFFFFFu;
    VREK_GL_CALL(calls, glGenTextures(1, &m_white));
    m_gl->ActiveTexture(0);
    m_gl->BindTexture(0, m_white);
    VREK_GL_CALL(Calls().data, glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA,
                                            GL_UNSIGNED_INT_8_8_8_8_REV, &texel));
    VREK_GL_CALL(calls, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    VREK_GL_CALL(calls, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    VREK_GL_CALL(calls, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
    VREK_GL_CALL(calls, glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    VREK_GL_CALL(calls, glPixelStorei(GL_PACK_ALIGNMENT, 1));
    VREK_GL_CALL(calls, glEnableClientState(GL_VERTEX_ARRAY));
    GetGlFrameCaptureFile(&m_captureFrame, &m_capturePath);
    if (m_captureFrame == 1) StartCapture(&m_ownCapture);
    return true;
}

// The display paces the frames only where it may and the driver takes the wait; everywhere
// else the graphic manager paces.
void GlDevice::ChooseDisplayWait(bool windowed) {
    m_swapper.Stop();
    m_displayWait = false;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
        gl::WantsDisplayWait(windowed, mode.refresh_rate))
        m_displayWait = SDL_GL_SetSwapInterval(1) == 0;
    if (!m_displayWait) SDL_GL_SetSwapInterval(0);
}

void GlDevice::StopDisplayWait() {
    m_displayWait = false;
    SDL_GL_SetSwapInterval(0);
}

HRESULT GlDevice::Reset(const D3DPRESENT_PARAMETERS* params) {
    const HRESULT hr = StateDevice::Reset(params);
    if (Succeeded(hr)) ChooseDisplayWait(params->Windowed);
    return hr;
}

bool GlDevice::MakeTarget(std::string* error) {
    m_depthEverywhere = false; // a new buffer holds nothing known
    uint64_t& n = Calls().state;
    VREK_GL_CALL(n, m_fbo.GenFramebuffers(1, &m_frame));
    VREK_GL_CALL(n, m_fbo.GenRenderbuffers(1, &m_color));
    VREK_GL_CALL(n, m_fbo.GenRenderbuffers(1, &m_depth));
    VREK_GL_CALL(n, m_fbo.BindRenderbuffer(GL_RENDERBUFFER, m_color));
    VREK_GL_CALL(n, m_fbo.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(BackBufferWidth()),
                                              GLsizei(BackBufferHeight())));
    VREK_GL_CALL(n, m_fbo.BindRenderbuffer(GL_RENDERBUFFER, m_depth));
    VREK_GL_CALL(n, m_fbo.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8,
                                              GLsizei(BackBufferWidth()),
                                              GLsizei(BackBufferHeight())));
    VREK_GL_CALL(n, m_fbo.BindFramebuffer(GL_FRAMEBUFFER, m_frame));
    VREK_GL_CALL(n, m_fbo.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                  GL_RENDERBUFFER, m_color));
    VREK_GL_CALL(n, m_fbo.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                                  GL_RENDERBUFFER, m_depth));
    VREK_GL_CALL(n, m_fbo.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                                  GL_RENDERBUFFER, m_depth));
    if (VREK_GL_CALL(n, m_fbo.CheckFramebufferStatus(GL_FRAMEBUFFER)) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the back buffer cannot be made";
        return false;
    }
    return true;
}

void GlDevice::DropTarget() {
    if (!m_frame) return;
    uint64_t& n = Calls().state;
    VREK_GL_CALL(n, m_fbo.BindFramebuffer(GL_FRAMEBUFFER, 0));
    VREK_GL_CALL(n, m_fbo.DeleteFramebuffers(1, &m_frame));
    VREK_GL_CALL(n, m_fbo.DeleteRenderbuffers(1, &m_color));
    VREK_GL_CALL(n, m_fbo.DeleteRenderbuffers(1, &m_depth));
    m_frame = m_color = m_depth = 0;
}

void GlDevice::DoResize(uint32_t, uint32_t) {
    m_copied.reset(); // the copy holds the old buffer's frame
    DropTarget();
    MakeTarget(nullptr);
}

void GlDevice::DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color,
                       float z, uint32_t stencil) {
    Apply();
    if (m_capture) ++m_capture->clears;
    // Direct3D clears the viewport, or the given rectangles within it.
    const D3DVIEWPORT8& vp = St().viewport;
    const bool everywhere = count == 0 && vp.X == 0 && vp.Y == 0 && vp.Width >= BackBufferWidth() &&
                            vp.Height >= BackBufferHeight();
    // A depth buffer that holds z everywhere needs no clearing to z (the engine clears
    // depth between its layers, most of which write none).
    const bool zAsked = (flags & D3DCLEAR_ZBUFFER) != 0;
    const bool zInPlace = zAsked && m_depthEverywhere && m_depthValue == z;
    if (zAsked && everywhere)
        m_depthEverywhere = true, m_depthValue = z;
    else if (zAsked && !zInPlace)
        m_depthEverywhere = false;
    // The device applies no stencil state, so nothing ever reads the stencil: a depth
    // clear takes it too, letting the driver write whole depth-stencil words instead of
    // keeping the stencil bits of each (a read, a mask and a write a pixel), and it is
    // left as it is where the depth needs no clear.
    const bool depth = zAsked && !zInPlace;
    const bool stencilToo = depth || (!zAsked && (flags & D3DCLEAR_STENCIL));
    GlState& st = *m_gl;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        st.ClearColor(ColorOf(color));
        st.ColorMask(0xF);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        st.ClearDepth(z);
        st.DepthMask(true);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencilToo) {
        st.ClearStencil(GLint(stencil));
        st.StencilMask(~0u);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (!mask) return;
    D3DRECT whole = {int32_t(vp.X), int32_t(vp.Y), int32_t(vp.X + vp.Width),
                     int32_t(vp.Y + vp.Height)};
    st.Enable(GL_SCISSOR_TEST, true);
    for (uint32_t i = 0; i < std::max(count, 1u); ++i) {
        D3DRECT r = whole;
        if (count) {
            r.x1 = std::max(r.x1, rects[i].x1), r.y1 = std::max(r.y1, rects[i].y1);
            r.x2 = std::min(r.x2, rects[i].x2), r.y2 = std::min(r.y2, rects[i].y2);
            if (r.x1 >= r.x2 || r.y1 >= r.y2) continue;
        }
        gl::Viewport box = gl::ScissorRect(r);
        st.Scissor(box.x, box.y, box.width, box.height);
        VREK_GL_CALL(Calls().draw, glClear(mask));
    }
    st.Enable(GL_SCISSOR_TEST, false);
    ApplyRenderStates(); // the masks follow the render states again
}

void GlDevice::DoEndScene() {
    // The copy into a shown window is the frame's last drawing and goes with the scene's
    // end, so that Present is the swap alone. As a scene's end hands its batch to the
    // hardware, a flush lets a software rasteriser's threads draw the frame while the frame
    // pacing waits, rather than inside Present after it.
    WindowBufferSize size;
    bool finished = false;
    if (ShownWindowBuffer(&size)) {
        finished = CopyForSwap(size);
        m_copied = size;
    }
    if (!finished) VREK_GL_CALL(Calls().draw, glFlush());
}

bool GlDevice::CopyForSwap(WindowBufferSize size) {
    if (m_swapOffLoop && !m_displayWait && !m_swapper.Running()) {
        SwapThread::Calls calls;
        m_swapOffLoop = GlxSwapCalls(m_window, &calls) && m_swapper.Start(std::move(calls));
    }
    m_swapper.Wait();
    CopyToWindow(size);
    if (!m_swapper.Running()) return false;
    VREK_GL_CALL(Calls().draw, glFinish());
    return true;
}

void GlDevice::Swap() {
    if (!m_swapper.Swap()) SDL_GL_SwapWindow(m_window);
}

bool GlDevice::ShownWindowBuffer(WindowBufferSize* size) {
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) return false;
    SDL_GL_GetDrawableSize(m_window, &size->width, &size->height);
    return true;
}

void GlDevice::CopyToWindow(WindowBufferSize size) {
    uint64_t& n = Calls().state;
    VREK_GL_CALL(n, m_fbo.BindFramebuffer(GL_READ_FRAMEBUFFER, m_frame));
    VREK_GL_CALL(n, m_fbo.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    // The picture keeps its shape in a window of another (full screen on the desktop's own
    // mode): scaled as a whole, centred, with black bars around it.
    const gl::Viewport at =
        gl::FitPicture(BackBufferWidth(), BackBufferHeight(), size.width, size.height);
    if (at.width != size.width || at.height != size.height) ClearBars(size, at);
    // The back buffer is y-down, the window y-up: the copy turns it over. A copy at the
    // same size takes every pixel as it is, so it needs no filtering.
    const bool sameSize =
        uint32_t(at.width) == BackBufferWidth() && uint32_t(at.height) == BackBufferHeight();
    VREK_GL_CALL(Calls().draw,
                 m_fbo.BlitFramebuffer(0, 0, GLint(BackBufferWidth()), GLint(BackBufferHeight()),
                                       at.x, at.y + at.height, at.x + at.width, at.y,
                                       GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR));
    VREK_GL_CALL(n, m_fbo.BindFramebuffer(GL_FRAMEBUFFER, m_frame));
}

void GlDevice::ClearBars(WindowBufferSize size, const gl::Viewport& picture) {
    GlState& st = *m_gl;
    st.ClearColor(ColorOf(0xFF000000u));
    st.ColorMask(0xF);
    st.Enable(GL_SCISSOR_TEST, true);
    // The two bars: left and right of the picture, or above and below it.
    const bool sides = picture.width != size.width;
    const gl::Viewport bars[] = {sides ? gl::Viewport{0, 0, picture.x, size.height}
                                       : gl::Viewport{0, 0, size.width, picture.y},
                                 sides ? gl::Viewport{picture.x + picture.width, 0,
                                                      size.width - picture.x - picture.width,
                                                      size.height}
                                       : gl::Viewport{0, picture.y + picture.height, size.width,
                                                      size.height - picture.y - picture.height}};
    for (const gl::Viewport& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        st.Scissor(bar.x, bar.y, bar.width, bar.height);
        VREK_GL_CALL(Calls().draw, glClear(GL_COLOR_BUFFER_BIT));
    }
    st.Enable(GL_SCISSOR_TEST, false); // the copy is not cut
    ApplyRenderStates();               // the colour mask follows the render states again
}

HRESULT GlDevice::DoPresent() {
    ++m_presented;
    EndCapture();
    // A swap leaves the window's buffer undefined: a copy serves one Present.
    const std::optional<WindowBufferSize> copied = std::exchange(m_copied, std::nullopt);
    WindowBufferSize size;
    if (!ShownWindowBuffer(&size)) {
        // Nothing can see a hidden window (captures read the back buffer): no copy, no
        // swap. The frame is finished instead, so that Present still returns with the frame
        // drawn, as a swap does, and a frame's time holds its drawing.
        VREK_GL_CALL(Calls().draw, glFinish());
        return D3D_OK;
    }
    // A Present with no scene ended since the last swap (a repaint of the window), or after
    // the window's buffer changed size, copies here.
    if (copied != size) CopyForSwap(size);
    VREK_GL_CALL(Calls().draw, Swap());
    return D3D_OK;
}

bool GlDevice::ReadBackBuffer(std::vector<uint32_t>* pixels) {
    const uint32_t w = BackBufferWidth(), h = BackBufferHeight();
    pixels->assign(size_t(w) * h, 0);
    VREK_GL_CALL(Calls().draw, glFinish());
    VREK_GL_CALL(Calls().state, m_fbo.BindFramebuffer(GL_READ_FRAMEBUFFER, m_frame));
    // The back buffer's first row is already the top one.
    VREK_GL_CALL(Calls().data, glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA,
                                            GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data()));
    return true;
}

void GlDevice::Apply() {
    uint32_t dirty = TakeDirty();
    const auto& s = St();
    GlState& st = *m_gl;
    if (dirty & kDirtyViewport) {
        gl::Viewport vp = gl::ViewportRect(s.viewport);
        st.Viewport(vp.x, vp.y, vp.width, vp.height);
        st.DepthRange(s.viewport.MinZ, s.viewport.MaxZ);
    }
    if (dirty & kDirtyTransform)
        st.LoadMatrix(GL_PROJECTION,
                      Floats(gl::Projection(s.projection, s.viewport.Width, s.viewport.Height)));
    if (dirty & kDirtyLights) ApplyLights();
    if (dirty & (kDirtyTransform | kDirtyLights)) {
        D3DMATRIX wv;
        gl::Multiply(s.world, s.view, &wv);
        st.LoadMatrix(GL_MODELVIEW, Floats(wv));
    }
    if (dirty & kDirtyRender) ApplyRenderStates();
    if (dirty & (kDirtyRender | kDirtyTransform)) ApplyWorldStates();
}

void GlDevice::ApplyLights() {
    const auto& s = St();
    GlState& st = *m_gl;
    uint64_t& n = Calls().state;
    for (uint32_t i = 0; i < kLightCount; ++i) {
        const GLenum id = GL_LIGHT0 + i;
        if (!s.lightOn[i]) {
            st.Enable(id, false);
            continue;
        }
        const D3DLIGHT8& l = s.lights[i];
        AppliedLight& applied = m_lights[i];
        if (!applied.known || std::memcmp(&applied.light, &l, sizeof l) != 0 ||
            std::memcmp(&applied.view, &s.view, sizeof s.view) != 0) {
            // Direct3D's lights are placed in world space: OpenGL takes them through the
            // model-view matrix, which must be the view alone while they are given.
            st.LoadMatrix(GL_MODELVIEW, Floats(s.view));
            float pos[4];
            gl::LightPosition(l, pos);
            VREK_GL_CALL(n, glLightfv(id, GL_AMBIENT, &l.Ambient.r));
            VREK_GL_CALL(n, glLightfv(id, GL_DIFFUSE, &l.Diffuse.r));
            VREK_GL_CALL(n, glLightfv(id, GL_SPECULAR, &l.Specular.r));
            VREK_GL_CALL(n, glLightfv(id, GL_POSITION, pos));
            const bool directional = l.Type == D3DLIGHT_DIRECTIONAL;
            VREK_GL_CALL(
                n, glLightf(id, GL_CONSTANT_ATTENUATION, directional ? 1.0f : l.Attenuation0));
            VREK_GL_CALL(n,
                         glLightf(id, GL_LINEAR_ATTENUATION, directional ? 0.0f : l.Attenuation1));
            VREK_GL_CALL(
                n, glLightf(id, GL_QUADRATIC_ATTENUATION, directional ? 0.0f : l.Attenuation2));
            if (l.Type == D3DLIGHT_SPOT) {
                VREK_GL_CALL(n, glLightfv(id, GL_SPOT_DIRECTION, &l.Direction.x));
                VREK_GL_CALL(n, glLightf(id, GL_SPOT_CUTOFF,
                                         std::clamp(l.Phi * 0.5f * 57.29578f, 0.0f, 90.0f)));
                VREK_GL_CALL(n,
                             glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.Falloff, 0.0f, 128.0f)));
            } else {
                VREK_GL_CALL(n, glLightf(id, GL_SPOT_CUTOFF, 180.0f));
            }
            applied = {true, l, s.view};
        }
        st.Enable(id, true);
    }
}

void GlDevice::ApplyMaterial() {
    const auto& s = St();
    const D3DMATERIAL8& m = s.material;
    m_gl->Material(Floats(m.Ambient), Floats(m.Diffuse),
                   s.render[D3DRS_SPECULARENABLE] ? Floats(m.Specular) : GlState::Color{0, 0, 0, 1},
                   Floats(m.Emissive), std::clamp(m.Power, 0.0f, 128.0f));
}

void GlDevice::ApplyRenderStates() {
    const auto& r = St().render;
    GlState& st = *m_gl;
    st.Enable(GL_DEPTH_TEST, r[D3DRS_ZENABLE] != 0);
    st.DepthFunc(CompareFunc(r[D3DRS_ZFUNC]));
    st.DepthMask(r[D3DRS_ZWRITEENABLE] != 0);
    st.Enable(GL_ALPHA_TEST, r[D3DRS_ALPHATESTENABLE] != 0);
    st.AlphaFunc(CompareFunc(r[D3DRS_ALPHAFUNC]), float(r[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    st.Enable(GL_BLEND, r[D3DRS_ALPHABLENDENABLE] != 0);
    st.BlendFunc(BlendFactor(r[D3DRS_SRCBLEND]), BlendFactor(r[D3DRS_DESTBLEND]));
    const uint32_t fill = r[D3DRS_FILLMODE];
    st.PolygonMode(fill == D3DFILL_POINT       ? GL_POINT
                   : fill == D3DFILL_WIREFRAME ? GL_LINE
                                               : GL_FILL);
    st.ShadeModel(r[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    st.Enable(GL_DITHER, r[D3DRS_DITHERENABLE] != 0);
    st.ColorMask(r[D3DRS_COLORWRITEENABLE]);
    // Fog: Direct3D's table (pixel) fog, or its vertex fog, both taken as OpenGL's fog.
    const uint32_t fogMode =
        r[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? r[D3DRS_FOGTABLEMODE] : r[D3DRS_FOGVERTEXMODE];
    const bool fog = r[D3DRS_FOGENABLE] && fogMode != D3DFOG_NONE;
    st.Enable(GL_FOG, fog);
    if (fog) {
        st.Fogi(GL_FOG_MODE, fogMode == D3DFOG_EXP    ? GL_EXP
                             : fogMode == D3DFOG_EXP2 ? GL_EXP2
                                                      : GL_LINEAR);
        st.Fogf(GL_FOG_START, DwordAsFloat(r[D3DRS_FOGSTART]));
        st.Fogf(GL_FOG_END, DwordAsFloat(r[D3DRS_FOGEND]));
        st.Fogf(GL_FOG_DENSITY, DwordAsFloat(r[D3DRS_FOGDENSITY]));
        st.FogColor(ColorOf(r[D3DRS_FOGCOLOR]));
    }
    st.LightModelAmbient(ColorOf(r[D3DRS_AMBIENT]));
    st.LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, r[D3DRS_LOCALVIEWER] ? 1 : 0);
    // Direct3D adds the specular colour after the texture stages.
    st.LightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
}

void GlDevice::ApplyWorldStates() {
    const auto& s = St();
    GlState& st = *m_gl;
    const gl::Cull cull = gl::CullMode(s.render[D3DRS_CULLMODE]);
    st.Enable(GL_CULL_FACE, cull.enable);
    if (cull.enable) {
        st.FrontFace(cull.frontIsClockwise != gl::IsMirrored(s.world) ? GL_CW : GL_CCW);
        st.CullFace(GL_BACK);
    }
    st.Enable(GL_NORMALIZE, s.render[D3DRS_NORMALIZENORMALS] != 0 || gl::IsScaling(s.world));
}

void GlDevice::BindStageTexture(uint32_t stage, Texture* texture) {
    auto* gt = texture ? static_cast<GlTexture*>(texture->backend.get()) : nullptr;
    GlState& st = *m_gl;
    if (!gt) {
        st.BindTexture(stage, m_white);
        return;
    }
    // A texture made on another GL device (one that is gone) gets a name in this context.
    if (gt->device != m_id) {
        texture->Realise();
        texture->backend = std::make_unique<GlTexture>(m_gl, m_id, texture);
        gt = static_cast<GlTexture*>(texture->backend.get());
    }
    st.BindTexture(stage, gt->name);
    const uint32_t levels = texture->GetLevelCount();
    if (gt->uploaded != texture->Version()) {
        gl::TexelFormat f;
        st.ActiveTexture(stage);
        if (gl::TexelFormatOf(texture->Format(), &f))
            for (uint32_t i = 0; i < levels; ++i)
                VREK_GL_CALL(Calls().data,
                             glTexImage2D(GL_TEXTURE_2D, GLint(i), f.internal,
                                          GLsizei(texture->Width(i)), GLsizei(texture->Height(i)),
                                          0, f.format, f.type, texture->Bits(i)));
        gt->uploaded = texture->Version();
        // Pixels GL now holds as they were given need not be kept twice: they are read back
        // if a lock or a read asks for them.
        if (texture->PixelsDroppable() && ReadsBackExactly(*texture)) {
            texture->DropPixels();
            st.HeldTextures().insert(texture);
        }
    }
    // Filtering and addressing are stage states in Direct3D, texture states in OpenGL.
    const auto& ss = St().stage[stage];
    const bool linear = ss[D3DTSS_MINFILTER] >= D3DTEXF_LINEAR;
    const uint32_t mip = levels > 1 ? ss[D3DTSS_MIPFILTER] : D3DTEXF_NONE;
    GLint minf = linear ? GL_LINEAR : GL_NEAREST;
    if (mip == D3DTEXF_POINT) minf = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip >= D3DTEXF_LINEAR) minf = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    auto wrap = [](uint32_t a) {
        return GLint(a == D3DTADDRESS_CLAMP    ? GL_CLAMP_TO_EDGE
                     : a == D3DTADDRESS_MIRROR ? GL_MIRRORED_REPEAT
                                               : GL_REPEAT);
    };
    SetTextureParams(stage, gt,
                     {minf, ss[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST,
                      wrap(ss[D3DTSS_ADDRESSU]), wrap(ss[D3DTSS_ADDRESSV]), GLint(levels - 1)});
}

void GlDevice::SetTextureParams(uint32_t stage, GlTexture* texture,
                                const std::array<GLint, 5>& params) {
    static const GLenum names[] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                   GL_TEXTURE_WRAP_T, GL_TEXTURE_MAX_LEVEL};
    for (size_t i = 0; i < params.size(); ++i) {
        if (texture->params[i] == params[i]) continue;
        m_gl->ActiveTexture(stage);
        VREK_GL_CALL(Calls().state, glTexParameteri(GL_TEXTURE_2D, names[i], params[i]));
        texture->params[i] = params[i];
    }
}

void GlDevice::ApplyStages(uint32_t texCount) {
    const auto& s = St();
    GlState& st = *m_gl;
    const GlState::Color factor = ColorOf(s.render[D3DRS_TEXTUREFACTOR]);
    bool live = true;
    for (uint32_t i = 0; i < uint32_t(m_units); ++i) {
        const auto& ss = s.stage[i];
        // A disabled colour operation ends the chain of stages.
        live = live && ss[D3DTSS_COLOROP] != D3DTOP_DISABLE;
        if (!live) {
            st.EnableTexture(i, false);
            st.EnableTexCoordArray(i, false);
            continue;
        }
        st.EnableTexture(i, true);
        BindStageTexture(i, BoundTexture(i));
        st.TexEnvi(i, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        Combiner(st, i, ss[D3DTSS_COLOROP], ss[D3DTSS_COLORARG1], ss[D3DTSS_COLORARG2], false);
        Combiner(st, i, ss[D3DTSS_ALPHAOP], ss[D3DTSS_ALPHAARG1], ss[D3DTSS_ALPHAARG2], true);
        st.TexEnvColor(i, factor);
        st.LoadTextureMatrix(
            i, Floats(gl::TextureMatrix(s.texture[i], ss[D3DTSS_TEXTURETRANSFORMFLAGS])));
        const uint32_t set = ss[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        st.EnableTexCoordArray(i, set < texCount);
        if (set >= texCount) st.MultiTexCoord(i, 0, 0, 0, 1);
    }
}

void GlDevice::DoDraw(uint32_t type, uint32_t count, uint32_t first, const uint8_t* indices,
                      uint32_t indexSize, uint32_t vertexCount, uint32_t used) {
    Apply();
    const auto& s = St();
    GlState& st = *m_gl;
    uint64_t& data = Calls().data;
    const uint32_t fvf = Fvf();
    const uint32_t stride = StreamSource().stride;
    const uint8_t* base = StreamSource().buffer->Data() + size_t(first) * stride;
    const uint32_t texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> 8;

    size_t offset = 12;
    VREK_GL_CALL(data, glVertexPointer(3, GL_FLOAT, GLsizei(stride), base));
    const bool normals = (fvf & D3DFVF_NORMAL) != 0;
    st.EnableArray(GlState::kNormalArray, normals);
    if (normals) {
        VREK_GL_CALL(data, glNormalPointer(GL_FLOAT, GLsizei(stride), base + offset));
        offset += 12;
    } else {
        st.Normal(0, 0, 0);
    }
    const bool diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    st.EnableArray(GlState::kColorArray, diffuse);
    if (diffuse) {
        // Direct3D's colours are ARGB words; OpenGL reads R, G, B, A bytes.
        m_colors.resize(used);
        for (uint32_t i = 0; i < used; ++i) {
            uint32_t argb;
            std::memcpy(&argb, base + size_t(i) * stride + offset, 4);
            uint8_t rgba[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb),
                               uint8_t(argb >> 24)};
            std::memcpy(&m_colors[i], rgba, 4);
        }
        VREK_GL_CALL(data, glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors.data()));
        offset += 4;
    } else {
        st.Color4(1, 1, 1, 1);
    }
    if (fvf & D3DFVF_SPECULAR) offset += 4;

    // Direct3D's pixel fog runs on the eye depth (w) under a perspective projection and on
    // the device depth (0..1) otherwise; OpenGL is given that value per vertex.
    const bool fog = st.IsEnabled(GL_FOG);
    st.EnableArray(GlState::kFogCoordArray, fog);
    if (fog) {
        D3DMATRIX wvp;
        gl::Multiply(s.world, s.view, &wvp);
        gl::Multiply(wvp, s.projection, &wvp);
        const bool perspective = s.projection.m[2][3] != 0.0f;
        m_fog.resize(used);
        for (uint32_t i = 0; i < used; ++i) {
            float p[3];
            std::memcpy(p, base + size_t(i) * stride, 12);
            float z = p[0] * wvp.m[0][2] + p[1] * wvp.m[1][2] + p[2] * wvp.m[2][2] + wvp.m[3][2];
            float w = p[0] * wvp.m[0][3] + p[1] * wvp.m[1][3] + p[2] * wvp.m[2][3] + wvp.m[3][3];
            m_fog[i] = perspective ? w : (w != 0.0f ? z / w : z);
        }
        st.Fogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
        VREK_GL_CALL(data, m_fbo.FogCoordPointer(GL_FLOAT, 0, m_fog.data()));
    }

    // Lighting, with the vertex colour standing in for the materials that take it.
    const auto& r = s.render;
    st.Enable(GL_LIGHTING, r[D3DRS_LIGHTING] != 0);
    if (r[D3DRS_LIGHTING]) {
        st.Enable(GL_COLOR_MATERIAL, false);
        ApplyMaterial();
        const bool vertexColor = diffuse && r[D3DRS_COLORVERTEX];
        const bool d = vertexColor && r[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
        const bool a = vertexColor && r[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
        if (d || a) {
            st.ColorMaterial(d && a ? GL_AMBIENT_AND_DIFFUSE : d ? GL_DIFFUSE : GL_AMBIENT);
            st.Enable(GL_COLOR_MATERIAL, true);
        }
    }

    ApplyStages(texCount);
    for (uint32_t i = 0; i < uint32_t(m_units); ++i) {
        const uint32_t set = s.stage[i][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        if (set >= texCount) continue;
        st.ClientActiveTexture(i);
        VREK_GL_CALL(
            data, glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), base + offset + size_t(set) * 8));
    }

    const GLenum mode = PrimitiveMode(type);
    // OpenGL writes depth only where it tests it.
    if (st.IsEnabled(GL_DEPTH_TEST) && r[D3DRS_ZWRITEENABLE]) m_depthEverywhere = false;
    if (m_capture) CaptureDraw(mode, vertexCount, indices, indexSize);
    Submit(mode, vertexCount, indices, indexSize);
    st.AfterDraw();
    (void)count;
}

void GlDevice::Submit(GLenum mode, uint32_t vertexCount, const uint8_t* indices,
                      uint32_t indexSize) {
    if (indices)
        VREK_GL_CALL(Calls().draw,
                     glDrawElements(mode, GLsizei(vertexCount),
                                    indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indices));
    else
        VREK_GL_CALL(Calls().draw, glDrawArrays(mode, 0, GLsizei(vertexCount)));
}

void GlDevice::StartCapture(GlFrameCapture* into) {
    *into = {};
    into->width = BackBufferWidth();
    into->height = BackBufferHeight();
    m_capture = into;
    m_capturedTextures.clear();
}

void GlDevice::EndCapture() {
    if (m_capture) {
        m_capture->complete = true;
        m_capture = nullptr;
    }
    if (m_presented == m_captureFrame) {
        std::string error;
        if (!WriteGlFrameCapture(m_capturePath, m_ownCapture, &error))
            std::fprintf(stderr, "device: %s\n", error.c_str());
        m_ownCapture = {};
    }
    if (m_captureFrame && m_presented + 1 == m_captureFrame) StartCapture(&m_ownCapture);
}

// The draw once more in feedback mode, which gives each primitive as OpenGL rasterises it
// (window coordinates, colour, stage 0's coordinates) and draws nothing.
void GlDevice::CaptureDraw(GLenum mode, uint32_t vertexCount, const uint8_t* indices,
                           uint32_t indexSize) {
    // Clipping may cut a triangle into a polygon of up to nine corners of 11 values each.
    size_t size = size_t(vertexCount) * 40 + 64;
    for (;;) {
        m_feedback.resize(size);
        VREK_GL_CALL(Calls().state,
                     glFeedbackBuffer(GLsizei(size), GL_3D_COLOR_TEXTURE, m_feedback.data()));
        VREK_GL_CALL(Calls().state, glRenderMode(GL_FEEDBACK));
        Submit(mode, vertexCount, indices, indexSize);
        const GLint values = VREK_GL_CALL(Calls().state, glRenderMode(GL_RENDER));
        if (values >= 0) {
            m_capture->submittedVertices += vertexCount;
            KeepFeedback(size_t(values));
            return;
        }
        size *= 4; // the buffer overflowed: nothing was kept, so the draw is taken again
    }
}

void GlDevice::KeepFeedback(size_t values) {
    constexpr size_t kVertexValues = 11; // x y z, r g b a, s t r q
    GlFrameCapture& c = *m_capture;
    GlCapturedDraw draw{uint32_t(c.vertices.size()),
                        0,
                        CapturedTexture(0),
                        m_gl->IsEnabled(GL_BLEND),
                        BlendFactor(St().render[D3DRS_SRCBLEND]),
                        BlendFactor(St().render[D3DRS_DESTBLEND])};
    auto vertexAt = [&](size_t at) {
        const GLfloat* f = &m_feedback[at];
        auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        const float q = f[10] != 0.0f ? f[10] : 1.0f;
        return GlCapturedVertex{
            f[0],     f[1],     f[2],
            f[7] / q, f[8] / q, byte(f[6]) << 24 | byte(f[3]) << 16 | byte(f[4]) << 8 | byte(f[5])};
    };
    size_t at = 0;
    while (at < values) {
        const GLint token = GLint(m_feedback[at++]);
        size_t corners = 0;
        if (token == GL_POLYGON_TOKEN) {
            if (at >= values) break;
            corners = size_t(m_feedback[at++]);
            if (corners > (values - at) / kVertexValues) break;
            // A polygon (a triangle, or more corners where clipping cut it) as a fan.
            for (size_t k = 2; k < corners; ++k)
                for (size_t corner : {size_t(0), k - 1, k})
                    c.vertices.push_back(vertexAt(at + corner * kVertexValues));
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            corners = 2, ++c.otherPrimitives;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            corners = 1, ++c.otherPrimitives;
        } else {
            break; // pass-through markers are never given here
        }
        at += corners * kVertexValues;
    }
    draw.vertexCount = uint32_t(c.vertices.size()) - draw.firstVertex;
    if (draw.vertexCount) c.draws.push_back(draw);
}

// The texture stage 0 draws with, kept the first time a capture meets it; -1 for none.
int32_t GlDevice::CapturedTexture(uint32_t stage) {
    Texture* texture =
        St().stage[stage][D3DTSS_COLOROP] != D3DTOP_DISABLE ? BoundTexture(stage) : nullptr;
    auto* gt = texture ? static_cast<GlTexture*>(texture->backend.get()) : nullptr;
    if (!gt || texture->GetLevelCount() == 0) return -1;
    const auto found = m_capturedTextures.find(gt->name);
    if (found != m_capturedTextures.end()) return found->second;
    GlCapturedTexture kept;
    kept.width = texture->Width(0);
    kept.height = texture->Height(0);
    kept.format = texture->Format();
    kept.filter = uint32_t(gt->params[1]);
    kept.wrapS = uint32_t(gt->params[2]);
    kept.wrapT = uint32_t(gt->params[3]);
    const uint8_t* bits = texture->Bits(0);
    kept.bits.assign(bits,
                     bits + size_t(kept.width) * kept.height * Texture::BytesPerPixel(kept.format));
    const int32_t index = int32_t(m_capture->textures.size());
    m_capture->textures.push_back(std::move(kept));
    m_capturedTextures.emplace(gt->name, index);
    return index;
}

std::unique_ptr<Device> Open(SDL_Window* window, bool own, uint32_t width, uint32_t height,
                             bool windowed, std::string* error) {
    auto device = std::make_unique<GlDevice>(width, height);
    if (!device->Open(window, own, windowed, error)) return nullptr;
    return device;
}

} // namespace

GlCallCounts* GetGlCallCounts(Device* device) {
    auto* gl = dynamic_cast<GlDevice*>(device);
    return gl ? gl->Counts() : nullptr;
}

bool MakeGlDeviceCurrent(Device* device) {
    auto* gl = dynamic_cast<GlDevice*>(device);
    return gl && gl->MakeCurrent();
}

bool CaptureGlFrame(Device* device, GlFrameCapture* into) {
    auto* gl = dynamic_cast<GlDevice*>(device);
    if (!gl || !into) return false;
    gl->StartCapture(into);
    return true;
}

std::unique_ptr<Device> CreateGlDevice(uint32_t width, uint32_t height, bool hidden,
                                       std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // No display: SDL's offscreen driver renders through EGL without one.
        std::string first = SDL_GetError();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = "no video: " + first + "; " + SDL_GetError();
            return nullptr;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = SDL_CreateWindow("Vrek", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(width), int(height), flags);
    if (!window) {
        if (error) *error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // From here the device owns the window.
    return Open(window, true, width, height, true, error);
}

std::unique_ptr<Device> CreateGlDeviceOnWindow(SDL_Window* window, uint32_t width, uint32_t height,
                                               std::string* error, bool windowed) {
    if (!window) {
        if (error) *error = "no window";
        return nullptr;
    }
    return Open(window, false, width, height, windowed, error);
}

} // namespace plat
