/*
 * Turns a table row and a local time into a frame on the model's track, and drives two clocks that
 * pose the model from it. Both controllers work the same way: a call records the wanted motion,
 * and the next Update compares it with the current one and runs a plain step or a cross-fade step.
 * Plain steps use clock A alone; in a fade, clock A carries the motion going out and clock B the
 * one coming in. ModelMotion derives whole passes from a growing time, while MotionPlayer wraps or
 * ends the time held in each slot.
 */
#include "Game/Toolkit/ModelMotion.h"

#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpObj_Model.h"

#include <cmath>

namespace {

// The cross-fade weight after counter updates; a fade of no frames is complete at once.
float FadeWeight(float counter, float frames) {
    // Written as a negated comparison so that zero, negative and NaN lengths all skip the
    // division.
    if (!(frames > 0.0f)) return 1.0f;
    return EaseInOutSine(0.0f, 1.0f, counter / frames);
}

// Whole passes of time over a length (0 for a length that has none).
float Passes(float time, float length) {
    // Subtracting passes times length leaves the local time: time 25 over length 10 gives 2 passes
    // and 5 frames left.
    return length > 0.0f ? std::trunc(time / length) : 0.0f;
}

} // namespace

float MotionFrameAt(const MotionTableRow& row, float t, int32_t kind) {
    // Kind 0 needs no length: a row starting at 120 gives 125 for t = 5.
    if (kind == 0) return row.start + t;
    // Handled before the division by the length below.
    if (!(row.length > 0.0f)) return kind >= 1 && kind <= 3 ? row.start : 0.0f;
    float out = 0.0f;
    CurveEase(kind, row.start, row.start + row.length, t / row.length, &out);
    return out;
}

// ModelMotion

void ModelMotion::Init(SRsc_Model* resource, SGpObj_Model* model, const MotionTableRow* table) {
    // The table pointer is stored, not copied, so the rows must outlive this object. The model may
    // be null: stepping then still advances time but poses nothing.
    m_clockA.Init(resource, 0);
    m_clockB.Init(resource, 0);
    m_model = model;
    m_table = table;
}

void ModelMotion::SetParams(uint32_t userWord, float speed, int32_t loops, CurveEasing easingKind,
                            float blendFrames) {
    m_userWord = userWord;
    m_speed = speed;
    m_loops = loops;
    m_easingKind = easingKind;
    m_blendFrames = blendFrames;
}

ModelMotion* ModelMotion::SetSpeed(float speed) {
    m_speed = speed;
    return this;
}

float ModelMotion::Weight(float counter) const {
    return FadeWeight(counter, m_blendFrames);
}

// Setting the requested motion along with the current one keeps the next Update from seeing a
// change and starting a fade. Nothing is posed here; the first pose comes from that Update, which
// adds the speed first.
void ModelMotion::Start(int32_t motion, int32_t loops) {
    if (motion < 0) {
        m_motion = -1;
        return;
    }
    m_motion = m_requested = m_prevMotion = motion;
    m_loops = loops;
    m_time = m_prevTime = 0.0f;
    m_blending = 0;
    m_blendStart = m_blendCounter = 0.0f;
    m_frame = m_prevFrame = m_table[motion].start;
    m_paused = 0;
}

// Update returns early while no motion is current, so a request takes effect only while one is
// playing; Start begins from rest. Asking for the current motion changes just the loop limit, and
// a negative motion stops at the next Update.
void ModelMotion::Request(int32_t motion, int32_t loops) {
    m_requested = motion;
    m_loops = loops;
}

void ModelMotion::Pause() {
    if (m_motion >= 0) m_paused = 1;
}

void ModelMotion::Resume() {
    if (m_motion >= 0) m_paused = 0;
}

void ModelMotion::Update() {
    if (m_motion < 0 || m_paused) return;
    if (m_requested == m_motion) {
        if (m_blending)
            CrossFadeStep();
        else
            PlainStep();
        return;
    }
    if (m_requested < 0) {
        m_motion = -1;
        return;
    }
    // A fade cut short hands over the weight it had reached, so the outgoing motion starts from
    // there instead of jumping to full. This has to be read before the counter is reset below.
    m_blendStart = m_blending ? Weight(m_blendCounter) : 1.0f;
    m_prevMotion = m_motion;
    m_prevFrame = m_frame;
    m_frame = m_table[m_requested].start;
    // A fade of no frames goes straight to the finished branch of CrossFadeStep, which poses clock
    // B without setting it, so it must already stand at the new motion's start.
    m_clockB.SetTime(m_frame);
    m_motion = m_requested;
    m_blendCounter = 0.0f;
    // The outgoing motion keeps running from its own time, so that is saved before the new
    // motion's time restarts.
    m_prevTime = m_time;
    m_time = 0.0f;
    m_blending = 1;
    CrossFadeStep();
}

