// Small-enemy movement: eleven movement types, each a set-up run once by INIT and an
// update run first in every MAIN, on the 24.8 movement state and two working words.
#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoTypes.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kFullTurn = 65536, kHalfTurn = 32768;
// Turns the heading's change per frame into a lean: a turn of 1 degree per frame asks for a bank
// of 25 degrees, before the type's own limit is applied.
constexpr float kBankGain = 25.0f;
constexpr float kBankClamp = 1.0f / 6.0f;
// The point the aimed movements head for without a targetable player.
constexpr float kNoTargetX = 0.0f, kNoTargetY = 120.0f;
// Homing follows the player for this many frames after it starts.
constexpr int32_t kHomingFrames = 3600;
// The crossing turn's pause runs while the work word counts 1..19.
constexpr int32_t kCrossPauseEnd = 20;

// One full turn in 512 steps, scaled so that 256 stands for 1.0: entry 64 is 181 and entry 128 is
// 256.
std::array<int16_t, 512> BuildSine() {
    std::array<int16_t, 512> t{};
    for (int32_t k = 0; k < 512; ++k)
        t[size_t(k)] = static_cast<int16_t>(std::lround(256.0 * std::sin(2.0 * M_PI * k / 512.0)));
    return t;
}
const std::array<int16_t, 512> kSine = BuildSine();

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

} // namespace

// The mask wraps any index into the table, negative ones too: -1 reads entry 511.
int32_t Zako::Sine(int32_t k) {
    return kSine[size_t(k & 511)];
}

// Without a definition this is movement 0, and -1 stands for an opcode out of range. A caller must
// rule out -1 before it indexes the movement tables.
int32_t Zako::Opcode() const {
    const int32_t op = m_def ? m_def->Move()->Opcode() : 0;
    return op >= 0 && op < MoveCommand::kOpcodes ? op : -1;
}

int32_t Zako::MoveParam(int32_t i) const {
    return m_def ? m_def->Move()->Param(i) : 0;
}

// Takes off or adds one turn at most, which is enough while heading and delta are each within one
// turn: 60000 + 32768 gives 27232. A sum of exactly 65536 stays as it is.
int32_t Zako::AddAngle(int32_t heading, int32_t delta) {
    int32_t h = heading + delta;
    if (h < 0)
        h += kFullTurn;
    else if (h > kFullTurn)
        h -= kFullTurn;
    return h;
}

void Zako::InitMove(int32_t x, int32_t y, int32_t angle, int32_t speed) {
    if (angle < 0) angle += kFullTurn;
    // Movement angles run the opposite way to headings, so the angle is mirrored: 49152 becomes
    // heading 16384, which moves towards larger y. Angle 0 becomes 65536, which moves the same way
    // as heading 0.
    m_move.heading = kFullTurn - angle;
    m_move.speed = speed;
    m_move.x = x;
    m_move.y = y;
    // Starting with equal headings keeps the first step from being taken for a turn and banking
    // the model.
    m_prevHeading = m_move.heading;
}

void Zako::MoveStep() {
    // While stopped the old heading is passed on, so the bank eases back to level. A heading
    // changed during the stop is noticed on the first moving step.
    if (m_move.speed == 0) {
        SetFacingAndBank(m_prevHeading);
        return;
    }
    // Reduces the heading to a table step, and adding 128 steps, a quarter turn, gives the cosine.
    // Heading 8192 is step 64, so at speed 512 both x and y grow by 181 * 512 / 256 = 362, about
    // 1.4 pixels.
    const int32_t k = (m_move.heading * 512) / kFullTurn;
    m_move.x += (Sine(k + 128) * m_move.speed) / 256;
    m_move.y += (Sine(k) * m_move.speed) / 256;
    SetFacingAndBank(m_move.heading);
}

void Zako::SetFacingAndBank(int32_t heading) {
    const int32_t delta = heading - m_prevHeading;
    m_prevHeading = heading;
    const float d = static_cast<float>(delta) / 65536.0f;
    // A jump of a quarter turn or more counts as a change of direction and asks for no bank. This
    // also covers a heading that wraps, such as 65500 to 100.
    float target = std::fabs(d) < 0.25f ? kBankGain * d : 0.0f;
    target = Clamp(target, -m_type->bankLimit, m_type->bankLimit);
    // The bank closes a sixteenth of the gap per frame, so the model rolls gradually into a turn
    // and out of it.
    m_bank += (target - m_bank) / 16.0f;
    m_bank = Clamp(m_bank, -kBankClamp, kBankClamp);
}

