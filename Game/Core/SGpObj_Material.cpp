#include "Game/Core/SGpObj_Material.h"

#include "Vrek/Graphic/SGpDevice.h"

void SGpObj_Material::SetDiffuse(float r, float g, float b, float a) {
    diffuse_.Set(r, g, b, a);
    diffuseSet_ = 1;
}

void SGpObj_Material::SetAmbient(float r, float g, float b, float a) {
    ambient_.Set(r, g, b, a);
    ambientSet_ = 1;
}

void SGpObj_Material::SetSpecular(float r, float g, float b, float a) {
    specular_.Set(r, g, b, a);
    specularSet_ = 1;
}

void SGpObj_Material::SetEmissive(float r, float g, float b, float a) {
    emissive_.Set(r, g, b, a);
    emissiveSet_ = 1;
}

void SGpObj_Material::SetPower(float power) {
    power_ = power;
    powerSet_ = 1;
}

uint32_t SGpObj_Material::GetSetMask() const {
    return uint32_t(diffuseSet_) | uint32_t(ambientSet_) << 1 | uint32_t(specularSet_) << 2 |
           uint32_t(emissiveSet_) << 3 | uint32_t(powerSet_) << 4;
}

void SGpObj_Material::Draw() {
    if (diffuseSet_) GpSetMaterialDiffuse(&diffuse_);
    if (ambientSet_) GpSetMaterialAmbient(&ambient_);
    if (specularSet_) GpSetMaterialSpecular(&specular_);
    if (emissiveSet_) GpSetMaterialEmissive(&emissive_);
    if (powerSet_) GpSetMaterialPower(power_);
}
