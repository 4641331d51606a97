/*
 * Wraps the standard maths functions, scaling by kTurn so that angles go in and come out in turns.
 */
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

float CosTurn(float t) {
    return std::cos(t * kTurn);
}
float SinTurn(float t) {
    return std::sin(t * kTurn);
}
float TanTurns(float t) {
    return std::tan(t * kTurn);
}

// A quarter turn is 16384, since 16384 / 65536 = 0.25.
float CosFixedTurn(int32_t a) {
    return CosTurn(static_cast<float>(a / 65536.0));
}
float SinFixedTurn(int32_t a) {
    return SinTurn(static_cast<float>(a / 65536.0));
}

float AngleTurns(float y, float x) {
    return std::atan2(y, x) / kTurn;
}
float AcosTurns(float x) {
    return std::acos(x) / kTurn;
}

float SqrtF(float x) {
    return std::sqrt(x);
}
float AbsF(float x) {
    return std::fabs(x);
}