// Takes a 24.8 position and compares it in pixels with the player's. If the player cannot be
// targeted or is absent, the angle leads to the fixed point instead.
int32_t Zako::AimAngle(int32_t x, int32_t y, int32_t player) const {
    const float px = static_cast<float>(x) / 256.0f, py = static_cast<float>(y) / 256.0f;
    float tx = kNoTargetX, ty = kNoTargetY;
    Game* game = Game::Instance();
    if (PlayerTargetable(player)) {
        if (Player* p = game->GetPlayer(player)) {
            const float* at = p->GetPosition();
            tx = at[0];
            ty = at[1];
        }
    }
    return TurnsToFixed16(AngleTurns(ty - py, tx - px));
}

// --- 0, 1: straight lines.

void Zako::SetupLinear() {
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
}

void Zako::UpdateStep() {
    MoveStep();
}

void Zako::SetupAimed() {
    // Aims from the spawn point because m_move has no position until InitMove has run.
    const int32_t a = AimAngle(m_spawn.x, m_spawn.y, m_target);
    InitMove(m_spawn.x, m_spawn.y, a, MoveParam(0));
    // AimAngle already returns a heading, so the mirrored one that InitMove stored has to be
    // overwritten.
    m_move.heading = a;
}

// --- 2: slow down, stop, turn back and speed up.

void Zako::SetupStopReturn() {
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
    // W0 holds the braking frames and W1 the length of the stop.
    m_moveWork[0] = MoveParam(3);
    m_moveWork[1] = MoveParam(4);
}

void Zako::UpdateStopReturn() {
    int32_t& w0 = m_moveWork[0];
    int32_t& w1 = m_moveWork[1];
    // The lower bound of 1 keeps the divisions below from dividing by zero.
    const int32_t p1 = MoveParam(1), p2 = MoveParam(2), p3 = std::max(MoveParam(3), 1);
    // The last phase: W0 counts up again without a limit, so the speed keeps growing past its
    // starting value. A stop length of 0 leads here from the first frame, without braking or
    // turning back.
    if (w1 < 1) {
        ++w0;
        m_move.speed = p1 * w0 / p3 + p2;
    } else if (w0 < 1) {
        --w1;
        m_move.speed = 0;
        // The turn back falls on the last frame of the stop, while the speed is still 0.
        if (w1 < 1) m_move.heading = AddAngle(m_move.heading, kHalfTurn);
    } else {
        --w0;
        // With p1 = 512, p2 = 0 and p3 = 32 the first braking frame gives 496, and each one after
        // it 16 less, down to 0.
        m_move.speed = p1 * w0 / p3 + p2;
    }
    MoveStep();
}

// --- 3: cruise, then accelerate or brake to a target speed.

void Zako::SetupCruiseAccel() {
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
    m_moveWork[0] = MoveParam(2);
}

void Zako::UpdateCruiseAccel() {
    const int32_t target = MoveParam(3), step = MoveParam(4);
    // The count runs down to -1, so the cruise lasts one frame longer than the parameter says.
    if (m_moveWork[0] >= 0) {
        --m_moveWork[0];
    } else if (m_move.speed < target) {
        m_move.speed = std::min(m_move.speed + step, target);
    } else if (m_move.speed > target) {
        // The step carries its own sign, so braking needs a negative one: from 512 to 256 with
        // -100 the speed goes 412, 312, 256. The limit keeps it from overshooting.
        m_move.speed = std::max(m_move.speed + step, target);
    }
    MoveStep();
}

// --- 4: homing after a delay.

void Zako::SetupHoming() {
    m_moveWork[0] = 0;
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
}

void Zako::UpdateHoming() {
    const int32_t p2 = MoveParam(2);
    int32_t& w0 = m_moveWork[0];
    // The new speed is set one frame before homing begins. After that the heading is replaced
    // outright each frame, with no limit on the turn, and once the homing time is over the enemy
    // flies straight on.
    if (w0 == p2)
        m_move.speed = MoveParam(3);
    else if (w0 > p2 && w0 < p2 + kHomingFrames)
        m_move.heading = AimAngle(m_move.x, m_move.y, m_target);
    ++w0;
    MoveStep();
}

// --- 5: a curve of a fixed turn per frame.

void Zako::SetupCurve() {
    m_moveWork[0] = 0;
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
}

void Zako::UpdateCurve() {
    const int32_t p2 = MoveParam(2);
    int32_t& w0 = m_moveWork[0];
    // Adding a full turn less p3 lowers the heading by p3. With p3 = 182 over 90 frames the path
    // bends by 16380, about a quarter turn.
    if (w0 >= p2 && w0 < p2 + MoveParam(4))
        m_move.heading = AddAngle(m_move.heading, kFullTurn - MoveParam(3));
    ++w0;
    MoveStep();
}

// --- 6: vertical flight that turns once across the path of a player ahead.

