/*
 * Shadows OpenGL state so that a setting already in force costs no GL call. A setter offers the
 * new value to its slot and goes on to GL, counting the call, only when the slot reports a change;
 * settings that belong to a texture unit or matrix mode first select it, through the same shadow.
 * Where GL alters state by itself, as on a draw with arrays, a texture's deletion or colour
 * material, the slot is corrected or marked unknown so that the next setting is sent. State set
 * around this class would leave the slots stale.
 */
#include "Platform/Gfx/PlatGlState.h"

#include <cstring>

namespace plat {

namespace {

// The slot of a capability in the shadow; -1 for one the device never switches.
int CapIndex(GLenum cap) {
    // Slots 0 to 9 are the named capabilities and 10 to 17 the eight lights, so GL_LIGHT0 + 3 gets
    // slot 13. The slot array must have room for all 18.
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

// Copies the bit pattern instead of converting, so a float can be held in an integer slot without
// losing its fraction.
GLint FloatBits(float f) {
    GLint bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

void GlState::Enable(GLenum cap, bool on) {
    const int i = CapIndex(cap);
    // A capability without a slot passes this test and is sent to GL each time.
    if (i >= 0 && !m_caps[size_t(i)].Change(on)) return;
    if (on)
        VREK_GL_CALL(m_counts.state, glEnable(cap));
    else
        VREK_GL_CALL(m_counts.state, glDisable(cap));
    // Enabled, colour material at once takes the current colour into the material.
    if (cap == GL_COLOR_MATERIAL && on) m_material.known = false;
}

// False means not known to be on: it also covers a capability that has no slot or has not been set
// yet.
bool GlState::IsEnabled(GLenum cap) const {
    const int i = CapIndex(cap);
    return i >= 0 && m_caps[size_t(i)].known && m_caps[size_t(i)].value;
}

void GlState::DepthFunc(GLenum func) {
    if (m_depthFunc.Change(func)) VREK_GL_CALL(m_counts.state, glDepthFunc(func));
}

// The mask also governs depth clears, so it must be on before one is to have effect.
void GlState::DepthMask(bool on) {
    if (m_depthMask.Change(on)) VREK_GL_CALL(m_counts.state, glDepthMask(on ? GL_TRUE : GL_FALSE));
}

void GlState::AlphaFunc(GLenum func, float reference) {
    // The function shares a float slot with the reference. GL's comparison constants are small
    // integers that a float holds exactly, so comparing them this way is sound.
    if (m_alphaFunc.Change({float(func), reference}))
        VREK_GL_CALL(m_counts.state, glAlphaFunc(func, reference));
}

void GlState::BlendFunc(GLenum source, GLenum dest) {
    if (m_blendFunc.Change({source, dest})) VREK_GL_CALL(m_counts.state, glBlendFunc(source, dest));
}

void GlState::FrontFace(GLenum mode) {
    if (m_frontFace.Change(mode)) VREK_GL_CALL(m_counts.state, glFrontFace(mode));
}

void GlState::CullFace(GLenum mode) {
    if (m_cullFace.Change(mode)) VREK_GL_CALL(m_counts.state, glCullFace(mode));
}

void GlState::PolygonMode(GLenum mode) {
    if (m_polygonMode.Change(mode))
        VREK_GL_CALL(m_counts.state, glPolygonMode(GL_FRONT_AND_BACK, mode));
}

void GlState::ShadeModel(GLenum mode) {
    if (m_shadeModel.Change(mode)) VREK_GL_CALL(m_counts.state, glShadeModel(mode));
}

// Bits 0 to 3 are red, green, blue and alpha: 0x7 writes colour and leaves alpha alone. Higher
// bits are cut off before the comparison, so 0x17 counts as the same mask as 0x7.
void GlState::ColorMask(uint32_t bits) {
    if (m_colorMask.Change(bits & 0xF))
        VREK_GL_CALL(m_counts.state,
                     glColorMask(bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, (bits >> 3) & 1));
}

void GlState::StencilMask(GLuint mask) {
    if (m_stencilMask.Change(mask)) VREK_GL_CALL(m_counts.state, glStencilMask(mask));
}

// Sets the value for later clears and clears nothing itself.
void GlState::ClearColor(const Color& c) {
    if (m_clearColor.Change(c)) VREK_GL_CALL(m_counts.state, glClearColor(c[0], c[1], c[2], c[3]));
}

void GlState::ClearDepth(double depth) {
    if (m_clearDepth.Change(depth)) VREK_GL_CALL(m_counts.state, glClearDepth(depth));
}

void GlState::ClearStencil(GLint stencil) {
    if (m_clearStencil.Change(stencil)) VREK_GL_CALL(m_counts.state, glClearStencil(stencil));
}

void GlState::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (m_scissor.Change({x, y, width, height}))
        VREK_GL_CALL(m_counts.state, glScissor(x, y, width, height));
}

void GlState::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (m_viewport.Change({x, y, width, height}))
        VREK_GL_CALL(m_counts.state, glViewport(x, y, width, height));
}

void GlState::DepthRange(double zNear, double zFar) {
    if (m_depthRange.Change({zNear, zFar})) VREK_GL_CALL(m_counts.state, glDepthRange(zNear, zFar));
}

// Every name but GL_FOG_MODE shares the second slot, so only one other name may be used here; two
// would hide each other's changes.
void GlState::Fogi(GLenum pname, GLint value) {
    if (m_fogi[pname == GL_FOG_MODE ? 0 : 1].Change(value))
        VREK_GL_CALL(m_counts.state, glFogi(pname, value));
}

void GlState::Fogf(GLenum pname, float value) {
    // Start and end have slots of their own and any remaining name falls to the third, which
    // therefore serves a single name.
    const size_t i = pname == GL_FOG_START ? 0 : pname == GL_FOG_END ? 1 : 2;
    if (m_fogf[i].Change(value)) VREK_GL_CALL(m_counts.state, glFogf(pname, value));
}

void GlState::FogColor(const Color& color) {
    if (m_fogColor.Change(color)) VREK_GL_CALL(m_counts.state, glFogfv(GL_FOG_COLOR, color.data()));
}

void GlState::LightModelAmbient(const Color& color) {
    if (m_ambient.Change(color))
        VREK_GL_CALL(m_counts.state, glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color.data()));
}

// The local viewer has its own slot; as in Fogi, the other slot has room for one further name.
void GlState::LightModeli(GLenum pname, GLint value) {
    if (m_lightModeli[pname == GL_LIGHT_MODEL_LOCAL_VIEWER ? 0 : 1].Change(value))
        VREK_GL_CALL(m_counts.state, glLightModeli(pname, value));
}

void GlState::ColorMaterial(GLenum mode) {
    if (m_colorMaterial.Change(mode))
        VREK_GL_CALL(m_counts.state, glColorMaterial(GL_FRONT_AND_BACK, mode));
}

void GlState::Material(const Color& ambient, const Color& diffuse, const Color& specular,
                       const Color& emissive, float shininess) {
    // All five values form one slot, so a change to any of them sends the whole material again.
    // Enable and AfterDraw mark it unknown when the current colour may have overwritten part of
    // it.
    if (!m_material.Change({ambient, diffuse, specular, emissive, shininess})) return;
    VREK_GL_CALL(m_counts.state, glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data()));
    VREK_GL_CALL(m_counts.state, glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data()));
    VREK_GL_CALL(m_counts.state, glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data()));
    VREK_GL_CALL(m_counts.state, glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive.data()));
    VREK_GL_CALL(m_counts.state, glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess));
}

