/*
 * Combines an animated box with a text picture drawn on request. Each animation call goes to
 * shade, body and border alike, and the border's progress speaks for all three when a closing
 * window is tested for being finished. RenderText brackets its work: it locks the texture, creates
 * the glyph style and device context, draws the records, then gives these up in reverse, so
 * m_bits, m_style and m_dc are usable just in between. Text colours and font are read at that
 * point, and changing them later leaves the existing picture as it is.
 */
#include "Game/Toolkit/TextWindow.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <cstring>
#include <new>

namespace {

// Text and edge colours of the schemes 0x20, 0x30 and 0x40.
constexpr uint32_t kSchemeText[3] = {0xFF80FFFFu, 0xFFFFA0A0u, 0xFFFFFF80u};
constexpr uint32_t kSchemeEdge[3] = {0xFF204040u, 0xFF8A0030u, 0xFF404020u};

} // namespace

TextWindow::TextWindow(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    // A sized window counts as fully shown even when its texture cannot be made, so a
    // closed one draws nothing.
    m_border.SetProgress(1);
    plat::Device* device = GpGetDevice();
    plat::Texture* texture = nullptr;
    if (!device ||
        plat::Failed(
            device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                  plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &texture)) ||
        !texture) {
        // The box still animates without a texture; m_texture stays null, which makes RenderText
        // return at once.
        return;
    }
    m_image = new (std::nothrow) SRsc_Image_Ex();
    if (!m_image) {
        // No image has taken the texture over yet, so its reference must be given back here.
        texture->Release();
        return;
    }
    // Pointer and size must be set before ClearTexture, because LockTexture checks the pitch
    // against the width.
    m_texture = texture;
    m_textureWidth = width;
    m_textureHeight = height;
    ClearTexture();
    m_image->AddTexture(texture); // the image holds the texture's reference from here
}

TextWindow::~TextWindow() {
    ReleaseImage();
    EndText();
}

void TextWindow::ReleaseImage() {
    if (!m_image) return;
    m_image->HandleDispose(0);
    m_image->Dispose();
    m_image = nullptr;
    // The texture's reference belongs to the image, so the pointer is dropped here without a
    // Release of its own.
    m_texture = nullptr;
}

// The text quad is not moved along; whoever places it has to follow the window.
void TextWindow::SetPos(float x, float y) {
    m_frame.SetPosition(x, y);
    m_shade.SetPosition(x, y);
    m_body.SetPosition(x, y);
    m_border.SetPosition(x, y);
}

void TextWindow::SetCornerRadius(float r) {
    m_frame.SetCornerRadius(r);
    m_shade.SetCornerRadius(r);
    m_body.SetCornerRadius(r);
    m_border.SetCornerRadius(r);
}

void TextWindow::SetLineWidth(float lineWidth, float glowWidth) {
    m_border.SetLineWidth(lineWidth, glowWidth);
    m_shade.SetLineWidth(lineWidth, glowWidth);
}

void TextWindow::SetTextColors(uint32_t text, uint32_t edge, uint32_t shadow) {
    m_textColor = text;
    m_edgeColor = edge;
    m_shadowColor = shadow;
}

void TextWindow::SetFont(const char* faceName, int32_t height, int32_t weight, int32_t shiftJis) {
    std::memset(m_faceName, 0, sizeof m_faceName);
    // Copies at most 31 bytes into the zeroed array, so a longer name is cut but still ends in
    // NUL. A null name leaves it empty.
    if (faceName) std::strncpy(m_faceName, faceName, kFaceNameSize - 1);
    m_fontHeight = height;
    m_weight = weight;
    m_shiftJis = shiftJis ? 1 : 0;
}

void TextWindow::OpenFrom(float w0, float h0, float w1, float h1, float speed) {
    m_shade.ResizeFrom(w0, h0, w1, h1, speed);
    m_body.ResizeFrom(w0, h0, w1, h1, speed);
    m_border.ResizeFrom(w0, h0, w1, h1, speed);
    m_closed = 0;
}

void TextWindow::AnimateTo(float x, float y, float w, float h, float speed) {
    m_shade.AnimateTo(x, y, w, h, speed);
    m_body.AnimateTo(x, y, w, h, speed);
    m_border.AnimateTo(x, y, w, h, speed);
    m_closed = 0;
}

