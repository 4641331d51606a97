#include "Platform/Gfx/PlatGlDevice.h"

#include "Platform/Gfx/PlatGlConvert.h"
#include "Platform/Gfx/PlatStateDevice.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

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
void Combiner(uint32_t op, uint32_t arg1, uint32_t arg2, bool alpha) {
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
    glTexEnvi(GL_TEXTURE_ENV, combine, mode);
    ArgSource(arg1, alpha, &s, &o);
    glTexEnvi(GL_TEXTURE_ENV, src0, s);
    glTexEnvi(GL_TEXTURE_ENV, op0, o);
    if (second) {
        ArgSource(arg2, alpha, &s, &o);
        glTexEnvi(GL_TEXTURE_ENV, src1, s);
        glTexEnvi(GL_TEXTURE_ENV, op1, o);
    }
    glTexEnvf(GL_TEXTURE_ENV, scale, factor);
}

struct GlFormat {
    GLint internal;
    GLenum format, type;
};

bool TextureFormat(uint32_t d3d, GlFormat* out) {
    switch (d3d) {
    case D3DFMT_A8R8G8B8:
        *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
        return true;
    case D3DFMT_X8R8G8B8:
        *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
        return true;
    case D3DFMT_R5G6B5:
        *out = {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        return true;
    case D3DFMT_A1R5G5B5:
        *out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    case D3DFMT_X1R5G5B5:
        *out = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    case D3DFMT_A4R4G4B4:
        *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        return true;
    case D3DFMT_X4R4G4B4:
        *out = {GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        return true;
    case D3DFMT_A8:
        *out = {GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_L8:
        *out = {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE};
        return true;
    default:
        return false;
    }
}

// The GL side of a texture; its name is dropped only while the context still lives.
class GlTexture : public TextureBackend {
public:
    explicit GlTexture(std::weak_ptr<int> context) : context_(std::move(context)) {
        glGenTextures(1, &name);
    }
    ~GlTexture() override {
        if (!context_.expired()) glDeleteTextures(1, &name);
    }
    GLuint name = 0;
    uint32_t uploaded = ~0u;

private:
    std::weak_ptr<int> context_;
};

class GlDevice : public StateDevice {
public:
    GlDevice(uint32_t width, uint32_t height) : StateDevice(width, height) {}
    ~GlDevice() override;
    bool Open(SDL_Window* window, bool ownWindow, std::string* error);
    bool ReadBackBuffer(std::vector<uint32_t>* pixels) override;

protected:
    void DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                 uint32_t stencil) override;
    HRESULT DoPresent() override;
    void DoResize(uint32_t width, uint32_t height) override;
    void DoDraw(uint32_t type, uint32_t count, uint32_t first, const uint8_t* indices,
                uint32_t indexSize, uint32_t vertexCount, uint32_t usedVertices) override;
    void OnTextureCreated(Texture* texture) override {
        texture->backend = std::make_unique<GlTexture>(alive_);
    }

private:
    bool MakeTarget(std::string* error);
    void DropTarget();
    void Apply();
    void ApplyRenderStates();
    void ApplyLights();
    void ApplyMaterial();
    void ApplyStages(uint32_t texCount);
    void BindStageTexture(uint32_t stage, Texture* texture);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownWindow_ = false;
    FboApi fbo_{};
    GLuint frame_ = 0, color_ = 0, depth_ = 0, white_ = 0;
    GLint units_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<uint32_t> colors_;
    std::vector<float> fog_;
};

GlDevice::~GlDevice() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        // Textures may outlive the device; they must not touch a dead context.
        alive_.reset();
        if (white_) glDeleteTextures(1, &white_);
        DropTarget();
        SDL_GL_DeleteContext(context_);
    }
    if (ownWindow_ && window_) SDL_DestroyWindow(window_);
    // SDL's video stays up once opened: closing it unloads the GL driver, which a later
    // device would load again, and the sanitizer could no longer name the driver's own
    // allocations that it never frees.
}

