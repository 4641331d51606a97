#include "Platform/Gfx/PlatGlState.h"

#include <cstring>

namespace plat {

namespace {

// The slot of a capability in the shadow; -1 for one the device never switches.
int CapIndex(GLenum cap) {
    switch (cap) {
    case GL_DEPTH_TEST:
        return 0;
    case GL_ALPHA_TEST:
        return 1;
    case GL_BLEND:
        return 2;
    case GL_CULL_FACE:
        return 3;
    case GL_DITHER:
        return 4;
    case GL_FOG:
        return 5;
    case GL_NORMALIZE:
        return 6;
    case GL_LIGHTING:
        return 7;
    case GL_COLOR_MATERIAL:
        return 8;
    case GL_SCISSOR_TEST:
        return 9;
    default:
        return cap >= GL_LIGHT0 && cap < GL_LIGHT0 + 8 ? int(10 + cap - GL_LIGHT0) : -1;
    }
}

GLint FloatBits(float f) {
    GLint bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

void GlState::Enable(GLenum cap, bool on) {
    const int i = CapIndex(cap);
    if (i >= 0 && !caps_[size_t(i)].Change(on)) return;
    if (on)
        VREK_GL_CALL(counts_.state, glEnable(cap));
    else
        VREK_GL_CALL(counts_.state, glDisable(cap));
    // Enabled, colour material at once takes the current colour into the material.
    if (cap == GL_COLOR_MATERIAL && on) material_.known = false;
}

bool GlState::IsEnabled(GLenum cap) const {
    const int i = CapIndex(cap);
    return i >= 0 && caps_[size_t(i)].known && caps_[size_t(i)].value;
}

void GlState::DepthFunc(GLenum func) {
    if (depthFunc_.Change(func)) VREK_GL_CALL(counts_.state, glDepthFunc(func));
}

void GlState::DepthMask(bool on) {
    if (depthMask_.Change(on)) VREK_GL_CALL(counts_.state, glDepthMask(on ? GL_TRUE : GL_FALSE));
}

void GlState::AlphaFunc(GLenum func, float reference) {
    if (alphaFunc_.Change({float(func), reference}))
        VREK_GL_CALL(counts_.state, glAlphaFunc(func, reference));
}

void GlState::BlendFunc(GLenum source, GLenum dest) {
    if (blendFunc_.Change({source, dest})) VREK_GL_CALL(counts_.state, glBlendFunc(source, dest));
}

void GlState::FrontFace(GLenum mode) {
    if (frontFace_.Change(mode)) VREK_GL_CALL(counts_.state, glFrontFace(mode));
}

void GlState::CullFace(GLenum mode) {
    if (cullFace_.Change(mode)) VREK_GL_CALL(counts_.state, glCullFace(mode));
}

void GlState::PolygonMode(GLenum mode) {
    if (polygonMode_.Change(mode))
        VREK_GL_CALL(counts_.state, glPolygonMode(GL_FRONT_AND_BACK, mode));
}

void GlState::ShadeModel(GLenum mode) {
    if (shadeModel_.Change(mode)) VREK_GL_CALL(counts_.state, glShadeModel(mode));
}

void GlState::ColorMask(uint32_t bits) {
    if (colorMask_.Change(bits & 0xF))
        VREK_GL_CALL(counts_.state,
                     glColorMask(bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, (bits >> 3) & 1));
}

void GlState::StencilMask(GLuint mask) {
    if (stencilMask_.Change(mask)) VREK_GL_CALL(counts_.state, glStencilMask(mask));
}

void GlState::ClearColor(const Color& c) {
    if (clearColor_.Change(c)) VREK_GL_CALL(counts_.state, glClearColor(c[0], c[1], c[2], c[3]));
}

void GlState::ClearDepth(double depth) {
    if (clearDepth_.Change(depth)) VREK_GL_CALL(counts_.state, glClearDepth(depth));
}

void GlState::ClearStencil(GLint stencil) {
    if (clearStencil_.Change(stencil)) VREK_GL_CALL(counts_.state, glClearStencil(stencil));
}

void GlState::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (scissor_.Change({x, y, width, height}))
        VREK_GL_CALL(counts_.state, glScissor(x, y, width, height));
}

void GlState::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (viewport_.Change({x, y, width, height}))
        VREK_GL_CALL(counts_.state, glViewport(x, y, width, height));
}

void GlState::DepthRange(double zNear, double zFar) {
    if (depthRange_.Change({zNear, zFar})) VREK_GL_CALL(counts_.state, glDepthRange(zNear, zFar));
}

void GlState::Fogi(GLenum pname, GLint value) {
    if (fogi_[pname == GL_FOG_MODE ? 0 : 1].Change(value))
        VREK_GL_CALL(counts_.state, glFogi(pname, value));
}

void GlState::Fogf(GLenum pname, float value) {
    const size_t i = pname == GL_FOG_START ? 0 : pname == GL_FOG_END ? 1 : 2;
    if (fogf_[i].Change(value)) VREK_GL_CALL(counts_.state, glFogf(pname, value));
}

void GlState::FogColor(const Color& color) {
    if (fogColor_.Change(color)) VREK_GL_CALL(counts_.state, glFogfv(GL_FOG_COLOR, color.data()));
}

void GlState::LightModelAmbient(const Color& color) {
    if (ambient_.Change(color))
        VREK_GL_CALL(counts_.state, glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color.data()));
}

