#pragma once
// The play screen's resources: every texture list, model, animation and enemy-data file of
// the interface, effects, items, bullets, the playable characters, the enemies and the
// boss objects, named once in CommonRscList, and the parameter files and sound banks in
// GameDataRscList. Scene request 1 hands both to the resource manager (group 0) and the
// handles stay valid for the rest of the run; users read the handle variables below (zero
// until the row is created). The variant rows of the two game modes fill
// ModeVariantHandles (Game/Core/GameMode.h); the sound rows fill SeBank and VoiceBank.
#include "Vrek/Resource/SRsc.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

inline constexpr int32_t kCommonRscRows = 212;
inline constexpr int32_t kGameDataRscRows = 4;
// Both lists, each closed by its end row.
extern const SRscEntry CommonRscList[kCommonRscRows + 1];
extern const SRscEntry GameDataRscList[kGameDataRscRows + 1];
// The row groups of CommonRscList in order (rows of each), for the list's readers and
// tests: interface, atlases, screens, VARO, OSPEL, borrowed textures, ZALINE, enemies,
// enemy data, boss objects, effects, fonts and screens.
inline constexpr int32_t kCommonRscGroups[12] = {3, 11, 5, 20, 18, 3, 38, 31, 11, 28, 32, 12};

// Interface and atlas textures.
extern SRsc* ImgIf;    // two font atlases
extern SRsc* ImgK3I00; // boss gauge
extern SRsc* ImgK3I01; // countdown digits
extern SRsc* ImgBaku4;
extern SRsc* ImgPiece;
extern SRsc* ImgEfx;
extern SRsc* ImgItem;
extern SRsc* ImgOni;
extern SRsc* ImgWhiteCircle;
extern SRsc* ImgK3E01;
extern SRsc* ImgK3E02;
extern SRsc* ImgK3E00; // enemy bullets, "\common\etama\k3_e00"
extern SRsc* ImgLaser; // "\common\etama\laser"
extern SRsc* ImgK3E03;
extern SRsc* ImgK3E04; // "\Module\k3_e04"
extern SRsc* ImgGame01;
extern SRsc* ImgBaritu;
extern SRsc* ImgBarrier;
extern SRsc* ImgWessaT03;

// VARO.
extern SRsc* ImgVaro;
extern SRsc* ImgVaroB;
extern SRsc* MdlVaro;
extern SRsc* ImgVaroT00;
extern SRsc* ImgVaroT01;
extern SRsc* ImgVaroT03;
extern SRsc* ImgVaroT04;
extern SRsc* ImgNefa1;
extern SRsc* ImgNefa1B;
extern SRsc* MdlNefa1;
extern SRsc* ImgNefa2;
extern SRsc* ImgNefa2B;
extern SRsc* MdlNefa2;
extern SRsc* ImgVaroT05;
extern SRsc* ImgVaroT06;
extern SRsc* ImgVaroT07;
extern SRsc* ImgVaroT08;
extern SRsc* ImgVaroT09;
extern SRsc* ImgVaroT10;
extern SRsc* ImgVaroT11;

// OSPEL.
extern SRsc* ImgOspel;
extern SRsc* ImgOspelB;
extern SRsc* MdlOspel;
extern SRsc* ImgOspelT01;
extern SRsc* ImgOspelT02;
extern SRsc* ImgOspelT04;
extern SRsc* ImgOspelT05;
extern SRsc* ImgOspelT03;
extern SRsc* MdlOption1pA;
extern SRsc* MdlOption1pB;
extern SRsc* MdlOption1pC;
extern SRsc* ImgOption1pA;
extern SRsc* MdlOption2pA;
extern SRsc* MdlOption2pB;
extern SRsc* MdlOption2pC;
extern SRsc* ImgOption2pA;
extern SRsc* MdlShockwaveE;
extern SRsc* ImgShockwaveE;

// Other characters' textures borrowed by ZALINE's bomb.
extern SRsc* ImgTemoT07;
extern SRsc* ImgGorsenT08;
extern SRsc* MdlGorsenT08;

