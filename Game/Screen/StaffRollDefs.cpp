/*
 * Holds the staff roll's timetable and the list of resources it needs, both keyed by credit row.
 * The rows are constant data; BuildStaffRollDefs puts their name pointers into StaffRollRscList
 * beside the addresses of the handle globals, so row i, entry 4 + i of the list and
 * StaffRollCreditAnims[i] belong together. The list has to be built before anything walks it,
 * since until then it holds only empty entries.
 */
#include "Game/Screen/StaffRollDefs.h"

#include "Game/hga/HgaRsc.h"

#include <cstring>

// Delays count from the previous row, so changing one shifts the rows after it. Row 0 holds 180
// frames and fades over 30, which leaves it gone before row 1 comes at 240. Two plain rolling rows
// 60 frames apart stand 120 units apart at 2 units a frame. Row 52 starts 240 units below the edge
// rather than 32, and row 53 follows 192 frames later: row 52 has then climbed 384 units, to 144
// above the edge, 176 ahead of row 53. The first column repeats the row's own position in the
// array.
constinit const StaffRollCreditRow StaffRollCredits[kStaffRollCredits] = {
    {0, 180, 0, 2, 2, "\\Module\\StaffRoll\\all_staff"},
    {1, 0, 240, 0, 0, "\\Module\\StaffRoll\\kestova_staff"},
    {2, 0, 60, 0, 0, "\\Module\\StaffRoll\\plan"},
    {3, 0, 60, 0, 0, "\\Module\\StaffRoll\\co_plan"},
    {4, 0, 60, 0, 0, "\\Module\\StaffRoll\\screenplay"},
    {5, 0, 60, 0, 0, "\\Module\\StaffRoll\\chara_design"},
    {6, 0, 90, 0, 0, "\\Module\\StaffRoll\\demo_graphic"},
    {7, 0, 60, 0, 0, "\\Module\\StaffRoll\\player_program"},
    {8, 0, 150, 0, 0, "\\Module\\StaffRoll\\model_assist"},
    {9, 0, 90, 0, 0, "\\Module\\StaffRoll\\bg_direction"},
    {10, 0, 60, 0, 0, "\\Module\\StaffRoll\\bg_design"},
    {11, 0, 90, 0, 0, "\\Module\\StaffRoll\\2d_3d_effect"},
    {12, 0, 60, 0, 0, "\\Module\\StaffRoll\\bgm_se"},
    {13, 0, 60, 0, 0, "\\Module\\StaffRoll\\bgm"},
    {14, 0, 120, 0, 0, "\\Module\\StaffRoll\\tulvane_staff"},
    {15, 0, 60, 0, 0, "\\Module\\StaffRoll\\main_program"},
    {16, 0, 60, 0, 0, "\\Module\\StaffRoll\\player_program_2"},
    {17, 0, 150, 0, 0, "\\Module\\StaffRoll\\enemy_program"},
    {18, 0, 90, 0, 0, "\\Module\\StaffRoll\\bg_tool_program"},
    {19, 0, 60, 0, 0, "\\Module\\StaffRoll\\interface_program"},
    {20, 0, 60, 0, 0, "\\Module\\StaffRoll\\testmode_program"},
    {21, 0, 60, 0, 0, "\\Module\\StaffRoll\\prgrm_sviser"},
    {22, 0, 60, 0, 0, "\\Module\\StaffRoll\\graphic_leader"},
    {23, 0, 60, 0, 0, "\\Module\\StaffRoll\\chara_bg_modeling"},
    {24, 0, 120, 0, 0, "\\Module\\StaffRoll\\chara_motion"},
    {25, 0, 90, 0, 0, "\\Module\\StaffRoll\\interpreter"},
    {26, 0, 150, 0, 0, "\\Module\\StaffRoll\\cast"},
    {27, 0, 60, 0, 0, "\\Module\\StaffRoll\\varo"},
    {28, 0, 60, 0, 0, "\\Module\\StaffRoll\\nefa"},
    {29, 0, 60, 0, 0, "\\Module\\StaffRoll\\wessa"},
    {30, 0, 60, 0, 0, "\\Module\\StaffRoll\\gorsen"},
    {31, 0, 60, 0, 0, "\\Module\\StaffRoll\\temo"},
    {32, 0, 60, 0, 0, "\\Module\\StaffRoll\\teruvi"},
    {33, 0, 60, 0, 0, "\\Module\\StaffRoll\\ospel"},
    {34, 0, 60, 0, 0, "\\Module\\StaffRoll\\zaline"},
    {35, 0, 60, 0, 0, "\\Module\\StaffRoll\\dov"},
    {36, 0, 60, 0, 0, "\\Module\\StaffRoll\\plint"},
    {37, 0, 60, 0, 0, "\\Module\\StaffRoll\\glave"},
    {38, 0, 60, 0, 0, "\\Module\\StaffRoll\\perina"},
    {39, 0, 60, 0, 0, "\\Module\\StaffRoll\\holtra"},
    {40, 0, 60, 0, 0, "\\Module\\StaffRoll\\wind"},
    {41, 0, 60, 0, 0, "\\Module\\StaffRoll\\belmore"},
    {42, 0, 60, 0, 0, "\\Module\\StaffRoll\\quareth"},
    {43, 0, 60, 0, 0, "\\Module\\StaffRoll\\casting_co"},
    {44, 0, 60, 0, 0, "\\Module\\StaffRoll\\casting"},
    {45, 0, 120, 0, 0, "\\Module\\StaffRoll\\rec_staff"},
    {46, 0, 60, 0, 0, "\\Module\\StaffRoll\\rec_director"},
    {47, 0, 60, 0, 0, "\\Module\\StaffRoll\\rec_engineer"},
    {48, 0, 60, 0, 0, "\\Module\\StaffRoll\\recording"},
    {49, 0, 60, 1, 0, "\\Module\\StaffRoll\\rec_support"},
    {50, 0, 120, 1, 0, "\\Module\\StaffRoll\\co_chara_design1"},
    {51, 0, 60, 1, 0, "\\Module\\StaffRoll\\co_chara_design2"},
    {52, 0, 60, 1, 3, "\\Module\\StaffRoll\\g_guest"},
    {53, 0, 192, 1, 0, "\\Module\\StaffRoll\\g_guest2"},
    {54, 0, 150, 1, 0, "\\Module\\StaffRoll\\t_adviser"},
    {55, 0, 90, 1, 0, "\\Module\\StaffRoll\\p_assist"},
    {56, 0, 90, 1, 0, "\\Module\\StaffRoll\\script"},
    {57, 0, 60, 1, 0, "\\Module\\StaffRoll\\debug"},
    {58, 0, 90, 1, 0, "\\Module\\StaffRoll\\web_design"},
    {59, 0, 60, 1, 0, "\\Module\\StaffRoll\\web_assist"},
    {60, 0, 60, 1, 0, "\\Module\\StaffRoll\\manage"},
    {61, 0, 120, 1, 0, "\\Module\\StaffRoll\\office_work"},
    {62, 0, 120, 1, 0, "\\Module\\StaffRoll\\special_cast"},
    {63, 0, 90, 1, 0, "\\Module\\StaffRoll\\special_thanks"},
    {64, 0, 120, 1, 0, "\\Module\\StaffRoll\\support"},
    {65, 0, 60, 1, 0, "\\Module\\StaffRoll\\promo_support"},
    {66, 0, 90, 1, 0, "\\Module\\StaffRoll\\super_viser"},
    {67, 0, 60, 1, 0, "\\Module\\StaffRoll\\producer"},
    {68, 0, 60, 1, 0, "\\Module\\StaffRoll\\ex_producer"},
    {69, 0, 60, 1, 0, "\\Module\\StaffRoll\\syacho_3"},
    {70, 0, 90, 1, 0, "\\Module\\StaffRoll\\direction"},
    {71, 0, 150, 3, 0, "\\Module\\StaffRoll\\pc_staff"},
    {72, 0, 60, 3, 0, "\\Module\\StaffRoll\\kikaku"},
    {73, 0, 60, 3, 0, "\\Module\\StaffRoll\\program"},
    {74, 0, 90, 3, 0, "\\Module\\StaffRoll\\illust"},
    {75, 0, 60, 3, 4, "\\Module\\StaffRoll\\debager"},
    {76, 0, 285, 3, 0, "\\Module\\StaffRoll\\manager_pc"},
    {77, 0, 90, 3, 0, "\\Module\\StaffRoll\\president_pc"},
    {78, 0, 60, 3, 0, "\\Module\\StaffRoll\\publisher"},
    {79, 0, 90, 1, 0, "\\Module\\StaffRoll\\production"},
    {80, 240, 0, 2, 2, "\\Module\\StaffRoll\\see_you"},
};