void Zako::SetupCross() {
    m_moveWork[0] = 0;
    const int32_t p0 = MoveParam(0);
    // The double modulo brings negative angles into 0..65535: -16384 becomes 49152. W1 is 1 for
    // the half whose mirrored heading leads towards larger y.
    m_moveWork[1] = (p0 % kFullTurn + kFullTurn) % kFullTurn < kHalfTurn ? 0 : 1;
    InitMove(m_spawn.x, m_spawn.y, p0, MoveParam(1));
}

// The turn is made once, on the first frame a targetable player lies ahead; the enemy then
// holds still for 19 frames (W0 counting 1..19) before it flies on in the new heading.
void Zako::UpdateCross() {
    int32_t& w0 = m_moveWork[0];
    // Neither position nor bank heading moves on during the pause, although m_move.heading already
    // holds the new direction. W0 ends at 20, so the turn below cannot happen again.
    if (w0 >= 1 && w0 < kCrossPauseEnd) {
        ++w0;
        SetFacingAndBank(m_prevHeading);
        return;
    }
    // The step comes first, so the player is compared with the position the enemy has just
    // reached.
    MoveStep();
    if (w0 == 0 && CrossTurn(m_moveWork[1])) w0 = 1;
}

// Positions compared in pixels: the enemy's 24.8 position against the player's.
bool Zako::CrossTurn(int32_t down) {
    Game* game = Game::Instance();
    const float ex = static_cast<float>(m_move.x) / 256.0f;
    const float ey = static_cast<float>(m_move.y) / 256.0f;
    const float* best = nullptr;
    float bestDx = 0.0f;
    for (int32_t side = 0; side < 2; ++side) {
        if (!PlayerTargetable(side)) continue;
        Player* p = game->GetPlayer(side);
        if (!p) continue;
        const float* at = p->GetPosition();
        const bool ahead = down ? at[1] >= ey : at[1] <= ey;
        if (!ahead) continue;
        const float dx = std::fabs(at[0] - ex);
        // Of the players ahead the one nearest in x wins; on a tie side 0 is kept.
        if (!best || dx < bestDx) {
            best = at;
            bestDx = dx;
        }
    }
    if (!best) return false;
    if (ex <= best[0])
        m_move.heading = 0;
    else
        m_move.heading = AddAngle(m_move.heading, kHalfTurn);
    return true;
}

// --- 7: a weave down the screen around the spawn x.

void Zako::SetupWeave() {
    m_moveWork[0] = MoveParam(3);
    m_moveWork[1] = m_spawn.x;
    // 49152 is mirrored to heading 16384, straight towards larger y.
    InitMove(m_spawn.x, m_spawn.y, 49152, MoveParam(0));
}

void Zako::UpdateWeave() {
    const int32_t p0 = MoveParam(0), p1 = MoveParam(1), p2 = std::max(MoveParam(2), 1);
    int32_t& w0 = m_moveWork[0];
    // p1 is the half width in pixels, p2 the frames of one full weave. With p1 = 40 a quarter of
    // the way through, the offset is 10240, or 40 pixels.
    const int32_t offset =
        static_cast<int32_t>(SinFixedTurn(w0 * kFullTurn / p2) * static_cast<float>(p1) * 256.0f);
    // Set from the spawn x rather than added up, so rounding cannot make the weave drift.
    m_move.x = m_moveWork[1] + offset;
    m_move.y += p0;
    // MoveStep is not called in this movement, so the heading serves facing and bank and does not
    // move the enemy.
    m_move.heading =
        TurnsToFixed16(AngleTurns(static_cast<float>(p0), static_cast<float>(offset / 256)));
    SetFacingAndBank(m_move.heading);
    if (++w0 >= p2) w0 = 0;
}

// --- 8: ease down, stop, turn to a second heading and ease back up.

void Zako::SetupStopTurn() {
    m_moveWork[0] = 0;
    m_moveWork[1] = MoveParam(4);
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(2));
}

void Zako::UpdateStopTurn() {
    int32_t& phase = m_moveWork[0];
    int32_t& w1 = m_moveWork[1];
    // Dividing the remaining gap by the frames left lands exactly on the target speed: from 512 to
    // 0 in four frames gives 384, 256, 128, 0.
    if (w1 > 0) {
        if (phase == 0)
            m_move.speed += (MoveParam(3) - m_move.speed) / w1;
        else if (phase == 2)
            m_move.speed += (MoveParam(2) - m_move.speed) / w1;
    } else {
        // Phase 0 slows down, 1 waits and 2 speeds up on the second heading. From phase 3 on no
        // case matches, and the enemy keeps its speed and heading.
        if (phase == 0) {
            w1 = MoveParam(5);
            m_move.speed = 0;
        } else if (phase == 1) {
            w1 = MoveParam(4);
            m_move.heading = kFullTurn - MoveParam(1);
            m_move.speed = MoveParam(3);
        }
        ++phase;
    }
    --w1;
    MoveStep();
}

