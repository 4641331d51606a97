/*
 * Evaluates curves by turning t into four control indices with weights, then blending each
 * component of the points with them. That step is shared by the one, two and three component
 * forms, which differ only in what they read and write. The length functions call the matching
 * evaluator at evenly spaced t and add up the distances between neighbouring results.
 */
#include "Vrek/Graphic/SGpSpline.h"

#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Graphic/SMatrix.h"

#include <climits>
#include <utility>

namespace {

// The four control indices and weights of the segment that holds t.
struct SplineTap {
    int32_t index[4];
    float weight[4];
};

SplineTap Tap(int32_t n, float t) {
    if (!(t >= 0.0f)) t = 0.0f; // a NaN starts at the beginning too
    const float last = static_cast<float>(n - 1);
    if (t >= last) t = last;
    const int32_t i = static_cast<int32_t>(t);
    // Neighbours beyond either end fold onto the end value. With n = 5, t = 1.5 uses 0, 1, 2, 3
    // and t = 3.5 uses 2, 3, 4, 4; t = 4 gives i = 4 and u = 0, still inside the array. With n = 1
    // all four are 0.
    int32_t i0 = i - 1 < 0 ? 0 : i - 1;
    int32_t i2 = i + 1, i3 = i + 2;
    if (i2 >= n - 1) {
        i2 = i3 = n - 1;
    } else if (i3 >= n - 1) {
        i3 = n - 1;
    }
    const float u = t - static_cast<float>(i);
    SVec4 w(u * u * u, u * u, u, 1.0f);
    // The powers of u go through the basis matrix as one vector; x, y, z and w come back as the
    // weights in index order.
    w.Apply(SplineBasis());
    return SplineTap{{i0, i, i2, i3}, {w.x, w.y, w.z, w.w}};
}

// Sum over the taps of weight x component k of the point.
template <class Component> float Blend(const SplineTap& tap, Component component) {
    return tap.weight[0] * component(tap.index[0]) + tap.weight[1] * component(tap.index[1]) +
           tap.weight[2] * component(tap.index[2]) + tap.weight[3] * component(tap.index[3]);
}

template <class Point, class Eval, class Distance>
float Length(float t0, float t1, float stepsPerUnit, Eval eval, Distance distance) {
    if (t1 < t0) std::swap(t0, t1);
    if (!(stepsPerUnit > 0.0f)) return 0.0f;
    const float step = 1.0f / stepsPerUnit;
    // From 0 to 1.3 at 4 steps per unit, step is 0.25 and steps 5.2, so five steps are taken and
    // the walk stops at 1.25.
    const float steps = (t1 - t0) / step;
    // Only a count an integer holds; a NaN interval measures nothing.
    if (!(steps >= 1.0f)) return 0.0f;
    // Limited before the cast, since converting a float beyond the int32_t range is undefined.
    const int32_t count =
        steps >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int32_t>(steps);
    Point prev = eval(t0);
    float sum = 0.0f;
    float t = t0;
    for (int32_t k = 0; k < count; ++k) {
        t = t + step;
        const Point cur = eval(t);
        // Straight chords are summed, so a coarse step cuts corners and measures a bend short.
        // Parts of the interval outside the control values add nothing, because the evaluator
        // clamps t there.
        sum = sum + distance(prev, cur);
        prev = cur;
    }
    return sum;
}

} // namespace

float SplineEval1(const float* values, int32_t n, float t) {
    // Tap needs at least one control value: with n = 0 its last index would be -1.
    if (n < 1 || !values) return 0.0f;
    const SplineTap tap = Tap(n, t);
    return Blend(tap, [&](int32_t i) { return values[i]; });
}

void SplineEval2(SVec2* out, const SVec2* points, int32_t n, float t) {
    if (n < 1 || !points) {
        out->Set(0.0f, 0.0f);
        return;
    }
    const SplineTap tap = Tap(n, t);
    out->Set(Blend(tap, [&](int32_t i) { return points[i].x; }),
             Blend(tap, [&](int32_t i) { return points[i].y; }));
}

void SplineEval3(SVec4* out, const SVec4* points, int32_t n, float t) {
    if (n < 1 || !points) {
        out->x = out->y = out->z = 0.0f;
        return;
    }
    const SplineTap tap = Tap(n, t);
    const float x = Blend(tap, [&](int32_t i) { return points[i].x; });
    const float y = Blend(tap, [&](int32_t i) { return points[i].y; });
    const float z = Blend(tap, [&](int32_t i) { return points[i].z; });
    out->x = x;
    out->y = y;
    out->z = z;
}

float SplineLength1(const float* values, int32_t n, float t0, float t1, float stepsPerUnit) {
    return Length<float>(
        t0, t1, stepsPerUnit, [&](float t) { return SplineEval1(values, n, t); },
        [](float a, float b) { return AbsF(a - b); });
}

float SplineLength2(const SVec2* points, int32_t n, float t0, float t1, float stepsPerUnit) {
    return Length<SVec2>(
        t0, t1, stepsPerUnit,
        [&](float t) {
            SVec2 p;
            SplineEval2(&p, points, n, t);
            return p;
        },
        [](const SVec2& a, const SVec2& b) {
            const float dx = a.x - b.x, dy = a.y - b.y;
            return SqrtF(dx * dx + dy * dy);
        });
}

float SplineLength3(const SVec4* points, int32_t n, float t0, float t1, float stepsPerUnit) {
    return Length<SVec4>(
        t0, t1, stepsPerUnit,
        [&](float t) {
            SVec4 p(0.0f, 0.0f, 0.0f, 0.0f);
            SplineEval3(&p, points, n, t);
            return p;
        },
        [](const SVec4& a, const SVec4& b) {
            const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
            return SqrtF(dx * dx + dy * dy + dz * dz);
        });
}