// Indexed by a row's texture column: rows 1 to 48 use 0, rows 49 to 70 and row 79 use 1, the
// centred rows 0 and 80 use 2, and rows 71 to 78 use 3.
constinit const SVec2 StaffRollTextureSizes[4] = {
    {1024.0f, 1024.0f}, {1024.0f, 1024.0f}, {512.0f, 256.0f}, {512.0f, 512.0f}};

// The handles start null; BuildStaffRollDefs records only their addresses and leaves the pointers
// themselves untouched.
SRsc* StaffRollTex = nullptr;
SRsc* StaffRollParticleTex = nullptr;
SRsc* StaffRollParticleSmall = nullptr;
SRsc* StaffRollParticleBig = nullptr;
SRsc* StaffRollCreditAnims[kStaffRollCredits] = {};
// 85 entries and an empty one to end the list: four shared resources plus 81 credits. A further
// shared entry needs the 4 in kStaffRollRscRows raised too, or the builder writes past the array.
SRscEntry StaffRollRscList[kStaffRollRscRows + 1] = {};

// The result points into the row's literal, so it lives as long as the program and is not to be
// freed; row 11 gives "2d_3d_effect". A row outside 0 to 80 gives null.
const char* StaffRollCreditPicture(int32_t row) {
    if (row < 0 || row >= kStaffRollCredits) return nullptr;
    const char* name = StaffRollCredits[row].name;
    const char* slash = std::strrchr(name, '\\');
    return slash ? slash + 1 : name;
}

void BuildStaffRollDefs() {
    SRscEntry* r = StaffRollRscList;
    *r++ = {&StaffRollTex, kRscTagImage, "\\Module\\StaffRoll\\staff_roll"};
    *r++ = {&StaffRollParticleTex, kRscTagImage, "\\Module\\StaffRoll\\s_roll_particle"};
    *r++ = {&StaffRollParticleSmall, kRscTagHga, "\\Module\\StaffRoll\\particle_small"};
    *r++ = {&StaffRollParticleBig, kRscTagHga, "\\Module\\StaffRoll\\particle_big"};
    for (int32_t i = 0; i < kStaffRollCredits; ++i)
        *r++ = {&StaffRollCreditAnims[i], kRscTagHga, StaffRollCredits[i].name};
    *r = {};
}
