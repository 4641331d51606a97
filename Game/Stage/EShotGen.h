#pragma once
// A bullet emitter: a small process that plays one bullet pattern of the enemy data from
// a source position, volley by volley at the pattern's interval, cycle after cycle with a
// rest between, handing every bullet to the enemy-shot manager, and kills itself after
// its last cycle (or at a MAIN whose argument is 1). Emitters come from the global pool
// (EShotGenPool); the kernel's disposal deletes them, which gives the slot back.
//
// Directions are in 1/512 turn, 0 along +x and 128 up the screen; the angle offset, the
// aim and the pattern's jitter are 16.16 turns; speeds are 1/100 pixel a frame.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class TamaRecord;

class EShotGen : public SProc {
public:
    // Pattern kinds.
    enum PatternKind : int32_t { kFan = 0, kGradedFan = 1, kScatter = 2, kNoTiming = 3 };
    // The bullet kind that is never fired.
    static constexpr int32_t kUnfiredShotKind = 4;
    // The bullet speed factor by difficulty 0..4 (the attract demo takes 1.0).
    static constexpr float kDifficultySpeed[5] = {1.0f, 1.0f, 1.0f, 1.2f, 1.5f};

    EShotGen();
    ~EShotGen() override = default;

    void HandleInit(int32_t cycles) override;
    void HandleMain(int32_t arg) override;

    // The source is read at every volley and every aim for the emitter's whole life; no
    // source reads the emitter's own copy (the origin). Target player -1, no target point,
    // fixed speed, speed scale 1. The flag has no effect.
    void Setup(const float* source, const TamaRecord* pattern, int32_t angleOffset,
               int32_t flag = 0);
    // The same from a copy of the position taken now, for a source about to go away.
    void SetupAtCopy(const float* source, const TamaRecord* pattern, int32_t angleOffset,
                     int32_t flag = 0);
    void SetFixedSpeed(int32_t fixed) { m_fixedSpeed = fixed; }
    void SetSpeedScale(float scale) { m_speedScale = scale; }
    void SetTargetPlayer(int32_t side) { m_targetPlayer = side; }
    void SetTargetPoint(const SVec4* point) {
        m_targetPoint = *point;
        m_useTargetPoint = 1;
    }
    void SetUseTargetPoint(bool use) { m_useTargetPoint = use ? 1 : 0; }
    // Stores a position for player 0 or 1 (another index is ignored). The aim reads the
    // players themselves, so nothing in the emitter reads these.
    void SetPlayerPosition(int32_t index, const SVec4* position) {
        if (index == 0 || index == 1) m_playerPositions[index] = *position;
    }

    // trunc (lo + (hi - lo) x RandUnit) in float: one draw; hi only for a draw of 1.0.
    static int32_t RandRange(int32_t lo, int32_t hi);
    // The turn between neighbouring bullets of a fan.
    static int32_t SpreadStep(int32_t arc, int32_t count);
    // The aims every emitter shares (the last result of AimAngle and of AimAt) back to 0.
    static void ResetAims() { s_lastAimAngle = s_lastAimAt = 0; }

    // The direction (16.16 turns, y up) toward the aimed player or the target point.
    int32_t AimAngle();
    int32_t AimAt(int32_t side);
    // One bullet from the source in a direction (1/512 turn) at a speed (1/100 pixel).
    void Emit(const float* source, int32_t direction, int32_t speed);

private:
    // Tests read the state below through it.
    friend class EShotGenProbe;

    struct Volley {
        int32_t base, jitter, step;
    };
    Volley PrepareVolley();
    void FireFan();
    void FireGradedFan();
    void FireScatter();
    void EndVolley();
    float SpeedFactor() const;

    const TamaRecord* m_pattern = nullptr;
    const float* m_source = nullptr;
    SVec4 m_targetPoint{0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t m_useTargetPoint = 0;
    int32_t m_cycles = 0;
    int32_t m_cyclesDone = 0;
    int32_t m_frame = 0;
    int32_t m_volleysDone = 0;
    int32_t m_turnOffset = 0;
    int32_t m_resting = 0;
    int32_t m_targetPlayer = -1;
    int32_t m_angleOffset = 0;
    float m_speedScale = 1.0f;
    int32_t m_fixedSpeed = 1;
    // The position a copied source lives in; a source that never went away is not read.
    SVec4 m_sourceCopy{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4 m_playerPositions[2] = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};

    static int32_t s_lastAimAngle;
    static int32_t s_lastAimAt;
};
