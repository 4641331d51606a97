#pragma once
// What tests read of a lights packet: the enable mask, each light's direction and colour,
// and which directions were given.
#include "Vrek/Graphic/SGpObj_State.h"

class SGpObj_LightProbe {
public:
    explicit SGpObj_LightProbe(const SGpObj_Light& light) : m_light(light) {}
    BitSet32 GetEnableMask() const { return m_light.m_mask; }
    const SVec4& GetDirectionOf(int32_t i) const { return m_light.m_directions[i]; }
    const SVec4& GetColorOf(int32_t i) const { return m_light.m_colors[i]; }
    BitSet32 GetDirectionSet() const { return m_light.m_directionSet; }

private:
    const SGpObj_Light& m_light;
};
