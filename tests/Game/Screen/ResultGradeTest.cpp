/*
 * Pins the points that a stage's figures earn and the grade their sum leads to. The first test
 * changes one figure at a time from a one-point base and checks the sum at the limits of that
 * figure's bands. The second combines figures, first at the extremes with and without continues,
 * then by a search for a set of figures that reaches each limit of the grade bands. Both go
 * through the same small wrappers, so a figure that a case leaves alone keeps its base value.
 */
#include "Game/Screen/ResultGrade.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The seven figures; the base earns 1 point (the stage score's lowest band) and nothing else.
struct Figures {
    int32_t items = 0;
    // Four is the damage count that earns 0. A default of 0 would earn 20 points and lift every
    // sum in the tables below.
    uint32_t damage = 4;
    uint32_t continues = 0;
    int32_t actions = 0;
    uint32_t score = 0;
    int32_t bosses = 0;
    int32_t time = 0;
};

// The figures are passed by position and convert silently between signed and unsigned, so two
// swapped arguments would still compile. The order has to match here and in Grade.
int32_t Sum(const Figures& f) {
    return ResultPointSum(f.items, f.damage, f.continues, f.actions, f.score, f.bosses, f.time);
}
int32_t Grade(const Figures& f) {
    return CalcResultGrade(f.items, f.damage, f.continues, f.actions, f.score, f.bosses, f.time);
}

struct Band {
    // Wide enough for both INT_MAX and UINT_MAX; the setter of each case narrows it to the type of
    // its field.
    int64_t value;
    int32_t points;
};

// Each figure's points at the edges of its bands, the others at the base.
TEST(ResultGrade, EachFigureEarnsItsBandsPointsAtBothEdges) {
    struct Case {
        const char* figure;
        void (*set)(Figures&, int64_t);
        std::vector<Band> bands;
    };
    // Where a band spans several values, the rows give its last value and the first of the next,
    // so a limit moved by one fails: 100 items earn 0, 101 earn 2. Points need not rise with the
    // figure: two bosses earn 20, three earn nothing. The UINT_MAX rows also catch a signed
    // comparison, which would see -1.
    const Case cases[] = {
        {"items",
         [](Figures& f, int64_t v) { f.items = int32_t(v); },
         {{-5, 0},
          {100, 0},
          {101, 2},
          {300, 2},
          {301, 4},
          {800, 4},
          {801, 6},
          {1500, 6},
          {1501, 8},
          {2500, 8},
          {2501, 10},
          {4000, 10},
          {4001, 12},
          {6000, 12},
          {6001, 16},
          {9000, 16},
          {9001, 20},
          {INT_MAX, 20}}},
        {"damage",
         [](Figures& f, int64_t v) { f.damage = uint32_t(v); },
         {{0, 20},
          {1, 10},
          {2, 5},
          {3, 3},
          {4, 0},
          {5, -3},
          {6, -5},
          {7, -10},
          {8, -20},
          {9, -30},
          {UINT_MAX, -30}}},
        {"continues",
         [](Figures& f, int64_t v) { f.continues = uint32_t(v); },
         {{0, 0}, {1, -10}, {2, -20}, {3, -30}, {4, -40}, {5, -50}, {UINT_MAX, -50}}},
        {"actions",
         [](Figures& f, int64_t v) { f.actions = int32_t(v); },
         {{-1, 0},
          {99, 0},
          {100, 2},
          {199, 2},
          {200, 4},
          {499, 4},
          {500, 6},
          {699, 6},
          {700, 8},
          {999, 8},
          {1000, 10},
          {1499, 10},
          {1500, 14},
          {1999, 14},
          {2000, 20},
          {INT_MAX, 20}}},
        {"score",
         [](Figures& f, int64_t v) { f.score = uint32_t(v); },
         {{0, 1},         {999999, 1},    {1000000, 2},   {1999999, 2},   {2000000, 4},
          {3999999, 4},   {4000000, 6},   {6999999, 6},   {7000000, 8},   {10999999, 8},
          {11000000, 10}, {15999999, 10}, {16000000, 12}, {21999999, 12}, {22000000, 14},
          {29999999, 14}, {30000000, 16}, {39999999, 16}, {40000000, 18}, {59999999, 18},
          {60000000, 20}, {UINT_MAX, 20}}},
        {"bosses",
         [](Figures& f, int64_t v) { f.bosses = int32_t(v); },
         {{-1, 0}, {0, 0}, {1, 10}, {2, 20}, {3, 0}}},
        {"time",
         [](Figures& f, int64_t v) { f.time = int32_t(v); },
         {{-1, 0},
          {600, 0},
          {601, 2},
          {1800, 2},
          {1801, 4},
          {3000, 4},
          {3001, 8},
          {4200, 8},
          {4201, 12},
          {5400, 12},
          {5401, 16},
          {6600, 16},
          {6601, 20},
          {INT_MAX, 20}}},
    };
    const int32_t base = Sum(Figures{});
    // Stops the test here if the base is off, since nearly every expectation below is built on it.
    ASSERT_EQ(base, 1);
    // The score's own lowest band is the base's one point.
    for (const Case& c : cases)
        for (const Band& b : c.bands) {
            Figures f;
            c.set(f, b.value);
            // A score replaces the base's own point, while the other figures add to it: 1000000
            // points of score give 2, but 101 items give 1 + 2 = 3.
            const int32_t expected = std::string(c.figure) == "score" ? b.points : base + b.points;
            EXPECT_EQ(Sum(f), expected) << c.figure << " " << b.value;
        }
}

