#pragma once
// What tests read of the countdown: the digit quads and the ring it built.
#include "Game/Core/CountdownDigits.h"

class CountdownDigitsProbe {
public:
    explicit CountdownDigitsProbe(CountdownDigits& digits) : m_digits(digits) {}
    SGpObj_PrimDTQuad& DigitQuads() { return m_digits.m_digitQuads; }
    SGpObj_PrimDQuad& Ring() { return m_digits.m_ring; }

private:
    CountdownDigits& m_digits;
};
