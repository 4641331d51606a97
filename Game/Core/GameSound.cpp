/*
 * Scales the settings' effect volume and balance to 16.16 integers and plays effects through
 * SoundCalls, unless the play is a demo whose sound is off.
 */
#include "Game/Core/GameSound.h"

#include "Game/Core/Game.h"
#include "Game/Core/SoundCalls.h"

int32_t SeVolume16(const GameSettings& settings) {
    return static_cast<int32_t>(static_cast<float>(settings.seVolume) / 100.0f * 65536.0f);
}

int32_t SePan16(const GameSettings& settings) {
    // 19660.8 is 0.3 * 65536, so a balance of 50 gives 9830.
    return static_cast<int32_t>(static_cast<float>(settings.soundBalance) * 19660.8f / 100.0f);
}

bool EffectsSilenced(Game& game) {
    return game.GetPlayState()->playMode == kPlayModeDemo && game.GetSettings()->demoSound == 0;
}

void PlayGameSe(Game& game, int32_t voice) {
    if (EffectsSilenced(game)) return;
    const GameSettings& s = *game.GetSettings();
    Seams<SoundCalls>().playSe(voice, SeVolume16(s), SePan16(s));
}
