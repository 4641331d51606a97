#pragma once
// What tests read of an image resource: its loader's phase and the directory of its list.
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

class SRsc_Image_ExProbe {
public:
    explicit SRsc_Image_ExProbe(const SRsc_Image_Ex& image) : m_image(image) {}
    int32_t GetPhase() const { return m_image.m_phase; }
    const std::string& GetDirectory() const { return m_image.m_directory; }

private:
    const SRsc_Image_Ex& m_image;
};
