#pragma once
// The pad: turns the merged input words into the per-frame counters that screens and game
// objects query. A counter is 0 on the frame its input goes down, n on the (n+1)-th frame
// it is held, and -1, -2, ... from the frame it is released (-1 also after a reset). A
// hold length is 0 when its counter goes to 0, counts up with it and keeps its value
// after the release.
#include "Vrek/Input/SController.h"

#include <cstdint>

class SPad : public SController {
public:
    // Input words: 0 up, 1 down, 2 left, 3 right, 4 to 15 buttons 1 to 12, 16 to 31
    // analog values (16 the X axis, 17 the Y axis: positive right and up).
    enum Dir : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
    enum Diagonal : int32_t { UP_LEFT = 0, UP_RIGHT = 1, DOWN_LEFT = 2, DOWN_RIGHT = 3 };

    SPad();

    void Update() override;
    int32_t* InputWords() override { return m_input; }
    void SetLastIn(int32_t code, int32_t device) override {
        m_lastCodeIn = code;
        m_lastDeviceIn = device;
    }

    // Up, down, left, right held without a crossing direction.
    int32_t GetPure(int32_t dir) const { return m_pure[dir & 3]; }
    int32_t GetUp() const { return m_pure[UP]; }
    int32_t GetDown() const { return m_pure[DOWN]; }
    int32_t GetLeft() const { return m_pure[LEFT]; }
    int32_t GetRight() const { return m_pure[RIGHT]; }
    int32_t GetDiagonal(int32_t diagonal) const { return m_diagonal[diagonal & 3]; }
    // Up, down, left, right held without the opposite direction.
    int32_t GetDirection(int32_t dir) const { return m_direction[dir & 3]; }
    // -1 when the counters of buttons 1, 2, 3, 4 and 12 are all non-zero, 0 when one of
    // them went down this frame.
    int32_t AnyGameButtonPressed() const;
    // Buttons 1 to 12.
    int32_t GetButton(int32_t button) const {
        return InButtons(button) ? m_button[button - 1] : -1;
    }
    int32_t GetShot() const { return m_button[0]; }
    int32_t GetBomb() const { return m_button[1]; }
    int32_t GetButtonC() const { return m_button[2]; }
    int32_t GetStart() const { return m_button[11]; }

    int32_t GetPureLength(int32_t dir) const { return m_pureLength[dir & 3]; }
    int32_t GetDiagonalLength(int32_t diagonal) const { return m_diagonalLength[diagonal & 3]; }
    int32_t GetDirectionLength(int32_t dir) const { return m_directionLength[dir & 3]; }
    int32_t GetButtonLength(int32_t button) const {
        return InButtons(button) ? m_buttonLength[button - 1] : -1;
    }

    // Auto-repeat counters: counting from the first frame of a hold and again, every frame,
    // once some direction has been held for RepeatDelay() frames.
    int32_t GetRepeat(int32_t dir) const { return m_repeat[dir & 3]; }
    int32_t GetUpRepeat() const { return m_repeat[UP]; }
    int32_t GetDownRepeat() const { return m_repeat[DOWN]; }
    int32_t GetLeftRepeat() const { return m_repeat[LEFT]; }
    int32_t GetRightRepeat() const { return m_repeat[RIGHT]; }

    int32_t GetVibrationTimer(int32_t motor) const { return m_vibrationTimer[motor & 1]; }
    // Copies of input words 16 to 31.
    int32_t GetAnalog(int32_t i) const { return m_analog[i & 15]; }
    int32_t GetDeadZone() const { return m_deadZone; }

    // An analog threshold; 0 switches the analog path off.
    SPad* SetDeadZone(int32_t deadZone);
    // Vibrates a motor for frames frames; a shorter request does not shorten a running one.
    SPad* Vibrate(int32_t motor, int32_t frames);
    // 16.16 fixed point, 1.0 by default.
    int32_t GetVibrationStrength(int32_t motor) const { return m_vibrationStrength[motor & 1]; }
    int32_t SetVibrationStrength(int32_t motor, int32_t value);
    // Every counter to -1, both start flags cleared.
    void ResetCounters();
    void ResetInputs() { ResetCounters(); }
    // The input pressed first this frame (-1 none) and its device (-1 after a reset).
    int32_t GetLastCode() const { return m_lastCode; }
    int32_t GetLastDevice() const { return m_lastDevice; }

private:
    friend class SPadProbe;

    static bool InButtons(int32_t button) { return button >= 1 && button <= 12; }
    void UpdateVertical(int32_t dir, bool self, bool opposite, bool l, bool r, bool repeat);
    void UpdateHorizontal(int32_t dir, bool self, bool opposite, bool crossing, bool repeat);
    void UpdateRepeat(int32_t dir, bool repeat);

    int32_t m_input[kInputWords] = {};
    int32_t m_lastCodeIn = 0;
    int32_t m_lastDeviceIn = 0;
    // The counter block.
    int32_t m_pure[4];
    int32_t m_diagonal[4];
    int32_t m_direction[4];
    int32_t m_button[12];
    int32_t m_pureLength[4];
    int32_t m_diagonalLength[4];
    int32_t m_directionLength[4];
    int32_t m_buttonLength[12];
    int32_t m_anyDirection;
    int32_t m_repeat[4];
    int32_t m_vibrationTimer[2];
    int32_t m_analog[16];
    int32_t m_lastCode;
    int32_t m_lastDevice;
    // Settings.
    int32_t m_deadZone = 0;
    int32_t m_vibrationStrength[2] = {0x10000, 0x10000};
    uint8_t m_vibrationStart[2] = {0, 0};
};
