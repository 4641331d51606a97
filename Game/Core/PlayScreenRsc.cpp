/*
 * Holds the global handles of the game's resources and the two tables that say how to fill them.
 * Each table row joins the address of a handle, a kind tag, a path without extension and, on some
 * rows, a fixed-point scale; once the row is created, other code reaches the resource through the
 * handle. CommonRscList covers images, models, animations and enemy data, while GameDataRscList
 * covers the GPR data and the two sound banks. Both tables carry one default entry past their
 * counted rows, so a new row goes before it and the row count must be raised with it.
 */
#include "Game/Core/PlayScreenRsc.h"

#include "Game/Core/GameMode.h"
#include "Sound/playsound.h"

namespace {

// The tag is needed to tell resources apart, because one path can serve several kinds: k3_pva00 in
// varo_data appears once as IMG and once as MDL.
constexpr uint32_t kImg = RscTag("IMG");
constexpr uint32_t kMdl = RscTag("MDL");
constexpr uint32_t kHga = RscTag("HGA");
// Apart from the one for ZakBossReverse, the rows with this tag fill slots of ModeVariantHandles.
constexpr uint32_t kZak = RscTag("ZAK");
// GPR and SND are used just in GameDataRscList, the other four tags just in CommonRscList.
constexpr uint32_t kGpr = RscTag("GPR");
constexpr uint32_t kSnd = RscTag("SND");

// A scale in 16.16 fixed point, truncated toward zero.
constexpr uint32_t Fx(double scale) {
    // The cast drops the fraction: 0.4 * 65536 is 26214.4 and becomes 26214, while 0.5 gives
    // exactly 32768. The scale must not be negative and must stay below 65536, or the product does
    // not fit the 32-bit result; in the constant tables below such a value would not compile.
    return static_cast<uint32_t>(scale * 65536.0);
}

} // namespace

