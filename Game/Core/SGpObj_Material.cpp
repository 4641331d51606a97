/*
 * Each setter stores its value and raises a flag, and Draw sends the device only the flagged
 * values. Nothing here lowers a flag, so a packet that must leave a part alone again has to be a
 * new one.
 */
#include "Game/Core/SGpObj_Material.h"

#include "Vrek/Graphic/SGpDevice.h"

void SGpObj_Material::SetDiffuse(float r, float g, float b, float a) {
    m_diffuse.Set(r, g, b, a);
    m_diffuseSet = 1;
}

void SGpObj_Material::SetAmbient(float r, float g, float b, float a) {
    m_ambient.Set(r, g, b, a);
    m_ambientSet = 1;
}

void SGpObj_Material::SetSpecular(float r, float g, float b, float a) {
    m_specular.Set(r, g, b, a);
    m_specularSet = 1;
}

void SGpObj_Material::SetEmissive(float r, float g, float b, float a) {
    m_emissive.Set(r, g, b, a);
    m_emissiveSet = 1;
}

void SGpObj_Material::SetPower(float power) {
    m_power = power;
    m_powerSet = 1;
}

uint32_t SGpObj_Material::GetSetMask() const {
    // Flags hold only 0 or 1, so the shifted bits cannot overlap: diffuse and power alone give 1 +
    // 16 = 17.
    return uint32_t(m_diffuseSet) | uint32_t(m_ambientSet) << 1 | uint32_t(m_specularSet) << 2 |
           uint32_t(m_emissiveSet) << 3 | uint32_t(m_powerSet) << 4;
}

void SGpObj_Material::Draw() {
    // An unflagged part makes no device call, so the fields' starting values, such as the white
    // diffuse, are never sent by themselves.
    if (m_diffuseSet) GpSetMaterialDiffuse(&m_diffuse);
    if (m_ambientSet) GpSetMaterialAmbient(&m_ambient);
    if (m_specularSet) GpSetMaterialSpecular(&m_specular);
    if (m_emissiveSet) GpSetMaterialEmissive(&m_emissive);
    if (m_powerSet) GpSetMaterialPower(m_power);
}
