#pragma once
// The image resource interface: the texture packets of a texture list.
#include "Vrek/Resource/SRsc.h"

#include <cstdint>
#include <vector>

class SGpObj_Texture;

class SRsc_Image : public SRsc {
public:
    // Packet i of the texture list; null when i is out of range.
    virtual SGpObj_Texture* GetTexture(int32_t i) const { return At(m_textures, i); }
    virtual int32_t GetTextureCount() const { return static_cast<int32_t>(m_textures.size()); }
    // Entry i of the second list (the platform class leaves it empty).
    virtual SGpObj_Texture* GetExtra(int32_t i) const { return At(m_extras, i); }
    virtual int32_t GetExtraCount() const { return static_cast<int32_t>(m_extras.size()); }

protected:
    // Filled and emptied by the loading class, which owns the packets.
    std::vector<SGpObj_Texture*> m_textures;
    std::vector<SGpObj_Texture*> m_extras;

private:
    static SGpObj_Texture* At(const std::vector<SGpObj_Texture*>& v, int32_t i) {
        return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[i] : nullptr;
    }
};
