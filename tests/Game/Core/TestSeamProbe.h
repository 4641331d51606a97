#pragma once
// What tests read of a seam: the call it makes now and the body it was declared with.
#include "Game/Core/TestSeam.h"

template <class Seam> class TestSeamProbe {
public:
    explicit TestSeamProbe(const Seam& seam) : m_seam(seam) {}
    typename Seam::Fn Get() const { return m_seam.m_fn; }
    typename Seam::Fn Body() const { return m_seam.m_body; }

private:
    const Seam& m_seam;
};
