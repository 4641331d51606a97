#pragma once
// Element-by-element comparison of matrices for the graphics tests.
#include "Vrek/Graphic/SMatrix.h"

#include <gtest/gtest.h>

inline void ExpectMatrixNear(const SMatrix& a, const SMatrix& b, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << "element [" << r << "][" << c << "]";
}
