#pragma once
// The counter-fire burst a breaking boss part leaves: in its first frame a ring of eight
// emitters and a double ring of sixteen pairs, then for 20 frames two emitters a frame in
// a cone widening from 10 degrees to a quarter turn; after 25 frames it ends. Nothing
// fires while time is stopped. Its emitters go to the owner, keep the burst's name so that
// a phase break finds them, and follow the origin.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class EShotGen;
class TamaRecord;

class BossReverse : public SProc {
public:
    static constexpr int32_t kFrames = 25;
    static constexpr int32_t kSprayFrames = 20;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;

    void SetOwner(SProc* owner) { m_owner = owner; }
    // The emitters fire from a copy of the position taken now.
    void SetOriginCopy(const SVec4* position);
    // The emitters follow the position.
    void SetOrigin(SVec4* position) { m_origin = position; }

    // One counter-fire emitter from the pool under parent, at an angle in turns with the
    // speed scale, named for the break's search; null when the pool is empty or there is
    // no pattern. With copy the emitter keeps its own copy of the source, for a source
    // that dies before it.
    static EShotGen* Launch(SProc* parent, const float* source, const TamaRecord* pattern,
                            float angle, float speed, bool copy = false);

private:
    void Fire(int32_t record, float angle);

    SVec4 m_originCopy{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4* m_origin = nullptr;
    SProc* m_owner = nullptr;
    int32_t m_frame = 0;
    float m_speed = 1.0f;
};
