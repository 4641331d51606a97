#pragma once
// Motions of an animated model: the model's one long track cut into pieces by a table of
// (start frame, length) rows, played one at a time on a model instance and cross-faded
// with a sine-eased weight when the motion changes. Two controllers with their own rules:
// ModelMotion (float speed, a loop limit in whole passes, one requested motion) and
// MotionPlayer (16.16 speed, play modes once / loop / intro then loop, three slots).
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpMotionTime.h"

#include <cstdint>

class SGpObj_Model;
class SRsc_Model;

// One row of a motion table, owned by the caller.
struct MotionTableRow {
    uint32_t word; // not read here
    float start;   // first frame of the motion on the track
    float length;  // in frames
};

// The frame of a motion at local time t by a CurveEasing kind (any other kind gives 0). A
// row of length 0 or less holds its start.
float MotionFrameAt(const MotionTableRow& row, float t, int32_t kind);

class ModelMotion {
public:
    ModelMotion() = default;
    virtual ~ModelMotion() = default;

    // Both clocks on track 0 of the resource; the instance and the table are kept.
    void Init(SRsc_Model* resource, SGpObj_Model* model, const MotionTableRow* table);
    void SetParams(uint32_t userWord, float speed, int32_t loops, CurveEasing easingKind,
                   float blendFrames);
    ModelMotion* SetSpeed(float speed);
    SGpObj_Model* GetModel() const { return m_model; }
    void SetLoops(int32_t loops) { m_loops = loops; }
    void SetBlendFrames(float frames) { m_blendFrames = frames; }
    // Loops below 1 play endlessly.
    static constexpr int32_t kEndless = 0;
    // Switches at once, without a cross-fade; loops below 1 play endlessly. A negative
    // motion stops.
    void Start(int32_t motion, int32_t loops);
    // Cross-fades to motion from the next update.
    void Request(int32_t motion, int32_t loops);
    void Update();
    void Stop() { m_motion = -1; }
    void Pause();
    void Resume();
    int32_t GetMotion() const { return m_motion; }
    float GetFrame() const { return m_frame; }

private:
    friend class ModelMotionProbe;

    void PlainStep();
    void CrossFadeStep();
    float Weight(float counter) const;

    SGpObj_Model* m_model = nullptr;
    const MotionTableRow* m_table = nullptr;
    uint32_t m_userWord = 0;
    float m_speed = 1.0f;
    int32_t m_loops = 0;
    int32_t m_easingKind = kCurveLinear;
    float m_blendFrames = 10.0f;
    SGpMotionTime m_clockA, m_clockB;
    float m_frame = 0.0f;
    float m_prevFrame = 0.0f;
    int32_t m_motion = -1;
    int32_t m_prevMotion = -1;
    int32_t m_requested = -1;
    float m_time = 0.0f;
    float m_prevTime = 0.0f;
    uint8_t m_blending = 0;
    float m_blendCounter = 0.0f;
    float m_blendStart = 0.0f;
    uint8_t m_paused = 0;
};

struct MotionSlot {
    int32_t motion = -1;
    int32_t intro = -1;
    int32_t mode = 0; // 0 once, 1 loop, 2 intro then loop; -1 once cleared
    int32_t userWord = 0;
    float frame = 0.0f;
    float time = 0.0f;
    float blendCounter = 0.0f;
};

class MotionPlayer {
public:
    // The cross-fade the players' and bosses' blends ask for, and the one Init starts with.
    static constexpr int32_t kBlendFrames = 10;

    MotionPlayer() = default;
    virtual ~MotionPlayer() = default;
    MotionPlayer(const MotionPlayer&) = default;
    MotionPlayer& operator=(const MotionPlayer&) = default;

    void Init(SRsc_Model* resource, SGpObj_Model* model, const MotionTableRow* table);
    void SetSpeed(int32_t fixed) { m_speed = fixed; }
    void SetLoopCount(int32_t n) { m_loopCount = n; }
    // While a motion plays and n >= 0: loop count := n, loops done := 0.
    void ResetLoops(int32_t n);
    // Each asks for motion from the next update; nothing when it is the current one.
    void Play(int32_t mode, int32_t motion, int32_t loopCount, int32_t userWord);
    void PlayWithIntro(int32_t mode, int32_t motion, int32_t intro, int32_t loopCount,
                       int32_t userWord);
    void PlayBlend(int32_t mode, int32_t motion, int32_t blendFrames, int32_t loopCount,
                   int32_t userWord);
    void PlayWithIntroBlend(int32_t mode, int32_t motion, int32_t intro, int32_t blendFrames,
                            int32_t loopCount, int32_t userWord);
    void Update();
    void Stop();
    void Pause();
    void Resume();
    int32_t GetMotion() const { return m_current.motion; }
    float GetFrame() const { return m_current.frame; }

private:
    friend class MotionPlayerProbe;

    void Request(int32_t mode, int32_t motion, int32_t intro, int32_t loopCount, int32_t userWord);
    bool SlotStep(MotionSlot& slot);
    void ClearSlot(MotionSlot& slot);
    void PlainStep();
    void CrossFadeStep();
    float Weight(float counter) const;

    SGpObj_Model* m_model = nullptr;
    SGpMotionTime m_clockA, m_clockB;
    const MotionTableRow* m_table = nullptr;
    int32_t m_speed = 65536;
    int32_t m_loopCount = 0;
    int32_t m_loopsDone = 0;
    float m_blendFrames = float(kBlendFrames);
    float m_blendStart = 0.0f;
    int32_t m_easingKind = kCurveLinear;
    uint8_t m_blending = 0;
    uint8_t m_paused = 0;
    MotionSlot m_current, m_previous, m_requested;
};