void TextWindow::AnimateFromTo(float x0, float y0, float w0, float h0, float x1, float y1, float w1,
                               float h1, float speed) {
    m_shade.AnimateFromTo(x0, y0, w0, h0, x1, y1, w1, h1, speed);
    m_body.AnimateFromTo(x0, y0, w0, h0, x1, y1, w1, h1, speed);
    m_border.AnimateFromTo(x0, y0, w0, h0, x1, y1, w1, h1, speed);
    m_closed = 0;
}

void TextWindow::Close() {
    CloseTo(m_border.GetStartW(), m_border.GetStartH());
}

void TextWindow::CloseTo(float w, float h) {
    AnimateTo(m_border.GetX(), m_border.GetY(), w, h, m_border.GetSpeed());
    // Must come after AnimateTo, which clears the flag; set earlier, it would be lost and the
    // shrunken window would keep being drawn.
    m_closed = 1;
}

// Stores the end points and leaves the mixing to Update. The fade has no clock of its own: if the
// body's progress is already 1, the next Update goes straight to the target colours.
void TextWindow::FadeGradientTo(const SVec4* top, const SVec4* bottom) {
    m_fadeStartTop = m_body.GetTopColor();
    m_fadeStartBottom = m_body.GetBottomColor();
    m_fadeTargetTop = *top;
    m_fadeTargetBottom = *bottom;
    m_fadeActive = 1;
}

void TextWindow::Update() {
    m_shade.Update();
    if (m_fadeActive) {
        // The fade reads the body's progress before the body animates this frame.
        const float p = m_body.GetProgress();
        if (p < 1) {
            auto mix = [p](const SVec4& a, const SVec4& b) {
                return SVec4(a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p, a.z + (b.z - a.z) * p,
                             a.w + (b.w - a.w) * p);
            };
            // At progress 0.25 a channel going from 0.2 to 1.0 stands at 0.2 + 0.8 x 0.25 = 0.4.
            const SVec4 top = mix(m_fadeStartTop, m_fadeTargetTop);
            const SVec4 bottom = mix(m_fadeStartBottom, m_fadeTargetBottom);
            m_body.SetColors(&top, &bottom);
        } else {
            // Sets the exact target once the animation is over, then ends the fade so that later
            // colour changes are not overwritten.
            m_body.SetColors(&m_fadeTargetTop, &m_fadeTargetBottom);
            m_fadeActive = 0;
        }
        m_body.ApplyColors();
    }
    m_body.Build();
    m_border.Build();
}

void TextWindow::Entry(int32_t priority) {
    // A closing window is still drawn while it shrinks, until the border's progress reaches 1.
    if (m_closed && m_border.GetProgress() >= 1) return;
    m_shade.Entry(priority);
    m_body.Entry(priority);
    m_border.Entry(priority);
}

void TextWindow::SchemeColors(uint32_t scheme, const uint32_t window[3], uint32_t out[3]) {
    out[0] = window[0];
    out[1] = window[1];
    out[2] = window[2];
    // One shift halves all four channels, and the mask removes the bit that each channel passes to
    // the one below. 0xFF804020 becomes 0x7F402010, so alpha is halved as well.
    if (scheme == TextRecord::kSchemeHalf) {
        for (int32_t i = 0; i < 3; ++i)
            out[i] = (window[i] >> 1) & 0x7F7F7F7Fu;
    } else if (scheme >= TextRecord::kSchemeCyan && scheme <= TextRecord::kSchemeYellow) {
        // Maps 0x20, 0x30 and 0x40 to table entries 0, 1 and 2. The shadow colour stays the
        // window's.
        const uint32_t k = (scheme >> 4) - 2;
        out[0] = kSchemeText[k];
        out[1] = kSchemeEdge[k];
    }
}

void TextWindow::RenderText(const TextRecord* records, int32_t style) {
    if (!m_texture || !LockTexture()) return;
    BeginText();
    DrawRecords(records, style);
    // The style still targets the locked pixels, so it goes before the unlock. If BeginText could
    // not create it, drawing and this call do nothing and the texture is still unlocked.
    EndText();
    UnlockTexture();
}

bool TextWindow::LockTexture() {
    plat::D3DLOCKED_RECT locked{};
    if (plat::Failed(m_texture->LockRect(0, &locked, nullptr, 0))) return false;
    // The rasteriser writes rows width x 4 bytes apart.
    if (locked.Pitch != m_textureWidth * 4) {
        // The lock has succeeded by now, so it must be undone before returning false; callers
        // unlock only after true. A width of 100 needs a pitch of 400, and 512 would be refused.
        m_texture->UnlockRect(0);
        return false;
    }
    m_bits = static_cast<uint32_t*>(locked.pBits);
    return true;
}