void GlState::SelectMatrix(GLenum mode) {
    if (m_matrixMode.Change(mode)) VREK_GL_CALL(m_counts.state, glMatrixMode(mode));
}

void GlState::LoadMatrix(GLenum mode, const Matrix& m) {
    // Any mode other than GL_PROJECTION is taken as the model-view matrix; texture matrices belong
    // in LoadTextureMatrix, which keeps one a unit. The test comes before the mode is selected, so
    // an unchanged matrix does not even cost a mode switch.
    if (!(mode == GL_PROJECTION ? m_projection : m_modelView).Change(m)) return;
    SelectMatrix(mode);
    VREK_GL_CALL(m_counts.state, glLoadMatrixf(m.data()));
}

void GlState::ActiveTexture(uint32_t unit) {
    if (m_activeUnit.Change(unit))
        VREK_GL_CALL(m_counts.state, glActiveTexture(GL_TEXTURE0 + unit));
}

// GL keeps this selector apart from the one in ActiveTexture: it directs the texture coordinate
// arrays, the other one the texture state and matrices.
void GlState::ClientActiveTexture(uint32_t unit) {
    if (m_clientUnit.Change(unit))
        VREK_GL_CALL(m_counts.state, glClientActiveTexture(GL_TEXTURE0 + unit));
}

// The unit indexes m_units unchecked, here and in the other per-unit methods, so it must be within
// that array.
void GlState::EnableTexture(uint32_t unit, bool on) {
    if (!m_units[unit].enabled.Change(on)) return;
    ActiveTexture(unit);
    if (on)
        VREK_GL_CALL(m_counts.state, glEnable(GL_TEXTURE_2D));
    else
        VREK_GL_CALL(m_counts.state, glDisable(GL_TEXTURE_2D));
}

void GlState::BindTexture(uint32_t unit, GLuint name) {
    if (!m_units[unit].texture.Change(name)) return;
    ActiveTexture(unit);
    VREK_GL_CALL(m_counts.state, glBindTexture(GL_TEXTURE_2D, name));
}

// Deleting a bound texture makes GL bind 0 in its place, and the slots follow. Otherwise a new
// texture given the same name would seem bound already and its bind would be skipped.
void GlState::ForgetTexture(GLuint name) {
    for (Unit& u : m_units)
        if (u.texture.known && u.texture.value == name) u.texture.value = 0;
}