void ModelMotion::PlainStep() {
    const MotionTableRow& row = m_table[m_motion];
    m_time += m_speed;
    const float k = Passes(m_time, row.length);
    m_frame = MotionFrameAt(row, m_time - k * row.length, m_easingKind);
    // With length 30, speed 1 and 2 loops, time 60 gives k = 2 and the motion stops. Returning
    // before the clock is set leaves the model in its last pose.
    if (m_loops >= 1 && k == float(m_loops)) {
        m_motion = -1;
        return;
    }
    m_clockA.SetTime(m_frame);
    if (m_model) m_model->Pose(&m_clockA, 0);
}

void ModelMotion::CrossFadeStep() {
    const MotionTableRow& row = m_table[m_motion];
    const MotionTableRow& prev = m_table[m_prevMotion];
    // Read before the counter advances, so the first step has weight 0. With 10 blend frames,
    // counters 0 to 9 mix both motions and counter 10 completes the fade.
    const float w = Weight(m_blendCounter);
    m_time += m_speed;
    m_prevTime += m_speed;
    if (w < 1.0f) {
        // The motion fading out always runs linearly.
        m_prevFrame = m_prevTime - Passes(m_prevTime, prev.length) * prev.length + prev.start;
        m_frame =
            MotionFrameAt(row, m_time - Passes(m_time, row.length) * row.length, m_easingKind);
        m_clockA.SetTime(m_prevFrame);
        m_clockB.SetTime(m_frame);
        if (m_model) {
            // The outgoing weight falls from the fade's starting weight to 0 as w rises: from 1,
            // it is 0.5 when w is 0.5.
            m_model->PoseToward(&m_clockA, EaseInOutSine(m_blendStart, 0.0f, w), 0);
            m_model->PoseToward(&m_clockB, w, 0);
        }
    } else {
        // Clock B still holds the frame from the previous step; the next plain step picks up from
        // m_time on clock A.
        if (m_model) m_model->PoseToward(&m_clockB, 1.0f, 0);
        m_blending = 0;
    }
    m_blendCounter += 1.0f;
}

// MotionPlayer

void MotionPlayer::Init(SRsc_Model* resource, SGpObj_Model* model, const MotionTableRow* table) {
    m_clockA.Init(resource, 0);
    m_clockB.Init(resource, 0);
    m_model = model;
    m_table = table;
    m_easingKind = kCurveLinear;
    m_blending = 0;
    // 16.16 fixed point: 65536 is one frame per update, 98304 would be one and a half.
    m_speed = 65536;
    m_loopCount = 0;
    m_loopsDone = 0;
    m_paused = 0;
    m_blendFrames = float(kBlendFrames);
    // An idle slot has motion -1, so Update does nothing until a request arrives.
    m_current = MotionSlot();
    m_previous = m_current;
    m_requested = m_current;
}

void MotionPlayer::ResetLoops(int32_t n) {
    if (m_current.motion >= 0 && n >= 0) {
        m_loopCount = n;
        m_loopsDone = 0;
    }
}

void MotionPlayer::Request(int32_t mode, int32_t motion, int32_t intro, int32_t loopCount,
                           int32_t userWord) {
    // Zero time and blend counter make the motion start afresh when Update copies this slot into
    // the current one. The loop counters are shared by the slots, so they restart here too.
    m_requested = {motion, intro, mode, userWord, 0.0f, 0.0f, 0.0f};
    m_loopCount = loopCount;
    m_loopsDone = 0;
}

void MotionPlayer::Play(int32_t mode, int32_t motion, int32_t loopCount, int32_t userWord) {
    // Repeating the call for the motion already playing, even every frame, neither restarts it nor
    // resets its loops.
    if (motion == m_current.motion) return;
    Request(mode, motion, -1, loopCount, userWord);
    m_blending = 0;
}

void MotionPlayer::PlayWithIntro(int32_t mode, int32_t motion, int32_t intro, int32_t loopCount,
                                 int32_t userWord) {
    if (motion == m_current.motion) return;
    Request(mode, motion, intro, loopCount, userWord);
    m_blending = 0;
}

void MotionPlayer::PlayBlend(int32_t mode, int32_t motion, int32_t blendFrames, int32_t loopCount,
                             int32_t userWord) {
    if (motion == m_current.motion) return;
    Request(mode, motion, -1, loopCount, userWord);
    m_blending = 1;
    m_blendFrames = float(blendFrames);
}

