#pragma once
// The staff roll's static data: the 81 credit rows (the opening image, the 79 rolling
// credits, the closing image), the four credit textures' sizes and the resource list of
// group 1 with its handles. BuildStaffRollDefs fills the list at start-up.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

inline constexpr int32_t kStaffRollCredits = 81;
// Rows 0 to 79 roll (row 0 the opening image); row 80 closes the finale.
inline constexpr int32_t kStaffRollClosingCredit = 80;

struct StaffRollCreditRow {
    int32_t index;
    int32_t hold;     // frames a centred credit stays before it fades out
    int32_t delay;    // frames after the previous credit was shown
    int32_t texture;  // of the "staff_roll" list
    int32_t mode;     // 0 rolling, 1 fading in while rolling, 2 centred, 3 and 4 rolling lower
    const char* name; // the credit's animation resource
};
extern const StaffRollCreditRow StaffRollCredits[kStaffRollCredits];
// The sizes of the four credit textures, the reference of their texture coordinates.
extern const SVec2 StaffRollTextureSizes[4];
// The row's picture name, the resource name's last part ("all_staff").
const char* StaffRollCreditPicture(int32_t row);

extern SRsc* StaffRollTex;         // "staff_roll": the four credit textures
extern SRsc* StaffRollParticleTex; // "s_roll_particle": 256 x 128
extern SRsc* StaffRollParticleSmall;
extern SRsc* StaffRollParticleBig;
extern SRsc* StaffRollCreditAnims[kStaffRollCredits];
inline constexpr int32_t kStaffRollRscRows = 4 + kStaffRollCredits;
extern SRscEntry StaffRollRscList[kStaffRollRscRows + 1];
inline constexpr float kStaffRollParticleTexW = 256.0f, kStaffRollParticleTexH = 128.0f;

void BuildStaffRollDefs();
