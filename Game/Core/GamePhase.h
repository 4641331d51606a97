#pragma once
// The game phase and the opening and closing of a stage area. Changing the phase holds or
// releases the players and the HUD panels and mutes or restores the sound effects; the
// stage start seeds the random generator and brings the players in; the stage clear ends
// every stage object and leaves the world empty for the next area.
#include <cstdint>

class Game;

// Game phases beyond those Game.h names.
inline constexpr int32_t kPhaseStageEnd = 4;
// Voices of the effect bank that a phase change mutes and restores.
inline constexpr int32_t kEffectVoices = 120;
// The progress value of a play that has cleared every stage.
inline constexpr int32_t kProgressAllCleared = 21;
// The small enemies' dismiss event.
inline constexpr int32_t kZakoDismissEvent = 9;

// Sets the phase (0..4) with its side effects; returns the new phase.
int32_t SetPhase(Game& game, int32_t phase);
// The side effects of 0 -> 1 and 1 -> 0.
void HoldPlay(Game& game);
void ReleasePlay(Game& game);
// A side's start, continue or join wait to its held form; other panel states stay.
void HoldSlot(int32_t side);
// Every effect voice to volume 0, or back to the settings' effect volume.
void MuteEffects(Game& game);
void RestoreEffectVolumes(Game& game);

// Opens the play of a stage area.
void StartStagePlay(Game& game);
// The seed every play of an area starts the random generator from (0 unless a test run
// chooses another).
void SetAreaSeed(uint32_t seed);
// Ends the play of a stage area and empties the world.
void ClearStage(Game& game);
// Fills empty HUD sides for the play mode and ends their wait panels.
void RefreshSlotStates(Game& game);
// Removes every enemy shot, stamps the frame and tells the boss.
void ClearEnemyShots(Game& game);
bool ShotsClearedThisFrame(Game& game);
// Sends the small enemies their dismiss event.
void DismissAllZako(Game& game);