bool GlDevice::Open(SDL_Window* window, bool ownWindow, std::string* error) {
    window_ = window;
    ownWindow_ = ownWindow;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0); // the graphic manager paces frames itself
    if (!fbo_.Load()) {
        if (error) *error = "the GL driver has no frame buffer objects";
        return false;
    }
    if (!MakeTarget(error)) return false;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units_);
    units_ = std::clamp<GLint>(units_, 1, GLint(kStageCount));
    // A white texel keeps a stage without a texture live, as Direct3D's stages are: stage 1
    // adds the texture factor whether or not a texture is bound there.
    const uint32_t texel = 0xFFFFFFFFu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    return true;
}

bool GlDevice::MakeTarget(std::string* error) {
    fbo_.GenFramebuffers(1, &frame_);
    fbo_.GenRenderbuffers(1, &color_);
    fbo_.GenRenderbuffers(1, &depth_);
    fbo_.BindRenderbuffer(GL_RENDERBUFFER, color_);
    fbo_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(BackBufferWidth()),
                             GLsizei(BackBufferHeight()));
    fbo_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    fbo_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(BackBufferWidth()),
                             GLsizei(BackBufferHeight()));
    fbo_.BindFramebuffer(GL_FRAMEBUFFER, frame_);
    fbo_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    fbo_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    fbo_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (fbo_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the back buffer cannot be made";
        return false;
    }
    return true;
}

void GlDevice::DropTarget() {
    if (!frame_) return;
    fbo_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    fbo_.DeleteFramebuffers(1, &frame_);
    fbo_.DeleteRenderbuffers(1, &color_);
    fbo_.DeleteRenderbuffers(1, &depth_);
    frame_ = color_ = depth_ = 0;
}

void GlDevice::DoResize(uint32_t, uint32_t) {
    DropTarget();
    MakeTarget(nullptr);
}

void GlDevice::DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color,
                       float z, uint32_t stencil) {
    Apply();
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        float c[4];
        gl::ColorFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        glClearStencil(GLint(stencil));
        glStencilMask(~0u);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Direct3D clears the viewport, or the given rectangles within it.
    const D3DVIEWPORT8& vp = St().viewport;
    D3DRECT whole = {int32_t(vp.X), int32_t(vp.Y), int32_t(vp.X + vp.Width),
                     int32_t(vp.Y + vp.Height)};
    glEnable(GL_SCISSOR_TEST);
    for (uint32_t i = 0; i < std::max(count, 1u); ++i) {
        D3DRECT r = whole;
        if (count) {
            r.x1 = std::max(r.x1, rects[i].x1), r.y1 = std::max(r.y1, rects[i].y1);
            r.x2 = std::min(r.x2, rects[i].x2), r.y2 = std::min(r.y2, rects[i].y2);
            if (r.x1 >= r.x2 || r.y1 >= r.y2) continue;
        }
        gl::Viewport box = gl::ScissorRect(r);
        glScissor(box.x, box.y, box.width, box.height);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    ApplyRenderStates(); // the masks follow the render states again
}

HRESULT GlDevice::DoPresent() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    fbo_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    fbo_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The back buffer is y-down, the window y-up: the copy turns it over.
    fbo_.BlitFramebuffer(0, 0, GLint(BackBufferWidth()), GLint(BackBufferHeight()), 0, h, w, 0,
                         GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    fbo_.BindFramebuffer(GL_FRAMEBUFFER, frame_);
    return D3D_OK;
}

bool GlDevice::ReadBackBuffer(std::vector<uint32_t>* pixels) {
    const uint32_t w = BackBufferWidth(), h = BackBufferHeight();
    pixels->assign(size_t(w) * h, 0);
    glFinish();
    fbo_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    // The back buffer's first row is already the top one.
    glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 pixels->data());
    return true;
}

void GlDevice::Apply() {
    uint32_t dirty = TakeDirty();
    const auto& s = St();
    if (dirty & kDirtyViewport) {
        gl::Viewport vp = gl::ViewportRect(s.viewport);
        glViewport(vp.x, vp.y, vp.width, vp.height);
        glDepthRange(s.viewport.MinZ, s.viewport.MaxZ);
    }
    if (dirty & kDirtyTransform) {
        D3DMATRIX p = gl::Projection(s.projection, s.viewport.Width, s.viewport.Height);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&p.m[0][0]);
    }
    if (dirty & kDirtyLights) ApplyLights(); // leaves the view in the model-view matrix
    if (dirty & (kDirtyTransform | kDirtyLights)) {
        D3DMATRIX wv;
        gl::Multiply(s.world, s.view, &wv);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&wv.m[0][0]);
    }
    if (dirty & kDirtyRender) ApplyRenderStates();
}

