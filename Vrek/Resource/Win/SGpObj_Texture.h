#pragma once
// The drawable of one texture of an image resource: drawing it selects that texture on
// stage 0 (and makes the resource the device cache's current texture list).
#include "Vrek/Graphic/SGpObj.h"

#include <cstdint>

class SRsc_Image_Ex;

class SGpObj_Texture : public SGpObj {
public:
    SGpObj_Texture() = default;
    SGpObj_Texture(SRsc_Image_Ex* image, uint32_t index) : m_image(image), m_index(index) {}
    virtual ~SGpObj_Texture() = default;

    void Draw() override;
    virtual void Set(SRsc_Image_Ex* image, uint32_t index);

private:
    friend class SGpObj_TextureProbe;

    SRsc_Image_Ex* m_image = nullptr;
    uint32_t m_index = 0;
    uint32_t m_unused = 0;
};