void TextWindow::UnlockTexture() {
    m_texture->UnlockRect(0);
    m_bits = nullptr;
}

void TextWindow::ClearTexture() {
    if (!LockTexture()) return;
    std::memset(m_bits, 0, static_cast<size_t>(m_textureWidth) * m_textureHeight * 4);
    UnlockTexture();
}

void TextWindow::BeginText() {
    m_style = new (std::nothrow) GlyphStyle();
    if (!m_style) return;
    m_style->SetTextColor(m_textColor);
    m_style->SetEdgeColor(m_edgeColor);
    m_style->SetShadowColor(m_shadowColor);
    m_style->SetShadowOffset(m_textShadowX, m_textShadowY);
    m_style->SetTarget(m_textureWidth, m_textureHeight, m_bits);
    m_style->Clear(0);
    // The screen's context serves: a context here only carries the selected font.
    m_dc = plat::GetDC(nullptr);
    // The font selected before is kept, as EndText has to put it back before releasing the
    // context.
    m_previousFont = m_style->SelectFont(m_dc, m_fontHeight, m_faceName, m_shiftJis, m_weight);
}

void TextWindow::GiveColors(const uint32_t colors[3]) {
    m_style->SetTextColor(colors[0]);
    m_style->SetEdgeColor(colors[1]);
    m_style->SetShadowColor(colors[2]);
}

void TextWindow::DrawRecords(const TextRecord* records, int32_t style) {
    if (!m_style || !records) return;
    const uint32_t window[3] = {m_textColor, m_edgeColor, m_shadowColor};
    uint32_t active = 0;
    // The table has no count: it ends at the first record without kMore, so it must hold at least
    // one record.
    for (const TextRecord* r = records;; ++r) {
        const uint32_t s = r->flags & TextRecord::kSchemeMask;
        // Colours are switched only on a change of scheme. For records of schemes 0x20, 0x20 and 0
        // the first sets cyan, the second leaves it and this branch restores the window's colours
        // for the third.
        if ((s < TextRecord::kSchemeHalf || s > TextRecord::kSchemeYellow) && active != 0) {
            GiveColors(window);
            active = 0;
        }
        if (s != active) {
            uint32_t colors[3];
            SchemeColors(s, window, colors);
            GiveColors(colors);
            active = s;
        }
        const uint32_t width = static_cast<uint32_t>(m_style->MeasureString(m_dc, r->text));
        switch (r->flags & TextRecord::kAlignMask) {
        case TextRecord::kAlignLeft:
            m_style->GlyphRaster(m_dc, r->text, r->x, r->y, style);
            break;
        case TextRecord::kAlignRight:
            // With x 200 and a measured width of 60 the text starts at 140, so that it ends at x.
            m_style->GlyphRaster(m_dc, r->text, r->x - static_cast<int32_t>(width), r->y, style);
            break;
        case TextRecord::kAlignCentre:
            // Half an odd width is rounded down: 61 moves the start left by 30.
            m_style->GlyphRaster(m_dc, r->text, r->x - static_cast<int32_t>(width >> 1), r->y,
                                 style);
            break;
        default:
            break;
        }
        if (!(r->flags & TextRecord::kMore)) break;
    }
    if (active != 0) GiveColors(window);
}

void TextWindow::EndText() {
    // Makes a second call harmless, as when the destructor runs after a finished RenderText.
    if (!m_style) return;
    m_style->RestoreFont(m_dc, m_previousFont);
    plat::ReleaseDC(nullptr, m_dc);
    delete m_style;
    m_style = nullptr;
    m_dc = nullptr;
    m_previousFont = nullptr;
}

void SetTexturedQuad(SGpObj_Prim* prim, float x, float y, float w, float h, float u, float v) {
    // u and v can limit the quad to the used part of the texture: 300 of 512 pixels across gives u
    // = 300 / 512, about 0.586.
    const float corners[4][4] = {
        {x, y, 0, 0}, {x + w, y, u, 0}, {x, y + h, 0, v}, {x + w, y + h, u, v}};
    // Writing starts at the first quad, so a repeated call replaces it instead of adding another.
    prim->SetCursor(0, 0);
    for (const auto& c : corners) {
        prim->SetPosition(c[0], c[1], 0);
        prim->SetTexCoord(c[2], c[3]);
        prim->SetColor(1, 1, 1, 1);
        prim->NextVertex();
    }
    prim->SetDrawCount(1);
}