TEST(ResultGrade, SumsGradeFromTheTopAndContinuesMoveIntoTheContinuedGrades) {
    auto with = [](int32_t items, int32_t actions, int32_t time, int32_t bosses, uint32_t damage) {
        Figures f;
        f.items = items;
        f.actions = actions;
        f.time = time;
        f.bosses = bosses;
        f.damage = damage;
        return f;
    };
    // Every figure at its best: 120 and grade 0; one continue costs 10 and gives 8.
    Figures best = with(9001, 2000, 6601, 2, 0);
    best.score = 60000000;
    EXPECT_EQ(Sum(best), 120);
    EXPECT_EQ(Grade(best), 0);
    // 110 is still in the top band, which reaches down to 105, so the 8 comes from the continue
    // alone: grade 0 moved up by 8.
    best.continues = 1;
    EXPECT_EQ(Sum(best), 110);
    EXPECT_EQ(Grade(best), 8);
    // Driven below 0: by damage alone grade 7, with continues 15.
    Figures worst = with(0, 0, 0, 0, 9);
    EXPECT_EQ(Sum(worst), -29);
    EXPECT_EQ(Grade(worst), 7);
    // Seven continues cost the same 50 as five, so the sum is 1 - 30 - 50 = -79. Grade 7 already
    // holds at -29, and the shift by 8 makes it 15.
    worst.continues = 7;
    EXPECT_EQ(Grade(worst), 15);

    // The grade at both edges of every band of sums, each sum made of some figures.
    const struct {
        int32_t sum, grade;
    } edges[] = {{120, 0}, {105, 0}, {104, 1}, {95, 1}, {94, 2}, {84, 2}, {83, 3}, {68, 3},
                 {67, 4},  {47, 4},  {46, 5},  {26, 5}, {25, 6}, {11, 6}, {10, 7}, {1, 7}};
    // Continues stay at 0 in this search, which keeps the grades within 0 to 7. The loops use the
    // first value of a band, so each step changes the sum by known points: 11 is met with one
    // damage (10) and a score of 0 (1), all else at the base.
    for (const auto& e : edges) {
        bool found = false;
        for (int32_t items : {0, 101, 301, 801, 1501, 2501, 4001, 6001, 9001})
            for (int32_t actions : {0, 100, 200, 500, 700, 1000, 1500, 2000})
                for (int32_t time : {0, 601, 1801, 3001, 4201, 5401, 6601})
                    for (uint32_t damage : {0u, 1u, 2u, 3u, 4u})
                        for (int32_t bosses : {0, 1, 2})
                            for (uint32_t score : {0u, 1000000u, 60000000u}) {
                                Figures f = with(items, actions, time, bosses, damage);
                                f.score = score;
                                // Only the first match is graded; the remaining combinations are
                                // passed over.
                                if (found || Sum(f) != e.sum) continue;
                                found = true;
                                EXPECT_EQ(Grade(f), e.grade) << e.sum;
                            }
        // Without this, a sum that no combination reaches would pass with its grade unchecked.
        EXPECT_TRUE(found) << e.sum;
    }
}

} // namespace
