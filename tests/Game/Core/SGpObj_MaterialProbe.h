#pragma once
// What tests read of a material packet: the colours it holds.
#include "Game/Core/SGpObj_Material.h"

class SGpObj_MaterialProbe {
public:
    explicit SGpObj_MaterialProbe(const SGpObj_Material& material) : m_material(material) {}
    const SVec4& GetDiffuse() const { return m_material.m_diffuse; }
    const SVec4& GetAmbient() const { return m_material.m_ambient; }
    const SVec4& GetSpecular() const { return m_material.m_specular; }
    const SVec4& GetEmissive() const { return m_material.m_emissive; }

private:
    const SGpObj_Material& m_material;
};
