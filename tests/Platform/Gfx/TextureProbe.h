#pragma once
// What tests read of a texture: whether its pixels were dropped for the back end to hold.
#include "Platform/Gfx/PlatDevice.h"

namespace plat {

class TextureProbe {
public:
    explicit TextureProbe(const Texture& texture) : m_texture(texture) {}
    bool PixelsDropped() const { return m_texture.m_dropped; }

private:
    const Texture& m_texture;
};

} // namespace plat
