/*
 * Update turns the words in m_input into signed counters, so one integer tells a fresh press from
 * a hold or a release. The digital directions are first merged with the analog axes; then the
 * directions, the buttons, the vibration timer and the values the getters copy out are stepped in
 * turn. It has to run once a frame, as a second call would turn a 0 into a 1 and hide the press.
 */
#include "Vrek/Input/SPad.h"

#include "Vrek/Kernel/SDebug.h"

#include <algorithm>

namespace {

void Hold(int32_t& counter, int32_t& length) {
    // Testing the sign rather than for -1 restarts the count at 0 however long the input was idle.
    if (counter < 0) {
        counter = 0;
        length = 0;
    } else {
        ++counter;
        ++length;
    }
}

// Counters without a length (repeat, any direction).
void Hold(int32_t& counter) {
    counter = counter < 0 ? 0 : counter + 1;
}

void Release(int32_t& counter) {
    counter = counter >= 0 ? -1 : counter - 1;
}

template <size_t N> void Fill(int32_t (&a)[N], int32_t v) {
    std::fill(a, a + N, v);
}

} // namespace

SPad::SPad() {
    ResetCounters();
}

// An input still held after a reset reads as a new press on the next Update. The dead zone,
// strengths and raw input words are kept.
void SPad::ResetCounters() {
    Fill(m_pure, -1);
    Fill(m_diagonal, -1);
    Fill(m_direction, -1);
    Fill(m_button, -1);
    Fill(m_pureLength, -1);
    Fill(m_diagonalLength, -1);
    Fill(m_directionLength, -1);
    Fill(m_buttonLength, -1);
    m_anyDirection = -1;
    Fill(m_repeat, -1);
    Fill(m_vibrationTimer, -1);
    Fill(m_analog, -1);
    m_lastCode = -1;
    m_lastDevice = -1;
    m_vibrationStart[0] = m_vibrationStart[1] = 0;
}

// 0 means yes here, so callers must compare with 0 and not test for truth.
int32_t SPad::AnyGameButtonPressed() const {
    for (int32_t b : {0, 1, 2, 3, 11})
        if (m_button[b] == 0) return 0;
    return -1;
}

SPad* SPad::SetDeadZone(int32_t deadZone) {
    m_deadZone = deadZone;
    return this;
}

SPad* SPad::Vibrate(int32_t motor, int32_t frames) {
    motor &= 1;
    m_vibrationStart[motor] = 1;
    if (frames > m_vibrationTimer[motor]) m_vibrationTimer[motor] = frames;
    return this;
}

int32_t SPad::SetVibrationStrength(int32_t motor, int32_t value) {
    m_vibrationStrength[motor & 1] = value;
    return motor;
}

// Must run after the direction's own Hold, as a counter of 0 marks a direction just pressed, even
// when another one was already held. With a delay of 20, a lone direction gives 0 on its first
// frame, negative values on the next 19, then 0, 1, 2.
void SPad::UpdateRepeat(int32_t dir, bool repeat) {
    if (repeat || m_direction[dir] == 0)
        Hold(m_repeat[dir]);
    else
        Release(m_repeat[dir]);
}

// Up or down, with the diagonals it forms with left (first) and right.
void SPad::UpdateVertical(int32_t dir, bool self, bool opposite, bool l, bool r, bool repeat) {
    const int32_t withLeft = dir == UP ? UP_LEFT : DOWN_LEFT;
    const int32_t withRight = dir == UP ? UP_RIGHT : DOWN_RIGHT;
    if (self && !opposite) {
        Hold(m_direction[dir], m_directionLength[dir]);
        UpdateRepeat(dir, repeat);
        // With left and right both down, left is tested first and its diagonal counts.
        if (!l && !r) {
            Hold(m_pure[dir], m_pureLength[dir]);
            Release(m_diagonal[withLeft]);
            Release(m_diagonal[withRight]);
        } else if (l) {
            Hold(m_diagonal[withLeft], m_diagonalLength[withLeft]);
            Release(m_pure[dir]);
            Release(m_diagonal[withRight]);
        } else {
            Hold(m_diagonal[withRight], m_diagonalLength[withRight]);
            Release(m_pure[dir]);
            Release(m_diagonal[withLeft]);
        }
    } else {
        Release(m_repeat[dir]);
        Release(m_direction[dir]);
        Release(m_pure[dir]);
        Release(m_diagonal[withLeft]);
        Release(m_diagonal[withRight]);
    }
}

// Leaves the diagonals alone: UpdateVertical has already stepped them this frame.
void SPad::UpdateHorizontal(int32_t dir, bool self, bool opposite, bool crossing, bool repeat) {
    if (self && !opposite) {
        Hold(m_direction[dir], m_directionLength[dir]);
        UpdateRepeat(dir, repeat);
        if (crossing)
            Release(m_pure[dir]);
        else
            Hold(m_pure[dir], m_pureLength[dir]);
    } else {
        Release(m_repeat[dir]);
        Release(m_direction[dir]);
        Release(m_pure[dir]);
    }
}

void SPad::Update() {
    bool u = m_input[0] != 0, d = m_input[1] != 0, l = m_input[2] != 0, r = m_input[3] != 0;
    const int32_t x = m_input[16], y = m_input[17];

    if (m_deadZone > 0) {
        const int32_t dz = m_deadZone;
        u |= y >= dz;
        d |= y <= -dz;
        l |= x <= -dz;
        r |= x >= dz;
        if (u || d || l || r) DebugPrintf("%d : %d %d\n", dz, x, y);
    }

    bool repeat = false;
    if (!u && !d && !l && !r) {
        // The delay is shared by all directions, so rolling from left to up without a gap keeps it
        // running.
        Release(m_anyDirection);
    } else if (m_anyDirection < 0) {
        m_anyDirection = 0;
        repeat = true;
    } else {
        ++m_anyDirection;
        repeat = m_anyDirection >= RepeatDelay();
    }

    UpdateVertical(UP, u, d, l, r, repeat);
    UpdateVertical(DOWN, d, u, l, r, repeat);
    UpdateHorizontal(LEFT, l, r, u || d, repeat);
    UpdateHorizontal(RIGHT, r, l, u || d, repeat);

    for (int32_t i = 0; i < 12; ++i) {
        if (m_input[4 + i] != 0)
            Hold(m_button[i], m_buttonLength[i]);
        else
            Release(m_button[i]);
    }

    // Motor 0 only: motor 1's timer, flag and strength are kept but drive nothing.
    if (m_vibrationTimer[0] > 0) {
        // The flag is tested before the timer, so a one-frame request still starts the motor; the
        // zero branch stops it on the next Update.
        if (m_vibrationStart[0]) {
            SetVibration(0, m_vibrationStrength[0]);
            m_vibrationStart[0] = 0;
        } else if (m_vibrationTimer[0] <= 1) {
            SetVibration(0, 0);
        }
        --m_vibrationTimer[0];
    } else if (m_vibrationTimer[0] == 0) {
        SetVibration(0, 0);
        m_vibrationTimer[0] = -1;
    }

    std::copy(m_input + 16, m_input + 32, m_analog);
    m_lastCode = m_lastCodeIn != 0 ? m_lastCodeIn : -1;
    m_lastDevice = m_lastDeviceIn >= 0 ? m_lastDeviceIn : -1;
}
