/*
 * Stores an image and a texture index, and hands both to GpSetTexture when drawn.
 */
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

void SGpObj_Texture::Draw() {
    GpSetTexture(m_image, m_index);
}

void SGpObj_Texture::Set(SRsc_Image_Ex* image, uint32_t index) {
    m_image = image;
    m_index = index;
}
