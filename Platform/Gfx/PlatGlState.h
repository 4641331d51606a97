#pragma once
// The OpenGL state the device has applied. Each setter compares with what is in place and
// calls GL only for a change, so re-applying the device's whole state after one render
// state changed costs the calls of that change alone. Every GL call the device makes is
// counted here, shadowed or not (GlCall), for tests and benchmarks.
#include "Platform/Gfx/PlatGlDevice.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <unordered_set>

namespace plat {

// A counted GL call: VREK_GL_CALL(counts.state, glFoo(...)).
#define VREK_GL_CALL(counter, call) ((counter)++, (call))

class GlState {
public:
    static constexpr uint32_t kUnits = 8;
    using Color = std::array<float, 4>;
    using Matrix = std::array<float, 16>;

    // Client arrays beside the vertex array, which is always on.
    enum Array : uint8_t { kNormalArray, kColorArray, kFogCoordArray, kArrayCount };

    GlCallCounts& Counts() { return m_counts; }
    // Textures whose pixels GL alone holds (Texture::DropPixels): they are read back before
    // the context goes.
    std::unordered_set<Texture*>& HeldTextures() { return m_held; }

    // Capabilities of glEnable (the texture units' GL_TEXTURE_2D excepted). The shadow
    // answers IsEnabled without asking GL.
    void Enable(GLenum cap, bool on);
    bool IsEnabled(GLenum cap) const;

    void DepthFunc(GLenum func);
    void DepthMask(bool on);
    void AlphaFunc(GLenum func, float reference);
    void BlendFunc(GLenum source, GLenum dest);
    void FrontFace(GLenum mode);
    void CullFace(GLenum mode);
    void PolygonMode(GLenum mode);
    void ShadeModel(GLenum mode);
    void ColorMask(uint32_t rgbaBits);
    void StencilMask(GLuint mask);
    void ClearColor(const Color& color);
    void ClearDepth(double depth);
    void ClearStencil(GLint stencil);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void DepthRange(double zNear, double zFar);
    // GL_FOG_MODE and GL_FOG_COORD_SRC; GL_FOG_START, GL_FOG_END and GL_FOG_DENSITY.
    void Fogi(GLenum pname, GLint value);
    void Fogf(GLenum pname, float value);
    void FogColor(const Color& color);
    void LightModelAmbient(const Color& color);
    // GL_LIGHT_MODEL_LOCAL_VIEWER and GL_LIGHT_MODEL_COLOR_CONTROL.
    void LightModeli(GLenum pname, GLint value);
    void ColorMaterial(GLenum mode);
    void Material(const Color& ambient, const Color& diffuse, const Color& specular,
                  const Color& emissive, float shininess);
    // GL_PROJECTION or GL_MODELVIEW.
    void LoadMatrix(GLenum mode, const Matrix& m);

    // Texture units: the unit selector is set only when a call for that unit is due.
    void EnableTexture(uint32_t unit, bool on);
    void BindTexture(uint32_t unit, GLuint name);
    // Makes unit the one texture uploads and parameters go to.
    void ActiveTexture(uint32_t unit);
    // A deleted texture name: GL unbinds it wherever it was bound.
    void ForgetTexture(GLuint name);
    void TexEnvi(uint32_t unit, GLenum pname, GLint value);
    void TexEnvf(uint32_t unit, GLenum pname, float value);
    void TexEnvColor(uint32_t unit, const Color& color);
    void LoadTextureMatrix(uint32_t unit, const Matrix& m);
    void ClientActiveTexture(uint32_t unit);
    void EnableTexCoordArray(uint32_t unit, bool on);

    void EnableArray(Array array, bool on);
    // Current values used while the matching array is off.
    void Normal(float x, float y, float z);
    void Color4(float r, float g, float b, float a);
    void MultiTexCoord(uint32_t unit, float s, float t, float r, float q);
    // After a draw the current values of the arrays that were on are undefined in GL.
    void AfterDraw();

private:
    template <class T> struct Slot {
        T value{};
        bool known = false;
        // True (and v recorded as applied) when v is not what GL has.
        bool Change(const T& v) {
            if (known && value == v) return false;
            value = v;
            known = true;
            return true;
        }
    };
    struct MaterialValues {
        Color ambient, diffuse, specular, emissive;
        float shininess;
        bool operator==(const MaterialValues&) const = default;
    };
    struct Unit {
        Slot<bool> enabled, coordArray;
        Slot<GLuint> texture;
        std::array<Slot<GLint>, 13> env;
        Slot<Color> envColor;
        Slot<Matrix> matrix;
        Slot<Color> coord;
    };
    void SelectMatrix(GLenum mode);
    Slot<GLint>& EnvSlot(uint32_t unit, GLenum pname);

    GlCallCounts m_counts;
    std::unordered_set<Texture*> m_held;
    std::array<Slot<bool>, 18> m_caps;
    Slot<GLenum> m_depthFunc, m_frontFace, m_cullFace, m_polygonMode, m_shadeModel, m_colorMaterial;
    Slot<bool> m_depthMask;
    Slot<std::array<float, 2>> m_alphaFunc;
    Slot<std::array<GLenum, 2>> m_blendFunc;
    Slot<uint32_t> m_colorMask;
    Slot<GLuint> m_stencilMask;
    Slot<Color> m_clearColor, m_fogColor, m_ambient, m_normal, m_color;
    Slot<double> m_clearDepth;
    Slot<GLint> m_clearStencil;
    Slot<std::array<GLint, 4>> m_scissor, m_viewport;
    Slot<std::array<double, 2>> m_depthRange;
    std::array<Slot<GLint>, 2> m_fogi, m_lightModeli;
    std::array<Slot<float>, 3> m_fogf;
    Slot<MaterialValues> m_material;
    Slot<Matrix> m_projection, m_modelView;
    Slot<GLenum> m_matrixMode;
    Slot<uint32_t> m_activeUnit, m_clientUnit;
    std::array<Slot<bool>, kArrayCount> m_arrays;
    std::array<Unit, kUnits> m_units;
};

} // namespace plat
