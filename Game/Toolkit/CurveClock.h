#pragma once
// The walk over a list of keys that KeyCurve and StepCurve share: a clock in frames, the
// segment it is in, and whether it loops or has stopped.
#include <cstdint>
#include <memory>

class CurveClock {
public:
    bool SetLoop(bool on) {
        loop = on ? 1 : 0;
        return on;
    }
    // One frame on; passes at most one key. A looping curve restarts at time 0 in segment 0
    // after its last key; another stops in its last segment.
    void Step();
    float GetTime() const { return time; }
    int32_t GetSegment() const { return segment; }
    bool IsActive() const { return active != 0; }

protected:
    friend class CurveClockProbe;

    CurveClock() = default;
    ~CurveClock() = default;
    CurveClock(const CurveClock&) = delete;
    CurveClock& operator=(const CurveClock&) = delete;

    // Frees what the curve holds and allocates the n key times (zeroed). False, with the
    // curve left empty and stopped, when memory runs out.
    bool Begin(int32_t n, uint8_t loopFlag);
    // Makes the curve empty and stopped, freeing the key times.
    void Clear();
    bool KeyInRange(int32_t i) const { return i >= 0 && i < keyCount; }
    // Segment state for a time t into a segment of the given span: 0 at its first frame, 1
    // at its last, 2 in between.
    static int32_t SegmentState(float t, float span);
    // Evaluates a curve without a segment: a single key's value holds (state 1), a curve
    // never created writes nothing. False when there is a segment to evaluate.
    template <class T> bool EvaluateWithoutSegment(const T* values, T* out, int32_t* state) const {
        if (keyCount >= 2) return false;
        if (keyCount == 1) {
            *out = values[0];
            *state = 1;
        }
        return true;
    }
    // t and span of the current segment (needs at least two keys).
    float SegmentOffset() const { return time - times[segment]; }
    float SegmentSpan() const { return (times[segment + 1] - 1.0f) - times[segment]; }

    int32_t keyCount = 0;
    int32_t segment = 0;
    uint8_t loop = 0;
    uint8_t active = 0;
    std::unique_ptr<float[]> times;
    float time = 0.0f;
};
