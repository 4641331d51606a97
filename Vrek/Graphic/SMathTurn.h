#pragma once
// Scalar helpers with angles measured in turns (1.0 is a full circle). 2 pi is taken as
// the single-precision constant 6.2831855 everywhere, so stored angles and tables agree.
#include <cstdint>

constexpr float kTurn = 6.2831855f;

// cos and sin of t turns.
float CosTurn(float t);
float SinTurn(float t);
// tan of t turns.
float TanTurns(float t);
// cos and sin of a / 65536 turns (16.16 fixed-point turns).
float CosFixedTurn(int32_t a);
float SinFixedTurn(int32_t a);
// atan2(y, x) in turns: -0.5 to 0.5.
float AngleTurns(float y, float x);
// acos(x) in turns: 0 to 0.5.
float AcosTurns(float x);
float SqrtF(float x);
float AbsF(float x);
// A 16.16 fixed-point value as a double.
inline double Fixed16ToDouble(int32_t v) {
    return v / 65536.0;
}