void MotionPlayer::PlayWithIntroBlend(int32_t mode, int32_t motion, int32_t intro,
                                      int32_t blendFrames, int32_t loopCount, int32_t userWord) {
    if (motion == m_current.motion) return;
    Request(mode, motion, intro, loopCount, userWord);
    m_blending = 1;
    m_blendFrames = float(blendFrames);
}

void MotionPlayer::Stop() {
    m_current.motion = -1;
    m_current.intro = -1;
}

void MotionPlayer::Pause() {
    if (m_current.motion >= 0) m_paused = 1;
}

void MotionPlayer::Resume() {
    if (m_current.motion >= 0) m_paused = 0;
}

float MotionPlayer::Weight(float counter) const {
    return FadeWeight(counter, m_blendFrames);
}

void MotionPlayer::Update() {
    if (m_requested.motion < 0 || m_paused) return;
    if (m_requested.motion == m_current.motion) {
        if (m_blending)
            CrossFadeStep();
        else
            PlainStep();
    } else if (!m_blending) {
        m_previous = MotionSlot();
        m_current = m_requested;
        PlainStep();
    } else {
        // Copied before being overwritten: the outgoing slot keeps its time and blend counter. A
        // counter above 0 means its own fade-in was unfinished, so it fades out from that partial
        // weight rather than from 1.
        m_previous = m_current;
        m_current = m_requested;
        m_blendStart = m_previous.blendCounter <= 0.0f ? 1.0f : Weight(m_previous.blendCounter);
        CrossFadeStep();
    }
}

void MotionPlayer::ClearSlot(MotionSlot& slot) {
    slot.motion = slot.intro = slot.mode = -1;
    slot.frame = slot.time = slot.blendCounter = 0.0f;
    // Outside a fade, dropping the request makes Update idle, or it would start the same motion
    // again. During a fade the request is kept, because the slot that ended may be the outgoing
    // one.
    if (!m_blending) m_requested.motion = -1;
}

// Computes the slot's frame from its present time, then advances the time, so a new motion shows
// its first frame first. Returns false when the motion ended, telling the caller to leave the
// clock alone.
bool MotionPlayer::SlotStep(MotionSlot& slot) {
    const int32_t index = slot.mode == 2 ? slot.intro : slot.motion;
    // A cleared slot has index -1 and reads row 0 instead of indexing before the table.
    const MotionTableRow& row = m_table[index < 0 ? 0 : index];
    slot.frame = MotionFrameAt(row, slot.time, m_easingKind);
    slot.time += float(m_speed) / 65536.0f;
    switch (slot.mode) {
    case 0:
        if (slot.time > row.length) {
            ClearSlot(slot);
            return false;
        }
        break;
    case 1:
        if (slot.time >= row.length) {
            // Subtracting rather than zeroing keeps the overshoot: 30.5 over length 30 carries on
            // at 0.5. A loop count of 0 or less never ends the motion.
            slot.time -= row.length;
            if (m_loopCount > 0 && ++m_loopsDone == m_loopCount) {
                ClearSlot(slot);
                return false;
            }
        }
        break;
    case 2:
        if (slot.time > row.length) {
            slot.mode = 1;
            slot.intro = -1;
            slot.time = slot.frame = slot.blendCounter = 0.0f;
            // Steps the main motion in the same update, so its start frame takes the place of the
            // intro's overrun. The mode is already 1, so this recurses no deeper.
            SlotStep(slot);
        }
        break;
    default:
        break;
    }
    return true;
}

void MotionPlayer::PlainStep() {
    // When the motion has just ended the clock keeps its last frame, and the model holds that
    // pose.
    if (SlotStep(m_current)) m_clockA.SetTime(m_current.frame);
    if (m_model) m_model->Pose(&m_clockA, 0);
}

void MotionPlayer::CrossFadeStep() {
    // Taken before the slots step, since clearing a slot or leaving an intro zeroes its blend
    // counter.
    const float w = Weight(m_current.blendCounter);
    const bool a = SlotStep(m_current);
    const bool b = SlotStep(m_previous);
    if (w < 1.0f) {
        m_current.blendCounter += 1.0f;
        if (b) m_clockA.SetTime(m_previous.frame);
        if (a) m_clockB.SetTime(m_current.frame);
        if (m_model) {
            m_model->PoseToward(&m_clockA, EaseInOutSine(m_blendStart, 0.0f, w), 0);
            m_model->PoseToward(&m_clockB, w, 0);
        }
    } else {
        // Zero marks the motion as fully faded in, so the next change starts its fade-out from
        // weight 1.
        m_current.blendCounter = 0.0f;
        if (a) m_clockB.SetTime(m_current.frame);
        if (m_model) m_model->Pose(&m_clockB, 0);
        m_blending = 0;
    }
}
