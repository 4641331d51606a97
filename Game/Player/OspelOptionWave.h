#pragma once
// A shock wave that spreads from an option as it takes its attack formation, following the
// option and fading as it grows.
#include "Game/Player/ChildSet64.h"
#include "Game/Player/OspelModel.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class OspelOptionWave : public ChildObject {
public:
    static OspelOptionWave* Create(ChildSet64* set, int32_t life, float startScale, float endScale,
                                   float startOpacity, float endOpacity, const SVec4* position,
                                   const SVec3& tilt);

    void Update() override;
    void Draw() override;

private:
    OspelOptionWave() = default;

    int32_t m_life = 0;
    int32_t m_age = 0;
    float m_startScale = 0.0f, m_endScale = 0.0f, m_scale = 0.0f;
    float m_startOpacity = 0.0f, m_endOpacity = 0.0f, m_opacity = 0.0f;
    const SVec4* m_position = nullptr;
    SVec3 m_tilt{0.0f, 0.0f, 0.0f};
    SGpObj_Blend m_blend;
    SGpFrame m_node;
    bool m_textured = false;
    OspelModel m_model;
};
