#pragma once
// What tests read of a text window: its texture, font and colours, whether it is closed,
// and its frame, border, body and shade.
#include "Game/Toolkit/TextWindow.h"

class TextWindowProbe {
public:
    explicit TextWindowProbe(const TextWindow& w) : m_w(w) {}
    plat::Texture* GetTexture() const { return m_w.m_texture; }
    int32_t GetTextureWidth() const { return m_w.m_textureWidth; }
    int32_t GetTextureHeight() const { return m_w.m_textureHeight; }
    bool IsClosed() const { return m_w.m_closed != 0; }
    const char* GetFaceName() const { return m_w.m_faceName; }
    uint32_t GetTextColor() const { return m_w.m_textColor; }
    uint32_t GetEdgeColor() const { return m_w.m_edgeColor; }
    uint32_t GetShadowColor() const { return m_w.m_shadowColor; }
    const WindowFrame& GetFrame() const { return m_w.m_frame; }
    const WindowBorder& GetBorder() const { return m_w.m_border; }
    const WindowGradient& GetBody() const { return m_w.m_body; }
    const WindowShade& GetShade() const { return m_w.m_shade; }

private:
    const TextWindow& m_w;
};
