// The player's controls: the buttons (or a replay) turned into the input block once a
// frame, the movement inside the play field and the model's banking motions.
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/Replay.h"
#include "Game/Player/PlayerBase.h"

namespace {

constexpr int32_t kReleased = -1;

// The held-frame counter of pad input i (0..7); released for a missing pad.
int32_t PadCounter(SPad* pad, int32_t i) {
    if (!pad) return kReleased;
    return i < PlayerBase::kShot ? pad->GetDirection(i) : pad->GetButton(i - PlayerBase::kShot + 1);
}

bool Held(int32_t counter) {
    return counter >= 0;
}

// The counter rules shot and bomb share for a counter c of the source: a press starts
// the player's count at 0, holding counts on and sets the held flag.
void CountPress(int32_t c, int32_t& counter, uint8_t& held) {
    if (counter < 0) {
        counter = 0;
        return;
    }
    if (c > 0) ++counter;
    held = 1;
}

// Keypad notation by (dx + 1, dy + 1); 0 where no direction is held.
constexpr int32_t kDirectionCodes[3][3] = {{7, 4, 1}, {8, 0, 2}, {9, 6, 3}};

} // namespace

void PlayerBase::HandleBegin(int32_t) {
    ReadInput();
    StepTensionTimer();
}

void PlayerBase::ReadInput() {
    if (m_status.state == PlayerStatus::kTutorial) {
        ClearInput();
        return;
    }
    Game* game = Game::Instance();
    const int32_t side = m_status.side & 1;
    int32_t c[6];
    if (game->GetPlayState()->playMode != kPlayModeDemo) {
        SPad* pad = game->GetPad(side);
        for (int32_t i = 0; i < 6; ++i)
            c[i] = PadCounter(pad, i);
    } else {
        Replay& replay = g_Replays[side];
        int32_t* r = m_replayCounters;
        if (replay.GetMode() == Replay::kRecord) {
            SPad* raw = Game::GetPadRaw(side);
            for (int32_t i = 0; i < 6; ++i)
                r[i] = PadCounter(raw, i);
        }
        if (replay.GetMode() == Replay::kRecord || replay.GetMode() == Replay::kPlay) {
            replay.Frame(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], nullptr, nullptr);
            for (int32_t i = 0; i < 6; ++i)
                c[i] = r[i];
        } else {
            // A demo side that neither records nor plays back holds nothing.
            for (int32_t& v : c)
                v = kReleased;
        }
    }

    PlayerInput& in = m_input;
    const int32_t dx = int32_t(Held(c[kRight])) - int32_t(Held(c[kLeft]));
    const int32_t dy = int32_t(Held(c[kDown])) - int32_t(Held(c[kUp]));
    in.moving = dx != 0 || dy != 0;
    if (in.moving) in.direction = kDirectionCodes[dx + 1][dy + 1];
    in.dx = dx;
    in.dy = dy;
    in.rapid = 0;

    if (Held(c[kShot])) {
        CountPress(c[kShot], in.shot, in.shotHeld);
    } else {
        const bool wasCounting = in.shot >= 0;
        in.shot = kReleased;
        in.shotHeld = 0;
        // The rapid-shot button fires only on a frame the shot counter was already up.
        if (!wasCounting && game->GetSettings()->rapidShotEnabled == 1 &&
            Held(PadCounter(game->GetPad(side), kRapid))) {
            in.shot = 0;
            in.shotHeld = 1;
            in.rapid = 1;
        }
    }
    if (Held(c[kBomb])) {
        CountPress(c[kBomb], in.bomb, in.bombHeld);
    } else {
        in.bomb = kReleased;
        in.bombHeld = 0;
    }
}

void PlayerBase::Move() {
    Game* game = Game::Instance();
    float speed = m_velnoActive ? m_status.velnoSpeed : m_status.normalSpeed;
    if (m_condition == 3) speed = speed / 3.0f;
    if (game->GetSettings()->gameMode != kGameModeArcade && m_input.dx != 0 && m_input.dy != 0)
        speed = speed * 0.70710677f;
    float* p = GetPosition();
    p[0] += static_cast<float>(m_input.dx) * speed;
    p[1] += static_cast<float>(m_input.dy) * speed;
    const float margin = game->GetPlayState()->playerMargin;
    const float left = kScreenLeft + margin, right = kScreenRight - margin;
    const float top = ScreenTop() + 64.0f, bottom = kScreenBottom - 32.0f;
    if (p[0] < 0.0f && p[0] < left) p[0] = left;
    if (p[0] >= 0.0f && p[0] > right) p[0] = right;
    if (p[1] < 0.0f && p[1] < top) p[1] = top;
    if (p[1] >= 0.0f && p[1] > bottom) p[1] = bottom;
}

void PlayerBase::SelectMotion() {
    MotionPlayer& motion = m_motionPlayer;
    constexpr int32_t kIntroThenLoop = 2;
    if (!m_input.moving) {
        const int32_t now = motion.GetMotion();
        if (now >= 1 && now <= 4)
            motion.PlayWithIntroBlend(kIntroThenLoop, 0, now + 9, MotionPlayer::kBlendFrames, 0, 0);
        else
            motion.PlayBlend(1, 0, MotionPlayer::kBlendFrames, 0, 0);
        return;
    }
    // By direction code: the motion and its turn-in.
    static constexpr int32_t kBank[10][2] = {{0, 0}, {2, 7}, {3, 8}, {1, 6}, {2, 7},
                                             {0, 0}, {1, 6}, {2, 7}, {4, 9}, {1, 6}};
    const int32_t code = m_input.direction >= 0 && m_input.direction <= 9 ? m_input.direction : 0;
    if (kBank[code][0] == 0) return;
    motion.PlayWithIntroBlend(kIntroThenLoop, kBank[code][0], kBank[code][1],
                              MotionPlayer::kBlendFrames, 0, 0);
}
