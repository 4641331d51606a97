#pragma once
// The staff roll's stand-in pictures and animations from one layout: each credit row's
// lines (its role as a heading, then a few names) cut as 204 x 32 strips of its credit
// texture, the opening and closing images as wide panels of texture 2, and the lights'
// cells on "s_roll_particle". The credit ".hga" stacks a credit's lines downward, one
// piece a line, so taller credits have more pieces; the textures and the animations read
// the same layout.
#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <cstdint>
#include <string>
#include <vector>

struct StaffRollLine {
    KitRect rect;    // texels of the credit's texture
    int16_t offsetY; // of the line's centre below the credit's position
    std::string text;
    bool heading;
};
// The lines of credit row `row` (0 to 80); empty outside.
std::vector<StaffRollLine> StaffRollCreditLines(int32_t row);

// The credit texture `image` of "Module/StaffRoll/staff_roll": its lines as cells (the
// heading ones marked as words), and their painter.
std::vector<FrontEndArtCell> StaffRollArtCells(const std::string& list, uint32_t image);
void PaintStaffRoll(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

// The lights on "s_roll_particle" (256 x 128): two twinkle frames of the small light, the
// big light.
inline constexpr KitRect kStaffRollSmallLight[2] = {{0, 0, 32, 32}, {32, 0, 32, 32}};
inline constexpr KitRect kStaffRollBigLight{128, 0, 128, 128};
std::vector<KitRect> StaffRollParticleCells(uint32_t image, uint32_t width, uint32_t height);

// The ".hga" of credit row `row`, of the small light and of the big light.
std::vector<uint8_t> StandInCreditAnimation(int32_t row);
std::vector<uint8_t> StandInStaffRollLight(bool big);
