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

    // Bits 0-4: diffuse, ambient, specular, emissive, power given.
    uint32_t GetSetMask() const;

private:
    friend class SGpObj_MaterialProbe;

    SVec4 m_diffuse = {1, 1, 1, 1};
    uint8_t m_diffuseSet = 0;
    SVec4 m_ambient = {1, 1, 1, 1};
    uint8_t m_ambientSet = 0;
    SVec4 m_specular = {0, 0, 0, 1};
    uint8_t m_specularSet = 0;
    SVec4 m_emissive = {0, 0, 0, 1};
    uint8_t m_emissiveSet = 0;
    float m_power = 0.0f;
    uint8_t m_powerSet = 0;
};
