#include "Game/Screen/TitleMenu.h"

#include "Game/Core/GameSettings.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/StageCode.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Input/SPad.h"

namespace {

bool Skipped(uint32_t mask, int32_t v) {
    return v >= 0 && v < 32 && ((mask >> v) & 1u) != 0;
}

// +1 for the first direction, -1 for the second: on the press, else while one alone is
// held for a multiple of the repeat frames.
int32_t Direction(int32_t plus, int32_t minus, int32_t repeat) {
    if (plus == 0) return 1;
    if (minus == 0) return -1;
    if (plus > 0 && minus <= 0 && plus % repeat == 0) return 1;
    if (minus > 0 && plus <= 0 && minus % repeat == 0) return -1;
    return 0;
}

} // namespace

void TitleCursor::Step(int32_t dir, int32_t min, int32_t max, uint32_t skipMask) {
    int32_t v = bytes[level];
    if (dir != 0) {
        // At most one lap, so that a mask over the whole range cannot hold the frame.
        for (int32_t i = 0; i < max - min + 1; ++i) {
            v += dir > 0 ? -1 : 1;
            if (v < min) v = max;
            if (v > max) v = min;
            if (!Skipped(skipMask, v)) break;
        }
    }
    if (v > max) v = max;
    bytes[level] = static_cast<int8_t>(v);
}

uint32_t MainMenuSkipMask(bool bothAssigned) {
    return bothAssigned ? 1u << kRowPractice : (1u << kRowDualStart) | (1u << kRowPractice);
}

TitleMenuInput ReadTitleMenuInput(const SPad& pad) {
    TitleMenuInput in;
    in.vertical = Direction(pad.GetDirection(SPad::UP), pad.GetDirection(SPad::DOWN), 8);
    in.horizontal = Direction(pad.GetDirection(SPad::RIGHT), pad.GetDirection(SPad::LEFT), 4);
    // The menu pad's Enter is its first button, Escape its second.
    in.confirm = pad.GetShot() == 0;
    in.cancel = pad.GetBomb() == 0;
    return in;
}

int32_t ConfirmSide(int32_t lastDevice, const SBitFlags& pad0, const SBitFlags& pad1) {
    const int32_t device = lastDevice - 1;
    // No device (or none since a reset) has no bit to test.
    if (device < 0 || device >= 32) return -1;
    if (pad0.Test(device)) return 0;
    if (pad1.Test(device)) return 1;
    return -1;
}

int32_t StartSwap(int32_t row, int32_t side) {
    if (row == kRow1PStart) return side != 0 ? 1 : 0;
    if (row == kRow2PStart) return side != 1 ? 1 : 0;
    return 0;
}

void ApplyTitleStart(int32_t choice, const TitlePracticeOptions& options,
                     const GameSettings& settings, PlayState& play) {
    if (choice == kStart1P || choice == kStartDual) play.joined[0] = 1;
    if (choice == kStart2P || choice == kStartDual) play.joined[1] = 1;
    play.arrangedMusicOn = options.bytes[1];
    if (options.bytes[2] == 0) {
        play.playMode = kPlayModeNormal;
        if (settings.practiceStage != 0) {
            play.playMode = kPlayModePractice;
            play.talkScriptsOn = 1;
            play.narrationVoiceOn = 1;
            play.characterVoicesOn = 1;
        }
    } else if (options.word >= 1 && options.word <= 3) {
        play.playMode = kPlayModeExtra1 + options.word - 1;
    }
}

void SetAttractCurve(KeyCurve& curve, int32_t wait) {
    curve.Create(3, 0);
    curve.SetKey(0, 0.0f, 1.0f, kCurveLinear);
    curve.SetKey(1, static_cast<float>(wait), 1.0f, kCurveLinear);
    curve.SetKey(2, static_cast<float>(wait + kTitleFadeFrames), 0.0f, kCurveLinear);
}

int32_t AttractDemoCode(int32_t demoCounter) {
    static constexpr int32_t kCodes[3] = {kStage1, kStage2, kStage3};
    const int32_t n = demoCounter % 3;
    return kCodes[n < 0 ? n + 3 : n];
}