void GlState::LightModeli(GLenum pname, GLint value) {
    if (lightModeli_[pname == GL_LIGHT_MODEL_LOCAL_VIEWER ? 0 : 1].Change(value))
        VREK_GL_CALL(counts_.state, glLightModeli(pname, value));
}

void GlState::ColorMaterial(GLenum mode) {
    if (colorMaterial_.Change(mode))
        VREK_GL_CALL(counts_.state, glColorMaterial(GL_FRONT_AND_BACK, mode));
}

void GlState::Material(const Color& ambient, const Color& diffuse, const Color& specular,
                       const Color& emissive, float shininess) {
    if (!material_.Change({ambient, diffuse, specular, emissive, shininess})) return;
    VREK_GL_CALL(counts_.state, glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data()));
    VREK_GL_CALL(counts_.state, glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data()));
    VREK_GL_CALL(counts_.state, glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data()));
    VREK_GL_CALL(counts_.state, glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive.data()));
    VREK_GL_CALL(counts_.state, glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess));
}

void GlState::SelectMatrix(GLenum mode) {
    if (matrixMode_.Change(mode)) VREK_GL_CALL(counts_.state, glMatrixMode(mode));
}

void GlState::LoadMatrix(GLenum mode, const Matrix& m) {
    if (!(mode == GL_PROJECTION ? projection_ : modelView_).Change(m)) return;
    SelectMatrix(mode);
    VREK_GL_CALL(counts_.state, glLoadMatrixf(m.data()));
}

void GlState::ActiveTexture(uint32_t unit) {
    if (activeUnit_.Change(unit)) VREK_GL_CALL(counts_.state, glActiveTexture(GL_TEXTURE0 + unit));
}

void GlState::ClientActiveTexture(uint32_t unit) {
    if (clientUnit_.Change(unit))
        VREK_GL_CALL(counts_.state, glClientActiveTexture(GL_TEXTURE0 + unit));
}

void GlState::EnableTexture(uint32_t unit, bool on) {
    if (!units_[unit].enabled.Change(on)) return;
    ActiveTexture(unit);
    if (on)
        VREK_GL_CALL(counts_.state, glEnable(GL_TEXTURE_2D));
    else
        VREK_GL_CALL(counts_.state, glDisable(GL_TEXTURE_2D));
}

void GlState::BindTexture(uint32_t unit, GLuint name) {
    if (!units_[unit].texture.Change(name)) return;
    ActiveTexture(unit);
    VREK_GL_CALL(counts_.state, glBindTexture(GL_TEXTURE_2D, name));
}

