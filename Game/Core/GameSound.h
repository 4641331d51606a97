#pragma once
// The scaling every sound-effect call of the game applies: the settings' effect volume as
// 16.16 and the balance as that percentage of 0.3, silent in the attract demo unless the
// demo is meant to be heard.
#include <cstdint>

class Game;
struct GameSettings;

// seVolume / 100 as 16.16 (65536 = full).
int32_t SeVolume16(const GameSettings& settings);
// soundBalance percent of 0.3 as 16.16.
int32_t SePan16(const GameSettings& settings);
// True while the play is the attract demo and its sound is off.
bool EffectsSilenced(Game& game);
// Plays an effect of the effect bank at the settings' volume and balance, unless silenced.
void PlayGameSe(Game& game, int32_t voice);