// Handle variables, zero until their row is created.
SRsc* ImgIf = nullptr;
// The single handles stand in the row order of CommonRscList, which is a help for reading and
// nothing more, since a row reaches its variable by address. A new handle needs a definition here
// and a row in a table; without the row, the tables leave it null.
SRsc* ImgK3I00 = nullptr;
SRsc* ImgK3I01 = nullptr;
SRsc* ImgBaku4 = nullptr;
SRsc* ImgPiece = nullptr;
SRsc* ImgEfx = nullptr;
SRsc* ImgItem = nullptr;
SRsc* ImgOni = nullptr;
SRsc* ImgWhiteCircle = nullptr;
SRsc* ImgK3E01 = nullptr;
SRsc* ImgK3E02 = nullptr;
// This image and ImgLaser come from the etama subfolder, unlike k3_e01 to k3_e03, which lie
// directly in common.
SRsc* ImgK3E00 = nullptr;
SRsc* ImgLaser = nullptr;
SRsc* ImgK3E03 = nullptr;
SRsc* ImgK3E04 = nullptr;
SRsc* ImgGame01 = nullptr;
SRsc* ImgBaritu = nullptr;
SRsc* ImgBarrier = nullptr;
SRsc* ImgWessaT03 = nullptr;
// The body has two images, k3_pva00 and k3_pva00b, but one model row. The same pattern holds for
// nefa1, nefa2, OSPEL and ZALINE, so a change to one of these models has to suit both of its
// images.
SRsc* ImgVaro = nullptr;
SRsc* ImgVaroB = nullptr;
// Its row scales by 0.4, stored as 26214. The OSPEL and ZALINE bodies use 0.45, stored as 29491.
SRsc* MdlVaro = nullptr;
SRsc* ImgVaroT00 = nullptr;
SRsc* ImgVaroT01 = nullptr;
SRsc* ImgVaroT03 = nullptr;
SRsc* ImgVaroT04 = nullptr;
SRsc* ImgNefa1 = nullptr;
SRsc* ImgNefa1B = nullptr;
SRsc* MdlNefa1 = nullptr;
SRsc* ImgNefa2 = nullptr;
SRsc* ImgNefa2B = nullptr;
SRsc* MdlNefa2 = nullptr;
SRsc* ImgVaroT05 = nullptr;
SRsc* ImgVaroT06 = nullptr;
SRsc* ImgVaroT07 = nullptr;
SRsc* ImgVaroT08 = nullptr;
SRsc* ImgVaroT09 = nullptr;
SRsc* ImgVaroT10 = nullptr;
SRsc* ImgVaroT11 = nullptr;
SRsc* ImgOspel = nullptr;
SRsc* ImgOspelB = nullptr;
SRsc* MdlOspel = nullptr;
SRsc* ImgOspelT01 = nullptr;
SRsc* ImgOspelT02 = nullptr;
SRsc* ImgOspelT04 = nullptr;
SRsc* ImgOspelT05 = nullptr;
SRsc* ImgOspelT03 = nullptr;
SRsc* MdlOption1pA = nullptr;
SRsc* MdlOption1pB = nullptr;
// Shares the file ospel_option_c with MdlOption2pC, while the A and B models have a file for each
// side. Replacing the C file therefore changes both handles.
SRsc* MdlOption1pC = nullptr;
// The row gives this image the 1.5 scale of the option models, stored as 98304. ImgOption2pA has
// the same, and ImgEff07 is the only other image with a scale in its row.
SRsc* ImgOption1pA = nullptr;
SRsc* MdlOption2pA = nullptr;
SRsc* MdlOption2pB = nullptr;
SRsc* MdlOption2pC = nullptr;
SRsc* ImgOption2pA = nullptr;
// The row names no scale, so the entry's own default applies. MdlGorsenT08, MdlBack01, MdlEff07
// and the other two shock wave models are declared the same way.
SRsc* MdlShockwaveE = nullptr;
SRsc* ImgShockwaveE = nullptr;
// This handle and the next two take their files from the temo_data and gorsen_data folders, so
// those folders have to stay in place even for a game that uses just ZALINE.
SRsc* ImgTemoT07 = nullptr;
SRsc* ImgGorsenT08 = nullptr;
SRsc* MdlGorsenT08 = nullptr;
SRsc* ImgZaline = nullptr;
SRsc* ImgZalineB = nullptr;
SRsc* MdlZaline = nullptr;
SRsc* ImgZalineT00 = nullptr;
SRsc* ImgZalineT01 = nullptr;
// Comes from k3_pza01, not from the body's k3_pza00. The model with the same stem is
// MdlZalineVelno, scaled by 0.2, which is stored as 13107.
SRsc* ImgZalineVelno = nullptr;
SRsc* MdlZalineVelno = nullptr;
SRsc* ImgZalineT02 = nullptr;
SRsc* ImgZalineT03 = nullptr;
SRsc* ImgZalineLaser = nullptr;
SRsc* ImgZalineLaser2 = nullptr;
SRsc* ImgImpact = nullptr;
SRsc* ImgSmokePurple = nullptr;
SRsc* ImgParticle = nullptr;
SRsc* ImgParticle2 = nullptr;
SRsc* ImgParticle3 = nullptr;
SRsc* ImgBomLaserA = nullptr;
SRsc* ImgBomLaserB = nullptr;
// An animation and its image share a path stem where both exist, as with impact. The match is not
// one to one: the image zaline_laser2 has two animations, 2a and 2b, while particle3 and
// zaline_bom_laser_b have no animation row.
SRsc* HgaZalineLaser = nullptr;
SRsc* HgaZalineLaser2a = nullptr;
SRsc* HgaZalineLaser2b = nullptr;
SRsc* HgaImpact = nullptr;
SRsc* HgaSmokePurple = nullptr;
SRsc* HgaParticle = nullptr;
SRsc* HgaParticle2 = nullptr;
// This animation lies in zaline_data, but the image with the same stem, ImgEff11, lies in common.
// Moving or renaming one does not carry the other along.
SRsc* HgaEff11 = nullptr;
SRsc* HgaBomLaserA = nullptr;
SRsc* ImgBomFeather = nullptr;
// Scaled by 4.0, stored as 262144, against 0.5 or 32768 for the wing model, so the two bomb models
// cannot swap their scales.
SRsc* MdlBomFeather = nullptr;
SRsc* ImgBomWing = nullptr;
SRsc* MdlBomWing = nullptr;
SRsc* ImgEff06p = nullptr;
// There is no model row for the stem eff_06y; of the p and y pair, just eff_06p has a model.
SRsc* ImgEff06y = nullptr;
SRsc* MdlEff06p = nullptr;
SRsc* ImgZalineLaser2p = nullptr;
// Loads zaline_laser2_2p, the counterpart of ImgZalineLaser2. ImgZalineLaser2p, one line up, is
// the counterpart of ImgZalineLaser, so the two names are easy to mix up.
SRsc* ImgZalineLaser22p = nullptr;
// Loads particle2_2p and so belongs with ImgParticle2; particle and particle3 have no
// second-player row.
SRsc* ImgParticle22p = nullptr;
SRsc* ImgEff06p2p = nullptr;
// Has a variable of its own because there is a single boss_reverse file. parts_reverse also has a
// _new file and therefore takes a pair of slots in ModeVariantHandles.
SRsc* ZakBossReverse = nullptr;
SRsc* MdlRingA = nullptr;
SRsc* ImgRingA = nullptr;
SRsc* MdlRingB = nullptr;
SRsc* ImgRingB = nullptr;
SRsc* MdlBarrierDamage = nullptr;
SRsc* ImgBarrierDamage = nullptr;
// The one image row of the k3_bx2 series. It has the same stem as BossBarrierModel[0], and the
// models from index 1 up have no image row of their own.
SRsc* ImgBx200 = nullptr;
SRsc* ImgEngra1 = nullptr;
SRsc* ImgBack01 = nullptr;
SRsc* MdlBack01 = nullptr;
SRsc* ImgEventDemo = nullptr;
SRsc* HgaEventDemo = nullptr;
SRsc* ImgBlood = nullptr;
SRsc* ImgIroha1 = nullptr;
SRsc* ImgIroha2 = nullptr;
SRsc* ImgEff00 = nullptr;
SRsc* ImgEff01 = nullptr;
SRsc* ImgEff02 = nullptr;
SRsc* ImgEff03 = nullptr;
SRsc* ImgEff04 = nullptr;
SRsc* ImgEff05 = nullptr;
SRsc* ImgEff09 = nullptr;
SRsc* ImgEff10 = nullptr;
SRsc* ImgEff11 = nullptr;
// Two models, eff_06 and eff_06_2, stand beside the single image eff_06. Neither row names a
// scale, whereas the row of MdlEff06p states 1.0.
SRsc* MdlEff06 = nullptr;
SRsc* MdlEff06_2 = nullptr;
SRsc* ImgEff06 = nullptr;
SRsc* MdlEff07 = nullptr;
// The row's scale of 30.0, stored as 1966080, is the largest in the table. It is set on the image,
// while the row of MdlEff07 has no scale.
SRsc* ImgEff07 = nullptr;
SRsc* ImgEff08 = nullptr;
SRsc* MdlShockwaveA = nullptr;
SRsc* ImgShockwaveA = nullptr;
SRsc* MdlShockwaveC3 = nullptr;
SRsc* ImgShockwaveC3 = nullptr;
SRsc* ImgBsPrtcl = nullptr;
SRsc* ImgSplash2 = nullptr;
SRsc* ImgSt2Splash = nullptr;
SRsc* ImgK3Px00 = nullptr;
SRsc* MdlK3Px00 = nullptr;
SRsc* ImgK3I04 = nullptr;
SRsc* ImgB5201 = nullptr;
SRsc* MdlB5201 = nullptr;
SRsc* ImgK3I05 = nullptr;
SRsc* ImgK3I02 = nullptr;
SRsc* ImgK3I03 = nullptr;
SRsc* ImgFont16 = nullptr;
SRsc* ImgName30 = nullptr;
SRsc* ImgNum30b = nullptr;
SRsc* ImgFont30W = nullptr;
// Loaded from the csel folder, not from common, so it is unaffected by changes to the common
// folder.
SRsc* CharSelectTex = nullptr;
SRsc* ImgSResult = nullptr;

