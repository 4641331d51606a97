/*
 * Plays one bullet pattern as a timed series of volleys. HandleMain counts frames and starts a
 * volley; the fire method for the pattern's kind takes its shared angles from PrepareVolley,
 * passes the bullets to Emit and closes with EndVolley, whose volley count HandleMain then tests
 * to end a cycle. The last aims are static, so an emitter that finds no target can reuse a
 * direction another one found. Setup resets the target and speed settings, so their setters have
 * to be called after it.
 */
#include "Game/Stage/EShotGen.h"

#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandUnit.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRecords.h"
#include "Vrek/Graphic/SMathTurn.h"

int32_t EShotGen::s_lastAimAngle = 0;
int32_t EShotGen::s_lastAimAt = 0;

namespace {

// The perspective of the play field's plane: a point z in front of it seen on it.
float ScreenScale(float z) {
    return 2560.0f / (2560.0f + z);
}

int32_t AimFlag(int32_t direction) {
    return static_cast<int32_t>((static_cast<uint32_t>(direction) >> 16) & 0xFu);
}

} // namespace

EShotGen::EShotGen() {
    Setup(nullptr, nullptr, 0);
}

void EShotGen::Setup(const float* source, const TamaRecord* pattern, int32_t angleOffset, int32_t) {
    // Falling back to the own copy keeps m_source from being null, which Emit and AimAt rely on.
    m_source = source ? source : &m_sourceCopy.x;
    m_pattern = pattern;
    m_angleOffset = angleOffset;
    m_targetPlayer = -1;
    m_useTargetPoint = 0;
    m_fixedSpeed = 1;
    m_speedScale = 1.0f;
}

void EShotGen::SetupAtCopy(const float* source, const TamaRecord* pattern, int32_t angleOffset,
                           int32_t flag) {
    if (source) m_sourceCopy.Set(source[0], source[1], source[2], 0.0f);
    Setup(nullptr, pattern, angleOffset, flag);
}

void EShotGen::HandleInit(int32_t cycles) {
    SetName("EShotGen");
    m_cycles = cycles;
    m_cyclesDone = m_frame = m_volleysDone = m_turnOffset = 0;
    m_resting = 0;
    SetResult(0);
}

// With interval 10, 3 volleys and 2 cycles, volleys go out on calls 1, 11 and 21; call 30 ends the
// cycle, calls 31 to 40 rest and call 41 opens the next. The last cycle has no rest: call 70 kills
// the process.
void EShotGen::HandleMain(int32_t arg) {
    if (arg == 1) {
        Kill(0);
        return;
    }
    // Without a pattern the emitter fires nothing and ends after one interval a cycle.
    const int32_t kind = m_pattern ? m_pattern->Kind() : -1;
    const int32_t interval = m_pattern ? m_pattern->Interval() : 1;
    const int32_t volleys = m_pattern ? m_pattern->Volleys() : 0;
    if (!m_resting && m_frame == 0) {
        // Kinds 3 and above fire nothing.
        if (kind == kFan) FireFan();
        if (kind == kGradedFan) FireGradedFan();
        if (kind == kScatter) FireScatter();
    }
    ++m_frame;
    // Kind 3 leaves here each frame, so its cycles are not counted and cannot end it.
    if (kind == kNoTiming || m_frame < interval) return;
    m_frame = 0;
    if (m_resting) {
        m_resting = 0;
    } else if (m_volleysDone >= volleys) {
        ++m_cyclesDone;
        m_volleysDone = 0;
        m_resting = 1;
        m_turnOffset = 0;
        if (m_cyclesDone >= m_cycles) Kill(0);
    }
}

// Truncation is toward zero: for -8 to 8, all values between -1 and 1 become 0, which comes up
// about twice as often as 1.
int32_t EShotGen::RandRange(int32_t lo, int32_t hi) {
    return static_cast<int32_t>(static_cast<float>(lo) + static_cast<float>(hi - lo) * RandUnit());
}

// A fan of n bullets has n - 1 gaps: an arc of 128 over 5 bullets gives 32. The test keeps a
// single bullet from dividing by zero.
int32_t EShotGen::SpreadStep(int32_t arc, int32_t count) {
    return count < 2 ? 0 : arc / (count - 1);
}

EShotGen::Volley EShotGen::PrepareVolley() {
    const TamaRecord& t = *m_pattern;
    Volley v{};
    // The aim flag stays in the word: each unit of it adds 65536 / 512 = 128 whole turns, which
    // leave the sine and cosine in Emit unchanged.
    v.base = t.Direction();
    if (t.Count() > 1) v.base += -t.Arc() / 2;
    if (AimFlag(t.Direction()) != 0) v.base += FixedTurnsToUnits(AimAngle());
    const int32_t half = FixedTurnsToUnits(t.Jitter() / 2);
    // One draw serves the whole volley, so its bullets shift together and keep their spacing.
    v.jitter = RandRange(-half, half);
    v.step = SpreadStep(t.Arc(), t.Count());
    return v;
}