GlState::Slot<GLint>& GlState::EnvSlot(uint32_t unit, GLenum pname) {
    static const GLenum names[] = {
        GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB,   GL_COMBINE_ALPHA, GL_SOURCE0_RGB,  GL_SOURCE1_RGB,
        GL_SOURCE0_ALPHA,    GL_SOURCE1_ALPHA, GL_OPERAND0_RGB,  GL_OPERAND1_RGB, GL_OPERAND0_ALPHA,
        GL_OPERAND1_ALPHA,   GL_RGB_SCALE,     GL_ALPHA_SCALE};
    static_assert(std::size(names) == std::tuple_size_v<decltype(Unit::env)>);
    // The search stops at the last entry without comparing it, so a name missing from the table
    // shares the slot of GL_ALPHA_SCALE. A newly used name must be added to the table and the env
    // array together.
    size_t i = 0;
    while (i + 1 < std::size(names) && names[i] != pname)
        ++i;
    return m_units[unit].env[i];
}

void GlState::TexEnvi(uint32_t unit, GLenum pname, GLint value) {
    if (!EnvSlot(unit, pname).Change(value)) return;
    ActiveTexture(unit);
    VREK_GL_CALL(m_counts.state, glTexEnvi(GL_TEXTURE_ENV, pname, value));
}

void GlState::TexEnvf(uint32_t unit, GLenum pname, float value) {
    // Floats are compared by their bits: 1.0f is stored as 1065353216, so it differs from an
    // integer 1 set through TexEnvi under the same name and is sent again.
    if (!EnvSlot(unit, pname).Change(FloatBits(value))) return;
    ActiveTexture(unit);
    VREK_GL_CALL(m_counts.state, glTexEnvf(GL_TEXTURE_ENV, pname, value));
}

void GlState::TexEnvColor(uint32_t unit, const Color& color) {
    if (!m_units[unit].envColor.Change(color)) return;
    ActiveTexture(unit);
    VREK_GL_CALL(m_counts.state, glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color.data()));
}

void GlState::LoadTextureMatrix(uint32_t unit, const Matrix& m) {
    if (!m_units[unit].matrix.Change(m)) return;
    // GL has a texture matrix for each unit, so both the unit and the matrix mode must be right
    // before the load.
    ActiveTexture(unit);
    SelectMatrix(GL_TEXTURE);
    VREK_GL_CALL(m_counts.state, glLoadMatrixf(m.data()));
}

void GlState::EnableTexCoordArray(uint32_t unit, bool on) {
    if (!m_units[unit].coordArray.Change(on)) return;
    // Array switches follow the client unit; selecting with ActiveTexture would switch the array
    // of another unit.
    ClientActiveTexture(unit);
    if (on)
        VREK_GL_CALL(m_counts.state, glEnableClientState(GL_TEXTURE_COORD_ARRAY));
    else
        VREK_GL_CALL(m_counts.state, glDisableClientState(GL_TEXTURE_COORD_ARRAY));
}

void GlState::EnableArray(Array array, bool on) {
    if (!m_arrays[array].Change(on)) return;
    // Indexed by the Array value, so the order here must match that enumeration.
    static const GLenum names[] = {GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_FOG_COORD_ARRAY};
    if (on)
        VREK_GL_CALL(m_counts.state, glEnableClientState(names[array]));
    else
        VREK_GL_CALL(m_counts.state, glDisableClientState(names[array]));
}

void GlState::Normal(float x, float y, float z) {
    if (m_normal.Change({x, y, z, 0.0f})) VREK_GL_CALL(m_counts.state, glNormal3f(x, y, z));
}

void GlState::Color4(float r, float g, float b, float a) {
    if (m_color.Change({r, g, b, a})) VREK_GL_CALL(m_counts.state, glColor4f(r, g, b, a));
}

// The call itself names the unit, so the active unit need not change.
void GlState::MultiTexCoord(uint32_t unit, float s, float t, float r, float q) {
    if (m_units[unit].coord.Change({s, t, r, q}))
        VREK_GL_CALL(m_counts.state, glMultiTexCoord4f(GL_TEXTURE0 + unit, s, t, r, q));
}

// Must follow every draw that uses arrays. GL leaves the current normal, colour or texture
// coordinate undefined when its array was enabled, so without this a later Normal, Color4 or
// MultiTexCoord with the old value would be wrongly skipped.
void GlState::AfterDraw() {
    if (m_arrays[kNormalArray].value) m_normal.known = false;
    if (m_arrays[kColorArray].value) {
        m_color.known = false;
        // The material follows the vertex colours while colour material is on.
        if (IsEnabled(GL_COLOR_MATERIAL)) m_material.known = false;
    }
    for (Unit& u : m_units)
        if (u.coordArray.value) u.coord.known = false;
}

} // namespace plat
