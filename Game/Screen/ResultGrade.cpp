/*
 * Turns the seven figures of a stage into points, adds them and compares the sum with falling
 * floors to find the grade. PointsOf handles the banded figures and takes the first band that
 * fits, so the limits in a table must rise. Exact handles damage and continues, using the value
 * itself as the index.
 */
#include "Game/Screen/ResultGrade.h"

namespace {

// A band: figures up to `last` (inclusive) earn `points`.
template <class T> struct Band {
    T last;
    int32_t points;
};

template <class T, int32_t N> int32_t PointsOf(T value, const Band<T> (&bands)[N], int32_t top) {
    // With kActionBands, 199 earns 2 and 200 earns 4; a value beyond the last limit earns top.
    for (const Band<T>& b : bands)
        if (value <= b.last) return b.points;
    return top;
}

constexpr Band<int32_t> kItemBands[] = {{100, 0},  {300, 2},   {800, 4},   {1500, 6},
                                        {2500, 8}, {4000, 10}, {6000, 12}, {9000, 16}};
constexpr Band<int32_t> kActionBands[] = {{99, 0},  {199, 2},   {499, 4},  {699, 6},
                                          {999, 8}, {1499, 10}, {1999, 14}};
constexpr Band<uint32_t> kScoreBands[] = {
    {999999, 1},    {1999999, 2},   {3999999, 4},   {6999999, 6},   {10999999, 8},
    {15999999, 10}, {21999999, 12}, {29999999, 14}, {39999999, 16}, {59999999, 18}};
constexpr Band<int32_t> kTimeBands[] = {{600, 0},  {1800, 2},  {3000, 4},
                                        {4200, 8}, {5400, 12}, {6600, 16}};
constexpr int32_t kDamagePoints[] = {20, 10, 5, 3, 0, -3, -5, -10, -20};
constexpr int32_t kContinuePoints[] = {0, -10, -20, -30, -40};
// Lowest sum of each grade, best first.
constexpr int32_t kGradeFloors[] = {105, 95, 84, 68, 47, 26, 11};

template <int32_t N> int32_t Exact(uint32_t value, const int32_t (&table)[N], int32_t other) {
    // Damage 8 is the last table entry, -20; from 9 on it costs 30.
    return value < uint32_t(N) ? table[value] : other;
}

} // namespace

int32_t ResultPointSum(int32_t itemCount, uint32_t damage, uint32_t continues, int32_t actionCount,
                       uint32_t stageScore, int32_t bossKills, int32_t timeUnits) {
    int32_t sum = PointsOf(itemCount, kItemBands, 20);
    sum += Exact(damage, kDamagePoints, -30);
    sum += Exact(continues, kContinuePoints, -50);
    sum += PointsOf(actionCount, kActionBands, 20);
    sum += PointsOf(stageScore, kScoreBands, 20);
    // Counts other than 1 and 2 earn nothing.
    sum += bossKills == 1 ? 10 : bossKills == 2 ? 20 : 0;
    sum += PointsOf(timeUnits, kTimeBands, 20);
    return sum;
}

int32_t CalcResultGrade(int32_t itemCount, uint32_t damage, uint32_t continues, int32_t actionCount,
                        uint32_t stageScore, int32_t bossKills, int32_t timeUnits) {
    int32_t sum =
        ResultPointSum(itemCount, damage, continues, actionCount, stageScore, bossKills, timeUnits);
    if (sum < 0) sum = 0;
    // Stands for sums below 11. A sum of 70 misses 105, 95 and 84 but reaches 68, so the grade is
    // 3, or 11 after a continue.
    int32_t grade = 7;
    for (int32_t g = 0; g < 7; ++g)
        if (sum >= kGradeFloors[g]) {
            grade = g;
            break;
        }
    return continues != 0 ? grade + 8 : grade;
}
