#pragma once
// What tests read of a texture packet: the image and the index of the texture it sets.
#include "Vrek/Resource/Win/SGpObj_Texture.h"

class SGpObj_TextureProbe {
public:
    explicit SGpObj_TextureProbe(const SGpObj_Texture& texture) : m_texture(texture) {}
    SRsc_Image_Ex* GetImage() const { return m_texture.m_image; }
    uint32_t GetIndex() const { return m_texture.m_index; }

private:
    const SGpObj_Texture& m_texture;
};
