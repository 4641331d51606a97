#pragma once
// One of OSPEL's two option satellites: three models on two nodes placed where the player
// puts it, a pulsing ring in attack formation, and sparkles while it is visible.
#include "Game/Player/ChildSet64.h"
#include "Game/Player/GlowSpot.h"
#include "Game/Player/OspelModel.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class OspelOption : public ChildObject {
public:
    // The option adopted into the set; null when the set was full.
    static OspelOption* Create(ChildSet64* set, int32_t side, int32_t variant);

    void Update() override;
    void Draw() override;

    // The facing is kept only in attack formation of the second variant.
    void SetPlacement(const SVec4* position, float facing);
    void SetVisible(uint8_t on) { m_visible = on; }
    // Mode 1 (attack formation) doubles the motions' speed and flashes the option.
    void SetMode(int32_t mode);

private:
    friend class OspelOptionProbe;
    OspelOption(int32_t side, int32_t variant);
    void SparkBurst();
    void Sparkle();
    void PlaceNodes();

    int32_t m_side = 0;
    int32_t m_variant = 0;
    OspelModel m_models[3];
    SGpFrame m_bodyNode, m_glowNode;
    bool m_bodyTextured = false, m_glowTextured = false;
    GlowSpot m_ring;
    float m_ringPhase = 0.0f;
    float m_ringScale = 1.0f;
    uint8_t m_visible = 0;
    int32_t m_mode = 0;
    float m_facing = 0.0f;
    int32_t m_age = 0;
    SVec4 m_position{0.0f, 0.0f, 0.0f, 0.0f};
    SMatrix m_placement = SMatrix::FromPreset(1);
};
