/*
 * Declares four self-ending children of a ChildSet64. Each is made through its static Create,
 * which hands it to the set, and from then on its own Update decides when it is deleted. A streak
 * creates its spark in the set it belongs to and passes on the player and the gather flag. A null
 * player is allowed: positions then fall back to the origin, and a spark stays where it is.
 */
#pragma once
// The pictures of OSPEL's time stop below its conductor: spiralling streaks that end in
// glowing orbs, the orbs that gather on her, the flash on her and the shock wave.
#include "Game/Player/ChildSet64.h"
#include "Game/Player/OspelModel.h"
#include "Game/Player/OspelTrail.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class Player;

class OspelStopStreak : public ChildObject {
public:
    static constexpr int32_t kTrailPairs = 16;

    static OspelStopStreak* Create(ChildSet64* set, Player* player, const int32_t* gather);

    void Update() override;
    void Draw() override;

private:
    OspelStopStreak(Player* player, const int32_t* gather);
    void PlaceHead();
    void TrailStep();

    int32_t m_state = 0;
    Player* m_player = nullptr;
    // Points at a flag kept elsewhere and is handed on to the spark, so the flag has to stay valid
    // for as long as either of them lives.
    const int32_t* m_gather = nullptr;
    OspelTrail m_trail;
    SGpObj_World m_world;
    SVec4 m_position{0.0f, 0.0f, 0.0f, 1.0f};
    SVec4 m_previous{0.0f, 0.0f, 0.0f, 1.0f};
    // The previous values are those from before the current step; comparing with them tells
    // movement from rest.
    float m_radius = 0.0f, m_previousRadius = -1.0f;
    float m_angle = 0.0f, m_previousAngle = -1.0f;
    float m_angularSpeed = 0.0f;
    float m_heading = 0.0f;
    float m_depth = 0.0f;
    int32_t m_delay = 0;
    float m_minRadius = 0.0f;
    float m_inwardSpeed = 0.0f;
};

class OspelStopSpark : public ChildObject {
public:
    static OspelStopSpark* Create(ChildSet64* set, Player* player, const SVec4& position,
                                  const int32_t* gather);

    void Update() override;
    void Draw() override;

private:
    OspelStopSpark() = default;

    Player* m_player = nullptr;
    SVec3 m_position{0.0f, 0.0f, 0.0f};
    SGpObj_PrimDTQuad m_quad;
    SGpObj_World m_world;
    int32_t m_phase = 0;
    int32_t m_age = 0;
    float m_opacity = 0.0f;
    const int32_t* m_gather = nullptr;
};

class OspelStopFlash : public ChildObject {
public:
    static OspelStopFlash* Create(ChildSet64* set, Player* player);

    void Update() override;
    void Draw() override;

private:
    OspelStopFlash() = default;

    Player* m_player = nullptr;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_t = 0.0f;
    int32_t m_phase = 0;
    int32_t m_age = 0;
    SGpObj_PrimDTQuad m_quad;
    SGpObj_World m_world;
};

class OspelStopWave : public ChildObject {
public:
    static OspelStopWave* Create(ChildSet64* set, const SVec4& position);

    void Update() override;
    void Draw() override;

private:
    OspelStopWave() = default;

    SVec4 m_position{0.0f, 0.0f, 0.0f, 1.0f};
    // Declared before m_model, so it is destroyed after the model that was initialised with its
    // address.
    SGpFrame m_node;
    bool m_textured = false;
    OspelModel m_model;
    int32_t m_phase = 0;
    float m_t = 0.0f;
    float m_scale = 1.0f;
};