// --- 9: surface from the depth, hold, leave.

void Zako::SetupSurface() {
    const int32_t p3 = MoveParam(3);
    m_level = p3 * 100 / 100;
    m_moveWork[0] = 0;
    m_moveWork[1] = MoveParam(4);
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
    if (m_typeIndex == kZakoTypeSwimmer) {
        // A swimmer's body is active from the start but ignores hits; other types have no active
        // body until they are fully up.
        SetBodyActive(true);
        m_ignoreHits = 1;
    } else {
        SetBodyActive(p3 == 100);
    }
}

void Zako::UpdateSurface() {
    int32_t& phase = m_moveWork[0];
    int32_t& w1 = m_moveWork[1];
    const bool swimmer = m_typeIndex == kZakoTypeSwimmer;
    // Phase 0 rises along a curve while speed and level close in on their targets, 1 holds still,
    // and 2 leaves with p8 added to the speed every frame.
    if (phase == 0) {
        m_move.heading = AddAngle(m_move.heading, kFullTurn - MoveParam(5));
        if (w1 > 0) {
            m_move.speed += (MoveParam(2) - m_move.speed) / w1;
            m_level += (100 - m_level) / w1;
        }
    } else if (phase == 2) {
        m_move.speed += MoveParam(8);
    }
    if (w1 <= 0) {
        if (swimmer) {
            // W1 keeps falling below 0 once the enemy leaves, and those 30 frames roll a swimmer
            // over by half a turn. It starts to take hits when the roll is complete.
            m_flip = EaseInSine(0.0f, 0.5f, std::min(static_cast<float>(-w1) / 30.0f, 1.0f));
            if (w1 <= -30) {
                SetBodyActive(true);
                m_ignoreHits = 0;
            }
        }
        if (phase == 0) {
            m_move.speed = 0;
            if (!swimmer) SetBodyActive(true);
            w1 = MoveParam(6);
            phase = 1;
        }
        // A separate test rather than an else, so a hold of 0 frames goes straight on to leaving
        // in the same update.
        if (phase == 1 && w1 <= 0) {
            m_move.heading = kFullTurn - MoveParam(7);
            m_move.speed = MoveParam(9);
            phase = 2;
        }
    }
    --w1;
    MoveStep();
}

// --- 10: rise from a lower level after a delay.

void Zako::SetupRise() {
    const int32_t p2 = MoveParam(2);
    m_level = p2 * 100 / 100;
    m_moveWork[0] = 0;
    m_moveWork[1] = MoveParam(3);
    // Below level 100 the body stays inactive until UpdateRise has finished the climb.
    SetBodyActive(p2 == 100);
    InitMove(m_spawn.x, m_spawn.y, MoveParam(0), MoveParam(1));
}

void Zako::UpdateRise() {
    int32_t& phase = m_moveWork[0];
    int32_t& w1 = m_moveWork[1];
    // Speed and level share the countdown, so both reach their targets on the same frame.
    if (phase == 1 && w1 > 0) {
        m_move.speed += (MoveParam(5) - m_move.speed) / w1;
        m_level += (100 - m_level) / w1;
    }
    if (w1 >= 0) {
        --w1;
        if (w1 < 0) {
            if (phase == 0) {
                const int32_t p4 = MoveParam(4);
                // A rise time of 0 leaves W1 at -1, which ends the countdown here: level, speed
                // and body stay as set up.
                w1 = p4 != 0 ? p4 : -1;
            } else if (phase == 1) {
                SetBodyActive(true);
            }
            ++phase;
        }
    }
    MoveStep();
}

// Indexed by opcode, so this table and kMoveUpdate must keep the same order. The two straight
// movements differ in set-up only and share UpdateStep.
const Zako::MoveFn Zako::kMoveSetup[MoveCommand::kOpcodes] = {
    &Zako::SetupLinear,   &Zako::SetupAimed,   &Zako::SetupStopReturn, &Zako::SetupCruiseAccel,
    &Zako::SetupHoming,   &Zako::SetupCurve,   &Zako::SetupCross,      &Zako::SetupWeave,
    &Zako::SetupStopTurn, &Zako::SetupSurface, &Zako::SetupRise};
const Zako::MoveFn Zako::kMoveUpdate[MoveCommand::kOpcodes] = {
    &Zako::UpdateStep,     &Zako::UpdateStep,    &Zako::UpdateStopReturn, &Zako::UpdateCruiseAccel,
    &Zako::UpdateHoming,   &Zako::UpdateCurve,   &Zako::UpdateCross,      &Zako::UpdateWeave,
    &Zako::UpdateStopTurn, &Zako::UpdateSurface, &Zako::UpdateRise};