// Indexed by zako kind. The rows use indices up to 14, so kZakoKinds must be at least 15. Index 13
// has no texture row: the two st3_wall_1 images go to ModeVariantHandles[kModeStage3Wall], and the
// tables leave ZakoTexture[13] null.
SRsc* ZakoTexture[kZakoKinds] = {};
// Each index from 0 to 14 has a model row, though the last three rows run 14, 13, 12. The scale
// depends on the model: kind 0 has 0.5, stored as 32768, kind 4 has 0.125, stored as 8192, and
// kinds 7 to 9 have 0.0625, stored as 4096. Changing a model file may mean changing its scale too.
SRsc* ZakoModel[kZakoKinds] = {};
// Index n takes the file numbered 200 + n: index 7 is k3_bx207 and the last, index 20, is
// k3_bx220. kBossBarrierModels must therefore be at least 21.
SRsc* BossBarrierModel[kBossBarrierModels] = {};
// Two rows point at this variable, one for game and one for game_new, so it can hold just one of
// the two at a time.
SRsc* GprGame = nullptr;

// constinit makes the build fail unless the table can be formed at compile time, so it is complete
// before any run-time initialiser reads it. The rows can be const because they hold the addresses
// of the handles, which are fixed, while the handles themselves change. Adding a row without
// raising kCommonRscRows does not compile; removing one without lowering it does compile and
// leaves an extra default entry at the end. In the ZAK pairs of ModeVariantHandles, slot 0 is the
// plain file and slot 1 the _new file.
constinit const SRscEntry CommonRscList[kCommonRscRows + 1] = {
    // Interface.
    {&ImgIf, kImg, "\\common\\if"},
    {&ImgK3I00, kImg, "\\common\\k3_i00"},
    {&ImgK3I01, kImg, "\\common\\k3_i01"},
    // Atlas textures of the sprite tables.
    {&ImgBaku4, kImg, "\\common\\baku4"},
    {&ImgPiece, kImg, "\\common\\piece"},
    {&ImgEfx, kImg, "\\common\\efx"},
    {&ImgItem, kImg, "\\common\\item"},
    {&ImgOni, kImg, "\\common\\oni"},
    {&ImgWhiteCircle, kImg, "\\common\\white_circle"},
    {&ImgK3E01, kImg, "\\common\\k3_e01"},
    {&ImgK3E02, kImg, "\\common\\k3_e02"},
    {&ImgK3E00, kImg, "\\common\\etama\\k3_e00"},
    {&ImgLaser, kImg, "\\common\\etama\\laser"},
    {&ImgK3E03, kImg, "\\common\\k3_e03"},
    // A test module, the HUD, the front end, the barrier and a texture a boss part draws.
    {&ImgK3E04, kImg, "\\Module\\k3_e04"},
    {&ImgGame01, kImg, "\\common\\game01"},
    {&ImgBaritu, kImg, "\\common\\baritu"},
    {&ImgBarrier, kImg, "\\common\\barrier"},
    {&ImgWessaT03, kImg, "\\common\\wessa_data\\k3_pwe_t03"},
    // VARO: bodies, shots, bomb, familiars and their sprites.
    {&ImgVaro, kImg, "\\common\\varo_data\\k3_pva00"},
    {&ImgVaroB, kImg, "\\common\\varo_data\\k3_pva00b"},
    {&MdlVaro, kMdl, "\\common\\varo_data\\k3_pva00", Fx(0.4)},
    {&ImgVaroT00, kImg, "\\common\\varo_data\\k3_pva_t00"},
    {&ImgVaroT01, kImg, "\\common\\varo_data\\k3_pva_t01"},
    {&ImgVaroT03, kImg, "\\common\\varo_data\\k3_pva_t03"},
    {&ImgVaroT04, kImg, "\\common\\varo_data\\k3_pva_t04"},
    {&ImgNefa1, kImg, "\\common\\varo_data\\k3_nefa1"},
    {&ImgNefa1B, kImg, "\\common\\varo_data\\k3_nefa1b"},
    {&MdlNefa1, kMdl, "\\common\\varo_data\\k3_nefa1", Fx(0.5)},
    {&ImgNefa2, kImg, "\\common\\varo_data\\k3_nefa2"},
    {&ImgNefa2B, kImg, "\\common\\varo_data\\k3_nefa2b"},
    {&MdlNefa2, kMdl, "\\common\\varo_data\\k3_nefa2", Fx(0.5)},
    {&ImgVaroT05, kImg, "\\common\\varo_data\\k3_pva_t05"},
    {&ImgVaroT06, kImg, "\\common\\varo_data\\k3_pva_t06"},
    {&ImgVaroT07, kImg, "\\common\\varo_data\\k3_pva_t07"},
    {&ImgVaroT08, kImg, "\\common\\varo_data\\k3_pva_t08"},
    {&ImgVaroT09, kImg, "\\common\\varo_data\\k3_pva_t09"},
    {&ImgVaroT10, kImg, "\\common\\varo_data\\k3_pva_t10"},
    {&ImgVaroT11, kImg, "\\common\\varo_data\\k3_pva_t11"},
    // OSPEL: bodies, shots, options and familiar, option objects, shock wave.
    {&ImgOspel, kImg, "\\common\\ospel_data\\k3_pos00"},
    {&ImgOspelB, kImg, "\\common\\ospel_data\\k3_pos00b"},
    {&MdlOspel, kMdl, "\\common\\ospel_data\\k3_pos00", Fx(0.45)},
    {&ImgOspelT01, kImg, "\\common\\ospel_data\\k3_pos_t01"},
    {&ImgOspelT02, kImg, "\\common\\ospel_data\\k3_pos_t02"},
    {&ImgOspelT04, kImg, "\\common\\ospel_data\\k3_pos_t04"},
    {&ImgOspelT05, kImg, "\\common\\ospel_data\\k3_pos_t05"},
    {&ImgOspelT03, kImg, "\\common\\ospel_data\\k3_pos_t03"},
    {&MdlOption1pA, kMdl, "\\common\\ospel_data\\ospel_option_1p_a", Fx(1.5)},
    {&MdlOption1pB, kMdl, "\\common\\ospel_data\\ospel_option_1p_b", Fx(1.5)},
    {&MdlOption1pC, kMdl, "\\common\\ospel_data\\ospel_option_c", Fx(1.5)},
    {&ImgOption1pA, kImg, "\\common\\ospel_data\\ospel_option_1p_a", Fx(1.5)},
    {&MdlOption2pA, kMdl, "\\common\\ospel_data\\ospel_option_2p_a", Fx(1.5)},
    {&MdlOption2pB, kMdl, "\\common\\ospel_data\\ospel_option_2p_b", Fx(1.5)},
    {&MdlOption2pC, kMdl, "\\common\\ospel_data\\ospel_option_c", Fx(1.5)},
    {&ImgOption2pA, kImg, "\\common\\ospel_data\\ospel_option_2p_a", Fx(1.5)},
    {&MdlShockwaveE, kMdl, "\\common\\ospel_data\\shockwave_e"},
    {&ImgShockwaveE, kImg, "\\common\\ospel_data\\shockwave_e"},
    // Borrowed by ZALINE's bomb.
    {&ImgTemoT07, kImg, "\\common\\temo_data\\k3_pte_t07"},
    {&ImgGorsenT08, kImg, "\\common\\gorsen_data\\k3_pgo_t08"},
    {&MdlGorsenT08, kMdl, "\\common\\gorsen_data\\k3_pgo_t08"},
    // ZALINE: bodies, shots, familiar, effects, bomb, animations, second-player colours.
    {&ImgZaline, kImg, "\\common\\zaline_data\\k3_pza00"},
    {&ImgZalineB, kImg, "\\common\\zaline_data\\k3_pza00b"},
    {&MdlZaline, kMdl, "\\common\\zaline_data\\k3_pza00", Fx(0.45)},
    {&ImgZalineT00, kImg, "\\common\\zaline_data\\k3_pza_t00"},
    {&ImgZalineT01, kImg, "\\common\\zaline_data\\k3_pza_t01"},
    {&ImgZalineVelno, kImg, "\\common\\zaline_data\\k3_pza01"},
    {&MdlZalineVelno, kMdl, "\\common\\zaline_data\\k3_pza01", Fx(0.2)},
    {&ImgZalineT02, kImg, "\\common\\zaline_data\\k3_pza_t02"},
    {&ImgZalineT03, kImg, "\\common\\zaline_data\\k3_pza_t03"},
    {&ImgZalineLaser, kImg, "\\common\\zaline_data\\zaline_laser"},
    {&ImgZalineLaser2, kImg, "\\common\\zaline_data\\zaline_laser2"},
    {&ImgImpact, kImg, "\\common\\zaline_data\\impact"},
    {&ImgSmokePurple, kImg, "\\common\\zaline_data\\smoke_purple"},
    {&ImgParticle, kImg, "\\common\\zaline_data\\particle"},
    {&ImgParticle2, kImg, "\\common\\zaline_data\\particle2"},
    {&ImgParticle3, kImg, "\\common\\zaline_data\\particle3"},
    {&ImgBomLaserA, kImg, "\\common\\zaline_data\\zaline_bom_laser_a"},
    {&ImgBomLaserB, kImg, "\\common\\zaline_data\\zaline_bom_laser_b"},
    {&HgaZalineLaser, kHga, "\\common\\zaline_data\\zaline_laser"},
    {&HgaZalineLaser2a, kHga, "\\common\\zaline_data\\zaline_laser2a"},
    {&HgaZalineLaser2b, kHga, "\\common\\zaline_data\\zaline_laser2b"},
    {&HgaImpact, kHga, "\\common\\zaline_data\\impact"},
    {&HgaSmokePurple, kHga, "\\common\\zaline_data\\smoke_purple"},
    {&HgaParticle, kHga, "\\common\\zaline_data\\particle"},
    {&HgaParticle2, kHga, "\\common\\zaline_data\\particle2"},
    {&HgaEff11, kHga, "\\common\\zaline_data\\eff_11"},
    {&HgaBomLaserA, kHga, "\\common\\zaline_data\\zaline_bom_laser_a"},
    {&ImgBomFeather, kImg, "\\common\\zaline_data\\zaline_bom_feather"},
    {&MdlBomFeather, kMdl, "\\common\\zaline_data\\zaline_bom_feather", Fx(4.0)},
    {&ImgBomWing, kImg, "\\common\\zaline_data\\zaline_bom_wing"},
    {&MdlBomWing, kMdl, "\\common\\zaline_data\\zaline_bom_wing", Fx(0.5)},
    {&ImgEff06p, kImg, "\\common\\zaline_data\\eff_06p"},
    {&ImgEff06y, kImg, "\\common\\zaline_data\\eff_06y"},
    {&MdlEff06p, kMdl, "\\common\\zaline_data\\eff_06p", Fx(1.0)},
    {&ImgZalineLaser2p, kImg, "\\common\\zaline_data\\zaline_laser_2p"},
    {&ImgZalineLaser22p, kImg, "\\common\\zaline_data\\zaline_laser2_2p"},
    {&ImgParticle22p, kImg, "\\common\\zaline_data\\particle2_2p"},
    {&ImgEff06p2p, kImg, "\\common\\zaline_data\\eff_06p_2p"},
    // Enemies: textures and models by zako kind, the two wall-1 variants.
    {&ZakoTexture[0], kImg, "\\Enemy\\mini_1\\k3_z00"},
    {&ZakoTexture[1], kImg, "\\Enemy\\mini_2\\k3_z01"},
    {&ZakoTexture[2], kImg, "\\Enemy\\mini_3\\k3_z02"},
    {&ZakoTexture[3], kImg, "\\Enemy\\mini_4\\k3_z03"},
    {&ZakoTexture[4], kImg, "\\Enemy\\middle_1\\k3_z04"},
    {&ZakoTexture[5], kImg, "\\Enemy\\middle_2\\k3_z05"},
    {&ZakoTexture[6], kImg, "\\Enemy\\middle_3\\k3_z06"},
    {&ZakoTexture[7], kImg, "\\Enemy\\big_1\\k3_z07"},
    {&ZakoTexture[8], kImg, "\\Enemy\\big_2\\k3_z08"},
    {&ZakoTexture[9], kImg, "\\Enemy\\big_3\\k3_z09"},
    {&ZakoTexture[10], kImg, "\\Enemy\\on_water_1\\k3_z10"},
    {&ZakoTexture[11], kImg, "\\Enemy\\on_water_2\\k3_z11"},
    {&ZakoModel[0], kMdl, "\\Enemy\\mini_1\\k3_z00", Fx(0.5)},
    {&ZakoModel[1], kMdl, "\\Enemy\\mini_2\\k3_z01", Fx(0.5)},
    {&ZakoModel[2], kMdl, "\\Enemy\\mini_3\\k3_z02", Fx(0.5)},
    {&ZakoModel[3], kMdl, "\\Enemy\\mini_4\\k3_z03", Fx(0.5)},
    {&ZakoModel[4], kMdl, "\\Enemy\\middle_1\\k3_z04", Fx(0.125)},
    {&ZakoModel[5], kMdl, "\\Enemy\\middle_2\\k3_z05", Fx(0.5)},
    {&ZakoModel[6], kMdl, "\\Enemy\\middle_3\\k3_z06", Fx(0.5)},
    {&ZakoModel[7], kMdl, "\\Enemy\\big_1\\k3_z07", Fx(0.0625)},
    {&ZakoModel[8], kMdl, "\\Enemy\\big_2\\k3_z08", Fx(0.0625)},
    {&ZakoModel[9], kMdl, "\\Enemy\\big_3\\k3_z09", Fx(0.0625)},
    {&ZakoModel[10], kMdl, "\\Enemy\\on_water_1\\k3_z10", Fx(1.0)},
    {&ZakoModel[11], kMdl, "\\Enemy\\on_water_2\\k3_z11", Fx(1.0)},
    {&ZakoModel[14], kMdl, "\\Enemy\\light_stone\\st3_light_a", Fx(0.25)},
    {&ZakoTexture[14], kImg, "\\Enemy\\light_stone\\st3_light_a"},
    {&ModeVariantHandles[kModeStage3Wall][0], kImg, "\\Enemy\\st3_wall_1\\st3_wall_1"},
    {&ModeVariantHandles[kModeStage3Wall][1], kImg, "\\Enemy\\st3_wall_1\\st3_wall_1a"},
    {&ZakoTexture[12], kImg, "\\Enemy\\st1_wall_2\\st3_wall_2"},
    {&ZakoModel[13], kMdl, "\\Enemy\\st3_wall_1\\st3_wall_1", Fx(0.1875)},
    {&ZakoModel[12], kMdl, "\\Enemy\\st1_wall_2\\st3_wall_2", Fx(0.1875)},
    // Enemy and bullet data; the mode variants fill ModeVariantHandles.
    {&ModeVariantHandles[kModeExtreamA][0], kZak, "\\zr\\extream_a"},
    {&ModeVariantHandles[kModeExtreamB][0], kZak, "\\zr\\extream_b"},
    {&ModeVariantHandles[kModeExtreamC][0], kZak, "\\zr\\extream_c"},
    {&ModeVariantHandles[kModeExtreamD][0], kZak, "\\zr\\extream_d"},
    {&ModeVariantHandles[kModeExtreamA][1], kZak, "\\zr\\extream_a_new"},
    {&ModeVariantHandles[kModeExtreamB][1], kZak, "\\zr\\extream_b_new"},
    {&ModeVariantHandles[kModeExtreamC][1], kZak, "\\zr\\extream_c_new"},
    {&ModeVariantHandles[kModeExtreamD][1], kZak, "\\zr\\extream_d_new"},
    {&ZakBossReverse, kZak, "\\zr\\boss_reverse"},
    {&ModeVariantHandles[kModePartsReverse][0], kZak, "\\zr\\parts_reverse"},
    {&ModeVariantHandles[kModePartsReverse][1], kZak, "\\zr\\parts_reverse_new"},
    // Boss objects.
    {&MdlRingA, kMdl, "\\Common\\ring_a", Fx(1.0)},
    {&ImgRingA, kImg, "\\Common\\ring_a"},
    {&MdlRingB, kMdl, "\\Common\\ring_b", Fx(1.0)},
    {&ImgRingB, kImg, "\\Common\\ring_b"},
    {&MdlBarrierDamage, kMdl, "\\Common\\barrier_damage", Fx(1.0)},
    {&ImgBarrierDamage, kImg, "\\Common\\barrier_damage"},
    {&ImgBx200, kImg, "\\Common\\k3_bx200"},
    {&BossBarrierModel[0], kMdl, "\\Common\\k3_bx200", Fx(1.0)},
    {&BossBarrierModel[1], kMdl, "\\Common\\k3_bx201", Fx(1.0)},
    {&BossBarrierModel[2], kMdl, "\\Common\\k3_bx202", Fx(1.0)},
    {&BossBarrierModel[3], kMdl, "\\Common\\k3_bx203", Fx(1.0)},
    {&BossBarrierModel[4], kMdl, "\\Common\\k3_bx204", Fx(1.0)},
    {&BossBarrierModel[5], kMdl, "\\Common\\k3_bx205", Fx(1.0)},
    {&BossBarrierModel[6], kMdl, "\\Common\\k3_bx206", Fx(1.0)},
    {&BossBarrierModel[7], kMdl, "\\Common\\k3_bx207", Fx(1.0)},
    {&BossBarrierModel[8], kMdl, "\\Common\\k3_bx208", Fx(1.0)},
    {&BossBarrierModel[9], kMdl, "\\Common\\k3_bx209", Fx(1.0)},
    {&BossBarrierModel[10], kMdl, "\\Common\\k3_bx210", Fx(1.0)},
    {&BossBarrierModel[11], kMdl, "\\Common\\k3_bx211", Fx(1.0)},
    {&BossBarrierModel[12], kMdl, "\\Common\\k3_bx212", Fx(1.0)},
    {&BossBarrierModel[13], kMdl, "\\Common\\k3_bx213", Fx(1.0)},
    {&BossBarrierModel[14], kMdl, "\\Common\\k3_bx214", Fx(1.0)},
    {&BossBarrierModel[15], kMdl, "\\Common\\k3_bx215", Fx(1.0)},
    {&BossBarrierModel[16], kMdl, "\\Common\\k3_bx216", Fx(1.0)},
    {&BossBarrierModel[17], kMdl, "\\Common\\k3_bx217", Fx(1.0)},
    {&BossBarrierModel[18], kMdl, "\\Common\\k3_bx218", Fx(1.0)},
    {&BossBarrierModel[19], kMdl, "\\Common\\k3_bx219", Fx(1.0)},
    {&BossBarrierModel[20], kMdl, "\\Common\\k3_bx220", Fx(1.0)},
    // Effects, talk scenes and sub-processes.
    {&ImgEngra1, kImg, "\\common\\engra1"},
    {&ImgBack01, kImg, "\\common\\back01"},
    {&MdlBack01, kMdl, "\\common\\back01"},
    {&ImgEventDemo, kImg, "\\common\\k3_eventdemo"},
    {&HgaEventDemo, kHga, "\\common\\k3_eventdemo"},
    {&ImgBlood, kImg, "\\common\\blood"},
    {&ImgIroha1, kImg, "\\common\\iroha_1"},
    {&ImgIroha2, kImg, "\\common\\iroha_2"},
    {&ImgEff00, kImg, "\\common\\eff_00"},
    {&ImgEff01, kImg, "\\common\\eff_01"},
    {&ImgEff02, kImg, "\\common\\eff_02"},
    {&ImgEff03, kImg, "\\common\\eff_03"},
    {&ImgEff04, kImg, "\\common\\eff_04"},
    {&ImgEff05, kImg, "\\common\\eff_05"},
    {&ImgEff09, kImg, "\\common\\eff_09"},
    {&ImgEff10, kImg, "\\common\\eff_10"},
    {&ImgEff11, kImg, "\\common\\eff_11"},
    {&MdlEff06, kMdl, "\\common\\eff_06"},
    {&MdlEff06_2, kMdl, "\\common\\eff_06_2"},
    {&ImgEff06, kImg, "\\common\\eff_06"},
    {&MdlEff07, kMdl, "\\common\\eff_07"},
    {&ImgEff07, kImg, "\\common\\eff_07", Fx(30.0)},
    {&ImgEff08, kImg, "\\common\\eff_08"},
    {&MdlShockwaveA, kMdl, "\\common\\shockwave_a"},
    {&ImgShockwaveA, kImg, "\\common\\shockwave_a"},
    {&MdlShockwaveC3, kMdl, "\\common\\shockwave_c3"},
    {&ImgShockwaveC3, kImg, "\\common\\shockwave_c3"},
    {&ImgBsPrtcl, kImg, "\\common\\bs_prtcl"},
    {&ImgSplash2, kImg, "\\common\\splash2"},
    {&ImgSt2Splash, kImg, "\\common\\st2_splash"},
    {&ImgK3Px00, kImg, "\\common\\k3_px00"},
    {&MdlK3Px00, kMdl, "\\common\\k3_px00"},
    // Test modules, attract caption, title, fonts, character select, stage result.
    {&ImgK3I04, kImg, "\\common\\k3_i04"},
    {&ImgB5201, kImg, "\\common\\k3_b5201"},
    {&MdlB5201, kMdl, "\\common\\k3_b5201"},
    {&ImgK3I05, kImg, "\\common\\k3_i05"},
    {&ImgK3I02, kImg, "\\common\\k3_i02"},
    {&ImgK3I03, kImg, "\\common\\k3_i03"},
    {&ImgFont16, kImg, "\\common\\k3_font16"},
    {&ImgName30, kImg, "\\common\\k3_name30"},
    {&ImgNum30b, kImg, "\\common\\k3_num30b"},
    {&ImgFont30W, kImg, "\\common\\font_30_w"},
    {&CharSelectTex, kImg, "\\csel\\dxt2\\csel_dxt2"},
    {&ImgSResult, kImg, "\\common\\s_result"},
    SRscEntry(),
};

// The first two rows are alternatives for GprGame and differ just in their path, so the choice
// between them decides which data the game sees; creating both would make the second replace the
// first handle. The sound rows fill SeBank and VoiceBank, which are not defined among the handles
// above. The size rule of CommonRscList holds here as well: four rows, then the default entry.
constinit const SRscEntry GameDataRscList[kGameDataRscRows + 1] = {
    {&GprGame, kGpr, "\\common\\game"},
    {&GprGame, kGpr, "\\common\\game_new"},
    {&SeBank, kSnd, "\\sound\\velno3se"},
    {&VoiceBank, kSnd, "\\voiceSE\\voicese"},
    SRscEntry(),
};
