#pragma once
// The clock of one motion of a model resource: time in frames over the motion's length,
// wrapping when it loops.
#include <cstdint>

class SRsc_Model;

class SGpMotionTime {
public:
    void Init(SRsc_Model* model, uint32_t motion);
    // A looping clock shorter than one frame cannot wrap (the wrap divides by its whole
    // frames): it runs as a non-looping one.
    void Advance(float dt);
    void SetTime(float t);

    // Without a model: a clock of the given length (tests, procedural motions).
    void InitLength(float length);
    float GetTime() const { return m_time; }
    SRsc_Model* GetModel() const { return m_model; }
    void SetLoop(uint8_t loop) { m_loop = loop; }

private:
    friend class SGpMotionTimeProbe;

    SRsc_Model* m_model = nullptr;
    uint32_t m_motion = 0;
    float m_length = 0.0f;
    float m_time = 0.0f;
    uint8_t m_loop = 1;
    int32_t m_loops = 0;
};
