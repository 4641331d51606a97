#pragma once
// The framed text box of the menus: a glowing border, a gradient body and an offset
// shade that open and close with a size animation, and a text picture rasterised from
// outline fonts into a 32-bit texture of its own. Text is rendered only when the owner
// asks; every frame the window only animates and draws. Once GetOpenProgress reaches 1
// the owner also enters texture 0 of GetImage () and then GetTextQuad () at the same
// priority, so the text shows on a fully open window above its body.
#include "Game/Toolkit/GlyphStyle.h"
#include "Game/Toolkit/TextRecord.h"
#include "Game/Toolkit/WindowBorder.h"
#include "Game/Toolkit/WindowFrame.h"
#include "Game/Toolkit/WindowGradient.h"
#include "Game/Toolkit/WindowShade.h"
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"

#include <cstdint>

class SRsc_Image_Ex;

class TextWindow {
public:
    static constexpr int32_t kFaceNameSize = 32;

    // A width x height A8R8G8B8 texture, cleared, owned by an image resource of the
    // window's own; none (and no image) when a size is below 1 or there is no device.
    TextWindow(int32_t width, int32_t height);
    virtual ~TextWindow();
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    // Set-up, forwarded to the parts.
    void SetPos(float x, float y);
    void SetCornerRadius(float r);
    void SetLineWidth(float lineWidth, float glowWidth);
    void SetBorderColors(const SVec4* inner, const SVec4* outer) {
        m_border.SetColors(inner, outer);
    }
    void SetShadeColor(const SVec4* c) { m_shade.SetColor(c); }
    void SetShadeOffset(float dx, float dy) { m_shade.SetOffset(dx, dy); }
    void SetGradientColors(const SVec4* top, const SVec4* bottom) { m_body.SetColors(top, bottom); }
    void BuildGradient() { m_body.BuildWeights(); }
    void ApplyGradient() { m_body.ApplyColors(); }

    // Text set-up: colours as ARGB, shadow offset in pixels, font (face name of at most 31
    // bytes, height as the font engine takes it, weight, Shift-JIS character set).
    void SetTextColors(uint32_t text, uint32_t edge, uint32_t shadow);
    void SetTextShadowOffset(int32_t dx, int32_t dy) {
        m_textShadowX = dx;
        m_textShadowY = dy;
    }
    void SetFont(const char* faceName, int32_t height, int32_t weight, int32_t shiftJis);

    // Animation of the three parts (the window's own frame keeps its place).
    void OpenFrom(float w0, float h0, float w1, float h1, float speed);
    void AnimateTo(float x, float y, float w, float h, float speed);
    void AnimateFromTo(float x0, float y0, float w0, float h0, float x1, float y1, float w1,
                       float h1, float speed);
    // Shrinks back to the size the last animation started from, or to (w, h).
    void Close();
    void CloseTo(float w, float h);
    // 0 while closed, else the border's animation progress.
    float GetOpenProgress() const { return m_closed ? 0 : m_border.GetProgress(); }
    float GetBorderProgress() const { return m_border.GetProgress(); }
    // Fades the body from its current colours to these on the clock of its animation.
    void FadeGradientTo(const SVec4* top, const SVec4* bottom);

    void Update();
    // Shade, body and border at the priority; nothing once a closed window has shrunk.
    void Entry(int32_t priority);

    // Renders a record table into the texture, every pass from a transparent texture.
    // style as GlyphStyle::GlyphRaster takes it.
    void RenderText(const TextRecord* records, int32_t style);

    SGpObj_PrimDTQuad* GetTextQuad() { return &m_textQuad; }
    SRsc_Image_Ex* GetImage() const { return m_image; }

    // The three colours a record's scheme (flags & 0xF0) draws in with these window
    // colours: 0x10 halves them, 0x20 to 0x40 have their own text and edge colours, any
    // other scheme is the window's own.
    static void SchemeColors(uint32_t scheme, const uint32_t window[3], uint32_t out[3]);

private:
    friend class TextWindowProbe;

    bool LockTexture();
    void UnlockTexture();
    void ClearTexture();
    void BeginText();
    void DrawRecords(const TextRecord* records, int32_t style);
    void EndText();
    void ReleaseImage();
    void GiveColors(const uint32_t colors[3]);

    WindowFrame m_frame;
    SGpObj_PrimDTQuad m_textQuad;
    SRsc_Image_Ex* m_image = nullptr;
    plat::HGDIOBJ m_previousFont = nullptr;
    plat::HDC m_dc = nullptr;
    GlyphStyle* m_style = nullptr;
    char m_faceName[kFaceNameSize] = {};
    int32_t m_fontHeight = 0;
    int32_t m_weight = 0;
    uint32_t m_textColor = 0;
    uint32_t m_edgeColor = 0;
    uint32_t m_shadowColor = 0;
    int32_t m_textShadowX = 0;
    int32_t m_textShadowY = 0;
    uint8_t m_shiftJis = 0;
    uint8_t m_closed = 1;
    uint32_t* m_bits = nullptr;
    plat::Texture* m_texture = nullptr;
    int32_t m_textureWidth = 0;
    int32_t m_textureHeight = 0;
    WindowBorder m_border;
    WindowGradient m_body;
    WindowShade m_shade;
    uint8_t m_fadeActive = 0;
    SVec4 m_fadeStartTop{0, 0, 0, 0};
    SVec4 m_fadeTargetTop{0, 0, 0, 0};
    SVec4 m_fadeStartBottom{0, 0, 0, 0};
    SVec4 m_fadeTargetBottom{0, 0, 0, 0};
};

// One quad of a textured primitive: (x, y) to (x + w, y + h) at z 0 showing the texture
// from (0, 0) to (u, v), white; draw count 1.
void SetTexturedQuad(SGpObj_Prim* prim, float x, float y, float w, float h, float u, float v);
