#pragma once
// A render-state packet that sets the device material. Only the parts given through a
// setter are applied, and once given they are applied by every Draw: a packet that never
// got a colour leaves the material alone.
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SGpObj_Material : public SGpObj {
public:
    SGpObj_Material() = default;
    virtual ~SGpObj_Material() = default;

    void Draw() override;
    virtual void SetDiffuse(float r, float g, float b, float a);
    virtual void SetAmbient(float r, float g, float b, float a);
    virtual void SetSpecular(float r, float g, float b, float a);
    virtual void SetEmissive(float r, float g, float b, float a);
    virtual void SetPower(float power);

    const SVec4& GetDiffuse() const { return diffuse_; }
    const SVec4& GetAmbient() const { return ambient_; }
    const SVec4& GetSpecular() const { return specular_; }
    const SVec4& GetEmissive() const { return emissive_; }
    float GetPower() const { return power_; }
    // Bits 0-4: diffuse, ambient, specular, emissive, power given.
    uint32_t GetSetMask() const;

private:
    SVec4 diffuse_ = {1, 1, 1, 1};
    uint8_t diffuseSet_ = 0;
    SVec4 ambient_ = {1, 1, 1, 1};
    uint8_t ambientSet_ = 0;
    SVec4 specular_ = {0, 0, 0, 1};
    uint8_t specularSet_ = 0;
    SVec4 emissive_ = {0, 0, 0, 1};
    uint8_t emissiveSet_ = 0;
    float power_ = 0.0f;
    uint8_t powerSet_ = 0;
};