void GlState::ForgetTexture(GLuint name) {
    for (Unit& u : units_)
        if (u.texture.known && u.texture.value == name) u.texture.value = 0;
}

GlState::Slot<GLint>& GlState::EnvSlot(uint32_t unit, GLenum pname) {
    static const GLenum names[] = {
        GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB,   GL_COMBINE_ALPHA, GL_SOURCE0_RGB,  GL_SOURCE1_RGB,
        GL_SOURCE0_ALPHA,    GL_SOURCE1_ALPHA, GL_OPERAND0_RGB,  GL_OPERAND1_RGB, GL_OPERAND0_ALPHA,
        GL_OPERAND1_ALPHA,   GL_RGB_SCALE,     GL_ALPHA_SCALE};
    static_assert(std::size(names) == std::tuple_size_v<decltype(Unit::env)>);
    size_t i = 0;
    while (i + 1 < std::size(names) && names[i] != pname)
        ++i;
    return units_[unit].env[i];
}

void GlState::TexEnvi(uint32_t unit, GLenum pname, GLint value) {
    if (!EnvSlot(unit, pname).Change(value)) return;
    ActiveTexture(unit);
    VREK_GL_CALL(counts_.state, glTexEnvi(GL_TEXTURE_ENV, pname, value));
}

void GlState::TexEnvf(uint32_t unit, GLenum pname, float value) {
    if (!EnvSlot(unit, pname).Change(FloatBits(value))) return;
    ActiveTexture(unit);
    VREK_GL_CALL(counts_.state, glTexEnvf(GL_TEXTURE_ENV, pname, value));
}

void GlState::TexEnvColor(uint32_t unit, const Color& color) {
    if (!units_[unit].envColor.Change(color)) return;
    ActiveTexture(unit);
    VREK_GL_CALL(counts_.state, glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color.data()));
}

void GlState::LoadTextureMatrix(uint32_t unit, const Matrix& m) {
    if (!units_[unit].matrix.Change(m)) return;
    ActiveTexture(unit);
    SelectMatrix(GL_TEXTURE);
    VREK_GL_CALL(counts_.state, glLoadMatrixf(m.data()));
}

void GlState::EnableTexCoordArray(uint32_t unit, bool on) {
    if (!units_[unit].coordArray.Change(on)) return;
    ClientActiveTexture(unit);
    if (on)
        VREK_GL_CALL(counts_.state, glEnableClientState(GL_TEXTURE_COORD_ARRAY));
    else
        VREK_GL_CALL(counts_.state, glDisableClientState(GL_TEXTURE_COORD_ARRAY));
}

void GlState::EnableArray(Array array, bool on) {
    if (!arrays_[array].Change(on)) return;
    static const GLenum names[] = {GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_FOG_COORD_ARRAY};
    if (on)
        VREK_GL_CALL(counts_.state, glEnableClientState(names[array]));
    else
        VREK_GL_CALL(counts_.state, glDisableClientState(names[array]));
}

void GlState::Normal(float x, float y, float z) {
    if (normal_.Change({x, y, z, 0.0f})) VREK_GL_CALL(counts_.state, glNormal3f(x, y, z));
}

void GlState::Color4(float r, float g, float b, float a) {
    if (color_.Change({r, g, b, a})) VREK_GL_CALL(counts_.state, glColor4f(r, g, b, a));
}

void GlState::MultiTexCoord(uint32_t unit, float s, float t, float r, float q) {
    if (units_[unit].coord.Change({s, t, r, q}))
        VREK_GL_CALL(counts_.state, glMultiTexCoord4f(GL_TEXTURE0 + unit, s, t, r, q));
}

void GlState::AfterDraw() {
    if (arrays_[kNormalArray].value) normal_.known = false;
    if (arrays_[kColorArray].value) {
        color_.known = false;
        // The material follows the vertex colours while colour material is on.
        if (IsEnabled(GL_COLOR_MATERIAL)) material_.known = false;
    }
    for (Unit& u : units_)
        if (u.coordArray.value) u.coord.known = false;
}

} // namespace plat
