/*
 * Looks up how a listed picture is painted by trying three tables in turn, where the first match
 * ends the search. The middle table is kept here: its rows carry small functions that cut a
 * texture into cells and choose a look for each cell.
 */
#include "tools/datakit/lib/StandInStyles.h"

#include "tools/datakit/lib/StandInStaffRoll.h"
#include "tools/datakit/lib/StandInStageOne.h"

#include "Game/Boss/Boss12Sprites.h"

namespace {

using L = StandInLook;

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The order matters: Boss12ChainLook takes cell 0 as the head and cell 1 as the link.
std::vector<KitRect> Boss12ChainCells(uint32_t, uint32_t width, uint32_t height) {
    return {StandInCellRect(Boss12HeadCell(), width, height),
            StandInCellRect(Boss12LinkCell(), width, height)};
}
std::vector<KitRect> Boss12FlowerCells(uint32_t, uint32_t width, uint32_t height) {
    return {StandInCellRect(Boss12FlowerCell(), width, height)};
}
StandInLook Boss12ChainLook(uint32_t cell) {
    return cell == 0 ? L::SpikedBall : L::ChainLink;
}

// Cell 1 is the twinkling one; other cells keep the plain glow.
StandInLook StaffRollLightLook(uint32_t cell) {
    return cell == 1 ? StandInLook::Spark : StandInLook::Glow;
}

// The boss folder's general row stands after the two sprite rows, so that a search from the top
// meets those first.
const std::vector<StandInStyle> kLaterStyles = {
    // The staff roll's lights: the small one glowing, then twinkling; the big one.
    {"Module/StaffRoll/s_roll_particle", 0, L::Glow, 0xFFA8D0FFu, kWhite, StaffRollParticleCells,
     nullptr, StaffRollLightLook},
    // The stage boss's sprites: the chain's spiked head and its link, the flower it throws;
    // its hull.
    {"Enemy/boss_12/k3_b12_t00", 0, L::SpikedBall, 0xFF8A8C98u, 0xFFFFE0C0u, Boss12ChainCells,
     nullptr, Boss12ChainLook},
    {"Enemy/boss_12/k3_b12_t00", 1, L::Flower, 0xFFF070B0u, 0xFFFFE860u, Boss12FlowerCells},
    {"Enemy/boss_12/", -1, L::EnemySkin, 0xFFA8405Au, 0xFF60E0FFu, nullptr},
};

} // namespace

const StandInStyle* FindStandInStyle(const std::string& listName, uint32_t image) {
    if (const StandInStyle* row = FindStandInPlayStyle(listName, image)) return row;
    if (const StandInStyle* row = FindStandInStyleRow(kLaterStyles, listName, image)) return row;
    return stageone::FindStyle(listName, image);
}