void EShotGen::FireFan() {
    const Volley v = PrepareVolley();
    const TamaRecord& t = *m_pattern;
    for (int32_t i = 0; i < t.Count(); ++i) {
        const int32_t speed = RandRange(t.SpeedMin(), t.SpeedMax());
        Emit(m_source, v.step * i + v.base + v.jitter + m_turnOffset, speed);
    }
    EndVolley();
}

void EShotGen::FireGradedFan() {
    const Volley v = PrepareVolley();
    const TamaRecord& t = *m_pattern;
    const int32_t speedStep = t.Count() != 1 ? (t.SpeedMax() - t.SpeedMin()) / (t.Count() - 1) : 0;
    for (int32_t i = 0; i < t.Count(); ++i)
        Emit(m_source, v.step * i + v.base + v.jitter + m_turnOffset, t.SpeedMin() + speedStep * i);
    EndVolley();
}

void EShotGen::FireScatter() {
    const Volley v = PrepareVolley();
    const TamaRecord& t = *m_pattern;
    for (int32_t i = 0; i < t.Count(); ++i) {
        // Separate statements fix the order of the two draws; C++ leaves the order of a call's
        // arguments open.
        const int32_t a = RandRange(0, t.Arc()) + v.base;
        const int32_t speed = RandRange(t.SpeedMin(), t.SpeedMax());
        Emit(m_source, v.jitter + m_turnOffset + a, speed);
    }
    EndVolley();
}

void EShotGen::EndVolley() {
    // Added once the bullets are out, so a cycle's first volley is unturned: a turn of 16 gives 0,
    // 16, 32.
    m_turnOffset += m_pattern->Turn();
    ++m_volleysDone;
}

int32_t EShotGen::AimAngle() {
    if ((m_targetPlayer == 0 || m_targetPlayer == 1) && !IsPlayerTargetable(m_targetPlayer)) {
        m_targetPlayer = 1 - m_targetPlayer;
        if (!IsPlayerTargetable(m_targetPlayer)) m_targetPlayer = -1;
    }
    int32_t result = s_lastAimAngle;
    if (m_targetPlayer == 0 || m_targetPlayer == 1) {
        result = AimAt(m_targetPlayer);
    } else {
        switch (AimFlag(m_pattern->Direction())) {
        case 0:
            result = 0;
            break;
        case 1:
            result = AimAt(0);
            break;
        case 2:
            result = AimAt(1);
            break;
        case 3:
            // The pick is kept for later volleys. The test at the top moves it to the other player
            // when needed, and only with neither targetable is a new pick made.
            m_targetPlayer = SelectTargetPlayer();
            result = AimAt(m_targetPlayer);
            break;
        default:
            break;
        }
    }
    s_lastAimAngle = result;
    return result;
}

int32_t EShotGen::AimAt(int32_t side) {
    SVec4 target = m_targetPoint;
    if (!m_useTargetPoint) {
        Game* game = Game::Instance();
        Player* player = nullptr;
        if (side == 0) player = game->GetPlayer1();
        if (side == 1) player = game->GetPlayer2();
        if (!player) return s_lastAimAt;
        const float* at = player->GetPosition();
        target.Set(at[0], at[1], at[2], 1.0f);
    }
    const float ts = ScreenScale(target.z), ss = ScreenScale(m_source[2]);
    const float tx = target.x * ts, ty = target.y * ts;
    const float sx = m_source[0] * ss, sy = m_source[1] * ss;
    // Both points are compared as projected, matching the place Emit fires from. Positions have y
    // downwards, so the difference is negated to get an angle with y up.
    s_lastAimAt = TurnsToFixed16(AngleTurns(-(ty - sy), tx - sx));
    return s_lastAimAt;
}

float EShotGen::SpeedFactor() const {
    Game* game = Game::Instance();
    if (game->GetPlayState()->playMode == kPlayModeDemo) return 1.0f;
    const int32_t d = game->GetSettings()->difficulty;
    return d >= 0 && d < 5 ? kDifficultySpeed[d] : 1.0f;
}

// Direction 128 at speed 250 gives t = 0.5 and v = 2.5, so vx is 0 and vy is -2.5, straight up the
// screen. The added quarter turn makes direction 0 point along +x.
void EShotGen::Emit(const float* source, int32_t direction, int32_t speed) {
    direction += FixedTurnsToUnits(m_angleOffset);
    const float t = static_cast<float>(direction) / 512.0f + 0.25f;
    float v = static_cast<float>(speed) / 100.0f * m_speedScale;
    if (!m_fixedSpeed) v *= SpeedFactor();
    const float vx = SinTurn(t) * v, vy = CosTurn(t) * v;
    const float s = ScreenScale(source[2]);
    const float x = s * source[0], y = s * source[1];
    // Such a pattern still runs its timing, its aim and its random draws; just the shot is left
    // out.
    if (m_pattern->ShotKind() == kUnfiredShotKind) return;
    // The emitter tests run without the shot manager.
    if (EShotMan* shots = GetEShotMan()) shots->Fire(m_pattern->ShotKind(), x, y, 0.0f, vx, vy);
}