void GlDevice::ApplyLights() {
    const auto& s = St();
    // Direct3D's lights are placed in world space: OpenGL takes them through the model-view
    // matrix, which is the view alone at this moment.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&s.view.m[0][0]);
    for (uint32_t i = 0; i < kLightCount; ++i) {
        const GLenum id = GL_LIGHT0 + i;
        if (!s.lightOn[i]) {
            glDisable(id);
            continue;
        }
        const D3DLIGHT8& l = s.lights[i];
        float pos[4];
        gl::LightPosition(l, pos);
        glLightfv(id, GL_AMBIENT, &l.Ambient.r);
        glLightfv(id, GL_DIFFUSE, &l.Diffuse.r);
        glLightfv(id, GL_SPECULAR, &l.Specular.r);
        glLightfv(id, GL_POSITION, pos);
        const bool directional = l.Type == D3DLIGHT_DIRECTIONAL;
        glLightf(id, GL_CONSTANT_ATTENUATION, directional ? 1.0f : l.Attenuation0);
        glLightf(id, GL_LINEAR_ATTENUATION, directional ? 0.0f : l.Attenuation1);
        glLightf(id, GL_QUADRATIC_ATTENUATION, directional ? 0.0f : l.Attenuation2);
        if (l.Type == D3DLIGHT_SPOT) {
            glLightfv(id, GL_SPOT_DIRECTION, &l.Direction.x);
            glLightf(id, GL_SPOT_CUTOFF, std::clamp(l.Phi * 0.5f * 57.29578f, 0.0f, 90.0f));
            glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.Falloff, 0.0f, 128.0f));
        } else {
            glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        }
        glEnable(id);
    }
}

void GlDevice::ApplyMaterial() {
    const auto& s = St();
    const D3DMATERIAL8& m = s.material;
    static const float black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.Ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.Diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR,
                 s.render[D3DRS_SPECULARENABLE] ? &m.Specular.r : black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.Emissive.r);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Power, 0.0f, 128.0f));
}

