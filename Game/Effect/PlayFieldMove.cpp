/*
 * Steps a point in one of eight directions and holds it inside the play field. MoveInPlayField
 * clamps after the step, and IsOutsidePlayField tests against the same margin and gaps, so the two
 * have to change together.
 */
#include "Game/Effect/PlayFieldMove.h"

#include "Game/Core/Game.h"

#include <algorithm>

namespace {

constexpr float kDiagonal = 0.70710677f;
// Three rows for dy = -1, 0, 1, each with three columns for dx. Diagonal parts are 0.7071, so a
// diagonal step is as long as a straight one.
constexpr float kStepX[9] = {-kDiagonal, 0, kDiagonal, -1, 0, 1, -kDiagonal, 0, kDiagonal};
constexpr float kStepY[9] = {-kDiagonal, -1, -kDiagonal, 0, 0, 0, kDiagonal, 1, kDiagonal};
constexpr float kTopGap = 64.0f, kBottomGap = 32.0f;

float ViewMargin() {
    Game* game = Game::Instance();
    return game->GetPlayState()->playerMargin;
}

} // namespace

void MoveEightWay(float* x, float* y, int32_t dx, int32_t dy, float speed) {
    // dx = 1 and dy = -1 give 3 x 0 + 2 = 2, the step (0.7071, -0.7071).
    const int32_t k = 3 * (std::clamp(dy, -1, 1) + 1) + (std::clamp(dx, -1, 1) + 1);
    *x += speed * kStepX[k];
    *y += speed * kStepY[k];
}

void MoveInPlayField(float* x, float* y, int32_t dx, int32_t dy, float speed) {
    const float m = ViewMargin();
    MoveEightWay(x, y, dx, dy, speed);
    if (*x < ScreenLeft() + m) *x = ScreenLeft() + m;
    if (*x > ScreenRight() - m) *x = ScreenRight() - m;
    if (*y < ScreenTop() + kTopGap) *y = ScreenTop() + kTopGap;
    if (*y > ScreenBottom() - kBottomGap) *y = ScreenBottom() - kBottomGap;
}

bool IsOutsidePlayField(float x, float y, float extra) {
    const float m = ViewMargin();
    return x < ScreenLeft() + m + extra || x > ScreenRight() - m - extra ||
           y < ScreenTop() + kTopGap + extra || y > ScreenBottom() - kBottomGap - extra;
}