// ZALINE.
extern SRsc* ImgZaline;
extern SRsc* ImgZalineB;
extern SRsc* MdlZaline;
extern SRsc* ImgZalineT00;
extern SRsc* ImgZalineT01;
extern SRsc* ImgZalineVelno; // "k3_pza01", the familiar
extern SRsc* MdlZalineVelno;
extern SRsc* ImgZalineT02;
extern SRsc* ImgZalineT03;
extern SRsc* ImgZalineLaser;
extern SRsc* ImgZalineLaser2;
extern SRsc* ImgImpact;
extern SRsc* ImgSmokePurple;
extern SRsc* ImgParticle;
extern SRsc* ImgParticle2;
extern SRsc* ImgParticle3;
extern SRsc* ImgBomLaserA;
extern SRsc* ImgBomLaserB;
extern SRsc* HgaZalineLaser;
extern SRsc* HgaZalineLaser2a;
extern SRsc* HgaZalineLaser2b;
extern SRsc* HgaImpact;
extern SRsc* HgaSmokePurple;
extern SRsc* HgaParticle;
extern SRsc* HgaParticle2;
extern SRsc* HgaEff11;
extern SRsc* HgaBomLaserA;
extern SRsc* ImgBomFeather;
extern SRsc* MdlBomFeather;
extern SRsc* ImgBomWing;
extern SRsc* MdlBomWing;
extern SRsc* ImgEff06p;
extern SRsc* ImgEff06y;
extern SRsc* MdlEff06p;
extern SRsc* ImgZalineLaser2p;
extern SRsc* ImgZalineLaser22p;
extern SRsc* ImgParticle22p;
extern SRsc* ImgEff06p2p;

// Enemies, by zako kind: 0-11 the twelve kinds (mini 1-4, middle 1-3, big 1-3, on-water 1
// and 2), 12 the stage-3 wall 2, 13 the stage-3 wall 1, 14 the light stone. Texture 13 is
// the wall variant of the mode in force, copied in by the mode switch.
inline constexpr int32_t kZakoKinds = 15;
inline constexpr int32_t kZakoWall1 = 13;
extern SRsc* ZakoTexture[kZakoKinds];
extern SRsc* ZakoModel[kZakoKinds];

// Enemy and bullet data without a mode variant.
extern SRsc* ZakBossReverse;

// Boss objects: the barrier's rings and damage model, and its 21 models k3_bx200..220.
extern SRsc* MdlRingA;
extern SRsc* ImgRingA;
extern SRsc* MdlRingB;
extern SRsc* ImgRingB;
extern SRsc* MdlBarrierDamage;
extern SRsc* ImgBarrierDamage;
extern SRsc* ImgBx200;
inline constexpr int32_t kBossBarrierModels = 21;
extern SRsc* BossBarrierModel[kBossBarrierModels];

// Effects, talk scenes and sub-processes.
extern SRsc* ImgEngra1;
extern SRsc* ImgBack01;
extern SRsc* MdlBack01;
extern SRsc* ImgEventDemo;
extern SRsc* HgaEventDemo;
extern SRsc* ImgBlood;
extern SRsc* ImgIroha1;
extern SRsc* ImgIroha2;
extern SRsc* ImgEff00;
extern SRsc* ImgEff01;
extern SRsc* ImgEff02;
extern SRsc* ImgEff03;
extern SRsc* ImgEff04;
extern SRsc* ImgEff05;
extern SRsc* ImgEff09;
extern SRsc* ImgEff10;
extern SRsc* ImgEff11;
extern SRsc* MdlEff06;
extern SRsc* MdlEff06_2;
extern SRsc* ImgEff06;
extern SRsc* MdlEff07;
extern SRsc* ImgEff07;
extern SRsc* ImgEff08;
extern SRsc* MdlShockwaveA;
extern SRsc* ImgShockwaveA;
extern SRsc* MdlShockwaveC3;
extern SRsc* ImgShockwaveC3;
extern SRsc* ImgBsPrtcl;
extern SRsc* ImgSplash2;
extern SRsc* ImgSt2Splash;
extern SRsc* ImgK3Px00;
extern SRsc* MdlK3Px00;

// Test modules, screens and fonts.
extern SRsc* ImgK3I04;
extern SRsc* ImgB5201;
extern SRsc* MdlB5201;
extern SRsc* ImgK3I05; // attract-demo caption
extern SRsc* ImgK3I02;
extern SRsc* ImgK3I03;
extern SRsc* ImgFont16;
extern SRsc* ImgName30;
extern SRsc* ImgNum30b;
extern SRsc* ImgFont30W;
extern SRsc* CharSelectTex; // the character select's atlas (Game/Screen/FrontEndSelect.h)
extern SRsc* ImgSResult;

// The two parameter files share one slot: it ends on "\common\game_new".
extern SRsc* GprGame;