void GlDevice::ApplyRenderStates() {
    const auto& r = St().render;
    float c[4];
    if (r[D3DRS_ZENABLE])
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(r[D3DRS_ZFUNC]));
    glDepthMask(r[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    if (r[D3DRS_ALPHATESTENABLE])
        glEnable(GL_ALPHA_TEST);
    else
        glDisable(GL_ALPHA_TEST);
    glAlphaFunc(CompareFunc(r[D3DRS_ALPHAFUNC]), float(r[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    if (r[D3DRS_ALPHABLENDENABLE])
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(BlendFactor(r[D3DRS_SRCBLEND]), BlendFactor(r[D3DRS_DESTBLEND]));
    gl::Cull cull = gl::CullMode(r[D3DRS_CULLMODE]);
    if (cull.enable) {
        glEnable(GL_CULL_FACE);
        glFrontFace(cull.frontIsClockwise ? GL_CW : GL_CCW);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    const uint32_t fill = r[D3DRS_FILLMODE];
    glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT       ? GL_POINT
                                     : fill == D3DFILL_WIREFRAME ? GL_LINE
                                                                 : GL_FILL);
    glShadeModel(r[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    if (r[D3DRS_DITHERENABLE])
        glEnable(GL_DITHER);
    else
        glDisable(GL_DITHER);
    const uint32_t mask = r[D3DRS_COLORWRITEENABLE];
    glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
    // Fog: Direct3D's table (pixel) fog, or its vertex fog, both taken as OpenGL's fog.
    const uint32_t fogMode =
        r[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? r[D3DRS_FOGTABLEMODE] : r[D3DRS_FOGVERTEXMODE];
    if (r[D3DRS_FOGENABLE] && fogMode != D3DFOG_NONE) {
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, fogMode == D3DFOG_EXP    ? GL_EXP
                            : fogMode == D3DFOG_EXP2 ? GL_EXP2
                                                     : GL_LINEAR);
        glFogf(GL_FOG_START, DwordAsFloat(r[D3DRS_FOGSTART]));
        glFogf(GL_FOG_END, DwordAsFloat(r[D3DRS_FOGEND]));
        glFogf(GL_FOG_DENSITY, DwordAsFloat(r[D3DRS_FOGDENSITY]));
        gl::ColorFloats(r[D3DRS_FOGCOLOR], c);
        glFogfv(GL_FOG_COLOR, c);
    } else {
        glDisable(GL_FOG);
    }
    gl::ColorFloats(r[D3DRS_AMBIENT], c);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, r[D3DRS_LOCALVIEWER] ? 1 : 0);
    // Direct3D adds the specular colour after the texture stages.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    if (r[D3DRS_NORMALIZENORMALS])
        glEnable(GL_NORMALIZE);
    else
        glDisable(GL_NORMALIZE);
}

void GlDevice::BindStageTexture(uint32_t stage, Texture* texture) {
    auto* gt = texture ? static_cast<GlTexture*>(texture->backend.get()) : nullptr;
    if (!gt) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, gt->name);
    const uint32_t levels = texture->GetLevelCount();
    if (gt->uploaded != texture->Version()) {
        GlFormat f;
        if (TextureFormat(texture->Format(), &f))
            for (uint32_t i = 0; i < levels; ++i)
                glTexImage2D(GL_TEXTURE_2D, GLint(i), f.internal, GLsizei(texture->Width(i)),
                             GLsizei(texture->Height(i)), 0, f.format, f.type, texture->Bits(i));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
        gt->uploaded = texture->Version();
    }
    // Filtering and addressing are stage states in Direct3D, texture states in OpenGL.
    const auto& st = St().stage[stage];
    const bool linear = st[D3DTSS_MINFILTER] >= D3DTEXF_LINEAR;
    const uint32_t mip = levels > 1 ? st[D3DTSS_MIPFILTER] : D3DTEXF_NONE;
    GLint minf = linear ? GL_LINEAR : GL_NEAREST;
    if (mip == D3DTEXF_POINT) minf = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip >= D3DTEXF_LINEAR) minf = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    st[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    auto wrap = [](uint32_t a) {
        return GLint(a == D3DTADDRESS_CLAMP    ? GL_CLAMP_TO_EDGE
                     : a == D3DTADDRESS_MIRROR ? GL_MIRRORED_REPEAT
                                               : GL_REPEAT);
    };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(st[D3DTSS_ADDRESSU]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(st[D3DTSS_ADDRESSV]));
}

void GlDevice::ApplyStages(uint32_t texCount) {
    const auto& s = St();
    float factor[4];
    gl::ColorFloats(s.render[D3DRS_TEXTUREFACTOR], factor);
    bool live = true;
    for (uint32_t i = 0; i < uint32_t(units_); ++i) {
        const auto& st = s.stage[i];
        glActiveTexture(GL_TEXTURE0 + i);
        glClientActiveTexture(GL_TEXTURE0 + i);
        // A disabled colour operation ends the chain of stages.
        live = live && st[D3DTSS_COLOROP] != D3DTOP_DISABLE;
        if (!live) {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            continue;
        }
        glEnable(GL_TEXTURE_2D);
        BindStageTexture(i, BoundTexture(i));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        Combiner(st[D3DTSS_COLOROP], st[D3DTSS_COLORARG1], st[D3DTSS_COLORARG2], false);
        Combiner(st[D3DTSS_ALPHAOP], st[D3DTSS_ALPHAARG1], st[D3DTSS_ALPHAARG2], true);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
        D3DMATRIX t = gl::TextureMatrix(s.texture[i], st[D3DTSS_TEXTURETRANSFORMFLAGS]);
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(&t.m[0][0]);
        const uint32_t set = st[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        if (set < texCount) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glMultiTexCoord4f(GL_TEXTURE0 + i, 0, 0, 0, 1);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}

void GlDevice::DoDraw(uint32_t type, uint32_t count, uint32_t first, const uint8_t* indices,
                      uint32_t indexSize, uint32_t vertexCount, uint32_t used) {
    Apply();
    const auto& s = St();
    const uint32_t fvf = Fvf();
    const uint32_t stride = StreamSource().stride;
    const uint8_t* base = StreamSource().buffer->Data() + size_t(first) * stride;
    const uint32_t texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> 8;

    size_t offset = 12;
    glVertexPointer(3, GL_FLOAT, GLsizei(stride), base);
    if (fvf & D3DFVF_NORMAL) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, GLsizei(stride), base + offset);
        offset += 12;
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3f(0, 0, 0);
    }
    const bool diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    if (diffuse) {
        // Direct3D's colours are ARGB words; OpenGL reads R, G, B, A bytes.
        colors_.resize(used);
        for (uint32_t i = 0; i < used; ++i) {
            uint32_t argb;
            std::memcpy(&argb, base + size_t(i) * stride + offset, 4);
            uint8_t rgba[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb),
                               uint8_t(argb >> 24)};
            std::memcpy(&colors_[i], rgba, 4);
        }
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
        offset += 4;
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
    }
    if (fvf & D3DFVF_SPECULAR) offset += 4;

    // Direct3D's pixel fog runs on the eye depth (w) under a perspective projection and on
    // the device depth (0..1) otherwise; OpenGL is given that value per vertex.
    if (glIsEnabled(GL_FOG)) {
        D3DMATRIX wvp;
        gl::Multiply(s.world, s.view, &wvp);
        gl::Multiply(wvp, s.projection, &wvp);
        const bool perspective = s.projection.m[2][3] != 0.0f;
        fog_.resize(used);
        for (uint32_t i = 0; i < used; ++i) {
            float p[3];
            std::memcpy(p, base + size_t(i) * stride, 12);
            float z = p[0] * wvp.m[0][2] + p[1] * wvp.m[1][2] + p[2] * wvp.m[2][2] + wvp.m[3][2];
            float w = p[0] * wvp.m[0][3] + p[1] * wvp.m[1][3] + p[2] * wvp.m[2][3] + wvp.m[3][3];
            fog_[i] = perspective ? w : (w != 0.0f ? z / w : z);
        }
        glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
        glEnableClientState(GL_FOG_COORD_ARRAY);
        fbo_.FogCoordPointer(GL_FLOAT, 0, fog_.data());
    } else {
        glDisableClientState(GL_FOG_COORD_ARRAY);
    }

    // Lighting, with the vertex colour standing in for the materials that take it.
    const auto& r = s.render;
    if (r[D3DRS_LIGHTING]) {
        glEnable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        ApplyMaterial();
        const bool vertexColor = diffuse && r[D3DRS_COLORVERTEX];
        const bool d = vertexColor && r[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
        const bool a = vertexColor && r[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
        if (d || a) {
            glColorMaterial(GL_FRONT_AND_BACK, d && a ? GL_AMBIENT_AND_DIFFUSE
                                               : d    ? GL_DIFFUSE
                                                      : GL_AMBIENT);
            glEnable(GL_COLOR_MATERIAL);
        }
    } else {
        glDisable(GL_LIGHTING);
    }

    ApplyStages(texCount);
    for (uint32_t i = 0; i < uint32_t(units_); ++i) {
        const uint32_t set = s.stage[i][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        if (set >= texCount) continue;
        glClientActiveTexture(GL_TEXTURE0 + i);
        glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), base + offset + size_t(set) * 8);
    }
    glClientActiveTexture(GL_TEXTURE0);

    const GLenum mode = PrimitiveMode(type);
    if (indices)
        glDrawElements(mode, GLsizei(vertexCount),
                       indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indices);
    else
        glDrawArrays(mode, 0, GLsizei(vertexCount));
    (void)count;
}

std::unique_ptr<Device> Open(SDL_Window* window, bool own, uint32_t width, uint32_t height,
                             std::string* error) {
    auto device = std::make_unique<GlDevice>(width, height);
    if (!device->Open(window, own, error)) return nullptr;
    return device;
}

} // namespace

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
    return Open(window, true, width, height, error);
}

std::unique_ptr<Device> CreateGlDeviceOnWindow(SDL_Window* window, uint32_t width, uint32_t height,
                                               std::string* error) {
    if (!window) {
        if (error) *error = "no window";
        return nullptr;
    }
    return Open(window, false, width, height, error);
}

} // namespace plat
