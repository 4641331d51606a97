#pragma once
// The effect bank's voices the game plays, by id: one name for each, whichever screen,
// player or boss plays it, so a sound reads the same everywhere it is started or stopped.
#include <cstdint>

// The front end and the system sounds.
inline constexpr int32_t kSeCoin = 0;
inline constexpr int32_t kSeCredit = 1;
inline constexpr int32_t kSeStart = 2; // the title's start, a continue taken
inline constexpr int32_t kSeMove = 3;  // a cursor or value move
inline constexpr int32_t kSeConfirm = 4;
inline constexpr int32_t kSeAllDecided = 5; // every player of the select has chosen
inline constexpr int32_t kSeContinueTick = 6;
inline constexpr int32_t kSeTimeLimitTick = 7; // a boss's last seconds
inline constexpr int32_t kSeTalkSkip = 8;
inline constexpr int32_t kSeExtend = 9; // also the effect volume's sample in the options
inline constexpr int32_t kSeCancel = 10;

// The players' shots, familiars and bombs.
inline constexpr int32_t kSeOspelShot = 14;
inline constexpr int32_t kSeVaroShot = 15;
inline constexpr int32_t kSeZalineShot = 16;
inline constexpr int32_t kSeOspelShotX8 = 24;
inline constexpr int32_t kSeVaroShotX8 = 25;
inline constexpr int32_t kSeZalineShotX8 = 26;
inline constexpr int32_t kSeOspelFormation = 44;
inline constexpr int32_t kSeOspelVelnoAttack = 45;
inline constexpr int32_t kSeZalineVelnoBeam = 46; // a loop, stopped when the beam ends
inline constexpr int32_t kSeZalineVelnoStart = 47;
inline constexpr int32_t kSeVaroVelnoSummon = 52;
inline constexpr int32_t kSeVaroVelnoAttack0 = 59;
inline constexpr int32_t kSeVaroVelnoAttack1 = 60;
inline constexpr int32_t kSeBombStart = 62; // also the opening of OSPEL's time stop
inline constexpr int32_t kSeTimeStopOpenTail = 68;
inline constexpr int32_t kSeTimeStopClose = 69;
inline constexpr int32_t kSeZalineBombChime = 70;
inline constexpr int32_t kSeZalineBombOpen = 71;
inline constexpr int32_t kSeVaroBombStartLow = 78;
inline constexpr int32_t kSeVaroBombDebris = 79;

// Play: barriers, the multiplier, items, hits and explosions.
inline constexpr int32_t kSeBarrierHum = 83; // a player's barrier, a boss's shield
inline constexpr int32_t kSeMultiplierLoop = 84;
inline constexpr int32_t kSeItemPickUp = 85;
inline constexpr int32_t kSePlayerHit = 86;
inline constexpr int32_t kSeDeathBurst = 87;
inline constexpr int32_t kSeUltraStart = 89;
inline constexpr int32_t kSeHiTensionLoop = 90; // shared by both players
inline constexpr int32_t kSeUltraEnd = 91;
inline constexpr int32_t kSeEnemyHit = 92;
inline constexpr int32_t kSeDeflect = 93;
inline constexpr int32_t kSeExplosionSmall = 94;
inline constexpr int32_t kSeExplosionMedium = 95;
inline constexpr int32_t kSeExplosionLarge = 96;

// The stage-1 mid-boss and its finale.
inline constexpr int32_t kSeMidBossFinaleBlast = 97;
inline constexpr int32_t kSeMidBossPartLoop = 98; // started by broken parts
inline constexpr int32_t kSeMidBossCharge = 99;
inline constexpr int32_t kSeMidBossBolts = 100;
inline constexpr int32_t kSeMidBossCollapse = 101;
inline constexpr int32_t kSeMidBossWhoosh = 102;
inline constexpr int32_t kSeMidBossTurn = 103;

// The stage boss's barrier.
inline constexpr int32_t kSeBossBarrierFormStart = 104;
inline constexpr int32_t kSeBossBarrierFormFlash = 105;
inline constexpr int32_t kSeBossBarrierImpact = 106;
inline constexpr int32_t kSeBossBarrierSettle = 107;
inline constexpr int32_t kSeBossBarrierDefeatCharge = 108;
inline constexpr int32_t kSeBossBarrierDefeatRays = 109;
inline constexpr int32_t kSeBossBarrierBurst = 110;

// The stage-1 boss.
inline constexpr int32_t kSeBossHum = 111; // its volleys
inline constexpr int32_t kSeBossThrow = 112;
inline constexpr int32_t kSeBossWindUp = 113;
inline constexpr int32_t kSeBossFlowerRise = 115;
inline constexpr int32_t kSeBossImpact = 116;

// Loops of the stage and of OSPEL's time stop.
inline constexpr int32_t kSeOniLoop = 117;
inline constexpr int32_t kSeTimeStopLoop = 118;
