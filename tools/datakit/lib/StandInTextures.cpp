/*
 * Decides what each image of the kit's texture lists looks like and writes the lists out. A row's
 * size text is parsed into sizes, each image is offered to a chain of painters, and one that none
 * of them draws becomes a labelled panel; the finished images then go to the list writer together.
 * The same chain, run on a small throwaway image, tells which pictures are still labelled, so the
 * report follows the drawing. The font sheets and title pictures are written over lists made here,
 * so their writers have to run after this one, or the panels would replace them.
 */
#include "tools/datakit/lib/StandInTextures.h"

#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInFontSheets.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"
#include "tools/datakit/lib/StandInLabelledPanel.h"
#include "tools/datakit/lib/StandInStageOne.h"
#include "tools/datakit/lib/StandInStillArt.h"
#include "tools/datakit/lib/StandInStyles.h"
#include "tools/datakit/lib/StandInTalk.h"
#include "tools/datakit/lib/StandInTalkArt.h"
#include "tools/datakit/lib/StandInTitleArt.h"

#include <cstring>
#include <set>
#include <strings.h>

namespace {

// Lists named by the title path, with the sizes their users give (one 256x256 texture
// where no user says more).
const std::vector<StandInTextureList> kLists = {
    {"startup/now_loading", "256x64"}, // its quad shows 207.5 x 59.5 texels at 1.25 units each
    {"Module/Notice", "512x1024"},
    {"Module/logo_zirel", "512x512"},
    {"Module/company", "512x1024"},
    {"Module/taiken", "512x512"}, // 640 units across, as the logo
    {"common/if", "256x128,256x256"},
    {"common/k3_i00", "256x256"},
    {"common/k3_i01", "256x64"},
    {"common/baku4", "256x256"},
    {"common/piece", "256x256"},
    {"common/efx", "256x256"},
    {"common/item", "256x256"},
    {"common/oni", "256x256"},
    {"common/white_circle", "256x256"},
    {"common/k3_e01", "512x256"},
    {"common/k3_e02", "512x256"},
    {"common/etama/k3_e00", "256x256,256x256,32x64,32x128"},
    {"common/etama/laser", "256x256"},
    {"common/k3_e03", "512x256"},
    {"Module/k3_e04", "128x256"},
    {"common/game01", "512x256,32x512,256x32,256x32"},
    {"common/baritu", "256x256"},
    {"common/barrier", "512x512"},
    {"common/wessa_data/k3_pwe_t03", "256x256"},
    {"common/wessa_data/k3_phy_t03", "64x64"},
    {"common/varo_data/k3_pva00", "256x256"},
    {"common/varo_data/k3_pva00b", "256x256"},
    {"common/varo_data/k3_pva_t00", "64x128"},
    {"common/varo_data/k3_pva_t01", "64x128"},
    {"common/varo_data/k3_pva_t03", "128x128"},
    {"common/varo_data/k3_pva_t04", "128x64"},
    {"common/varo_data/k3_nefa1", "256x256"},
    {"common/varo_data/k3_nefa1b", "256x256"},
    {"common/varo_data/k3_nefa2", "256x256"},
    {"common/varo_data/k3_nefa2b", "256x256"},
    {"common/varo_data/k3_pva_t05", "64x64"},
    {"common/varo_data/k3_pva_t06", "32x32"},
    {"common/varo_data/k3_pva_t07", "32x32"},
    {"common/varo_data/k3_pva_t08", "64x64"},
    {"common/varo_data/k3_pva_t09", "32x32"},
    {"common/varo_data/k3_pva_t10", "32x32"},
    {"common/varo_data/k3_pva_t11", "256x256"},
    {"common/ospel_data/k3_pos00", "256x256"},
    {"common/ospel_data/k3_pos00b", "256x256"},
    {"common/ospel_data/k3_pos_t01", "256x128"},
    {"common/ospel_data/k3_pos_t02", "64x128"},
    {"common/ospel_data/k3_pos_t04", "128x64"},
    {"common/ospel_data/k3_pos_t05", "128x64"},
    {"common/ospel_data/k3_pos_t03", "64x64"},
    {"common/ospel_data/ospel_option_1p_a", "256x256"},
    {"common/ospel_data/ospel_option_2p_a", "256x256"},
    {"common/ospel_data/shockwave_e", "256x256"},
    {"common/temo_data/k3_pte_t07", "256x256"},
    {"common/gorsen_data/k3_pgo_t08", "256x256"},
    {"common/zaline_data/k3_pza00", "256x256"},
    {"common/zaline_data/k3_pza00b", "256x256"},
    {"common/zaline_data/k3_pza_t00", "32x64"},
    {"common/zaline_data/k3_pza_t01", "256x256"},
    {"common/zaline_data/k3_pza01", "256x256"},
    {"common/zaline_data/k3_pza_t02", "128x128"},
    {"common/zaline_data/k3_pza_t03", "256x256"},
    {"common/zaline_data/zaline_laser", "256x64"},
    {"common/zaline_data/zaline_laser2", "256x256"},
    {"common/zaline_data/impact", "256x128"},
    {"common/zaline_data/smoke_purple", "512x256"},
    {"common/zaline_data/particle", "32x32"},
    {"common/zaline_data/particle2", "16x16"},
    {"common/zaline_data/particle3", "16x16"},
    {"common/zaline_data/zaline_bom_laser_a", "256x256"},
    {"common/zaline_data/zaline_bom_laser_b", "256x256"},
    {"common/zaline_data/zaline_bom_feather", "256x256"},
    {"common/zaline_data/zaline_bom_wing", "256x256"},
    {"common/zaline_data/eff_06p", "256x256"},
    {"common/zaline_data/eff_06y", "256x256"},
    {"common/zaline_data/zaline_laser_2p", "256x64"},
    {"common/zaline_data/zaline_laser2_2p", "256x256"},
    {"common/zaline_data/particle2_2p", "16x16"},
    {"common/zaline_data/eff_06p_2p", "256x256"},
    {"Enemy/mini_1/k3_z00", "256x256"},
    {"Enemy/mini_2/k3_z01", "256x256"},
    {"Enemy/mini_3/k3_z02", "256x256"},
    {"Enemy/mini_4/k3_z03", "256x256"},
    {"Enemy/middle_1/k3_z04", "256x256"},
    {"Enemy/middle_2/k3_z05", "256x256"},
    {"Enemy/middle_3/k3_z06", "256x256"},
    {"Enemy/big_1/k3_z07", "256x256"},
    {"Enemy/big_2/k3_z08", "256x256"},
    {"Enemy/big_3/k3_z09", "256x256"},
    {"Enemy/on_water_1/k3_z10", "256x256"},
    {"Enemy/on_water_2/k3_z11", "256x256"},
    {"Enemy/light_stone/st3_light_a", "256x256"},
    {"Enemy/st3_wall_1/st3_wall_1", "256x256"},
    {"Enemy/st3_wall_1/st3_wall_1a", "256x256"},
    {"Enemy/st1_wall_2/st3_wall_2", "256x256"},
    {"Common/ring_a", "256x256"},
    {"Common/ring_b", "256x256"},
    {"Common/barrier_damage", "256x256"},
    {"Common/k3_bx200", "256x256"},
    {"common/engra1", "128x128"},
    {"common/back01", "256x256"},
    {"common/k3_eventdemo", "512x256"},
    {"common/blood", "256x256"},
    {"common/iroha_1", "32x32"},
    {"common/iroha_2", "32x32"},
    {"common/eff_00", "64x64"},
    {"common/eff_01", "16x16"},
    {"common/eff_02", "128x64"},
    {"common/eff_03", "32x32"},
    {"common/eff_04", "64x64"},
    {"common/eff_05", "256x256"},
    {"common/eff_09", "16x64"},
    {"common/eff_10", "256x256"},
    {"common/eff_11", "16x16"},
    {"common/eff_06", "256x256"},
    {"common/eff_07", "256x256"},
    {"common/eff_08", "256x32"},
    {"common/shockwave_a", "256x256"},
    {"common/shockwave_c3", "256x256"},
    {"Common/shockwave_c2", "256x256,256x256"},
    {"Stage/1/Obj/st1_wac_b", "128x128"},
    {"common/bs_prtcl", "32x32"},
    {"common/splash2", "256x256"},
    {"common/st2_splash", "256x256"},
    {"common/k3_px00", "256x256"},
    {"common/k3_i04", "256x256"},
    {"common/k3_b5201", "256x256"},
    {"common/k3_i05", "512x128"},
    {"common/k3_i02", "512x32"},
    {"common/k3_i03", "256x256"},
    {"common/k3_font16", "128x128"},
    {"common/k3_name30", "256x256"},
    {"common/k3_num30b", "256x32"},
    {"common/font_30_w", "256x256"},
    {"csel/dxt2/csel_dxt2", "512x1024,512x512,512x512"},
    {"common/s_result", "256x256"},
    {"Module/StaffRoll/s_roll_particle", "256x128"},
    {"Title/k3_i_t02", "512x1024j"},
};

} // namespace

// The table is filled during static initialisation, so the initialiser of a static object in
// another source file must not count on it being ready.
const std::vector<StandInTextureList>& StandInTextureLists() {
    return kLists;
}

// Reads a comma-separated text from left to right. "256x128,256x256" gives two PNG sizes and
// "512x1024j" one JPEG size. An empty text gives an empty result. An entry's position in the
// result is the image index, so skipping an unreadable entry moves the later ones down by one.
std::vector<StandInTextureSize> ParseStandInTextureSizes(const char* sizes) {
    std::vector<StandInTextureSize> out;
    const char* p = sizes;
    while (*p) {
        unsigned w = 0, h = 0;
        // Receives the number of characters read through %n, which sscanf does not count in its
        // return value. A full match therefore returns 2, and used is only relied on in that case.
        int used = 0;
        // A zero width or height is refused together with text that does not parse, so every size
        // in the result has at least one pixel each way.
        if (std::sscanf(p, "%ux%u%n", &w, &h, &used) == 2 && w > 0 && h > 0) {
            p += used;
            // The letter sits directly behind the height, where p stands after the step over the
            // numbers.
            const bool jpeg = *p == 'j';
            if (jpeg) ++p;
            out.push_back({w, h, jpeg});
        }
        // Skips whatever is left of the entry, which is also how an unreadable one is passed over.
        // With the step over the comma below, every round moves p forward, so the loop ends for
        // any text: in ",8x8" the first round consumes just the comma.
        while (*p && *p != ',')
            ++p;
        if (*p == ',') ++p;
    }
    return out;
}

namespace {

// The picture a list's image gets when a table or painter draws it; false for a panel.
bool DrawnPicture(const std::string& listName, uint32_t index, uint32_t width, uint32_t height,
                  plat::Image* out) {
    // A row without cells has nothing to cut out and falls through to the later painters. The
    // order of the tests in this function is the order of precedence: the first painter that
    // accepts the image decides how it looks.
    if (const FrontEndArtImage* art = FindFrontEndArtImage(listName, index); art && art->cells) {
        // The table's row is constant, so a copy takes the requested size. This lets the labelling
        // check ask for 16 x 16 without touching the row.
        FrontEndArtImage sized = *art;
        sized.width = width;
        sized.height = height;
        *out = FrontEndArtPicture(sized);
        return true;
    }
    if (DrawStandInPlayPicture(listName, index, width, height, out)) return true;
    if (stageone::DrawGroundPicture(listName, index, width, height, out)) return true;
    if (const StandInStyle* style = FindStandInStyle(listName, index)) {
        *out = StandInStyledPicture(*style, listName, index, width, height);
        return true;
    }
    // The last two painters are not told the index. Without this test they would give the second
    // and later images of a list the same picture as the first.
    if (index != 0) return false;
    // The still screens are tried only when the talk painter declines, because || stops at the
    // first true.
    return StandInTalkArtPicture(listName, width, height, out) ||
           StandInStillPicture(listName, width, height, out);
}

} // namespace

// Never fails for want of a painter: the labelled panel takes any image the chain turns down, so
// every image of a list gets a picture.
plat::Image StandInTexturePicture(const std::string& listName, uint32_t index, uint32_t width,
                                  uint32_t height) {
    plat::Image img;
    if (DrawnPicture(listName, index, width, height, &img)) return img;
    return StandInLabelledPanel(listName, index, width, height);
}

// Must follow the same precedence as the drawing chain. A painter added there is noticed here
// through the probe, but a writer that replaces files afterwards has to be named in the first
// test.
bool StandInTextureLabelled(const std::string& listName, uint32_t index) {
    // The font sheets and the title's pictures are written over their lists' panels.
    if (::strcasecmp(listName.c_str(), kStandInFontList) == 0 || StandInTitleArtWrites(listName))
        return false;
    // The chain reports front-end art with cells as drawn even when those cells are only labelled
    // boxes, so the art itself is asked before the probe.
    if (const FrontEndArtImage* art = FindFrontEndArtImage(listName, index); art && art->cells)
        return FrontEndArtLabelled(*art);
    // The picture is really painted and then thrown away; only the yes or no matters. The small
    // size keeps that cheap, and the answer is taken to hold at every size.
    plat::Image probe;
    return !DrawnPicture(listName, index, 16, 16, &probe);
}

// Gathers the images of three tables into one sequence, then filters it. The gathering order is
// also the order of the result.
std::vector<StandInLabelledImage> StandInLabelledImages() {
    std::vector<StandInLabelledImage> all;
    for (const StandInTextureList& l : kLists) {
        const std::vector<StandInTextureSize> sizes = ParseStandInTextureSizes(l.sizes);
        for (uint32_t i = 0; i < sizes.size(); ++i)
            all.push_back({l.name, i, sizes[i].width, sizes[i].height});
    }
    for (const FrontEndArtImage& row : FrontEndArtImages())
        all.push_back({row.list, row.image, row.width, row.height});
    for (const StandInTalkPicture& p : StandInTalkPictures()) {
        // Brings talk names into the form of the other tables: the first character is dropped and
        // backslashes become slashes, so that the same image compares equal in both. The name must
        // not be empty, since substr(1) would then throw.
        std::string name = p.name.substr(1);
        for (char& c : name)
            if (c == '\\') c = '/';
        // A talk picture is entered as the first image of its list, the one index for which the
        // talk painter is asked.
        all.push_back({name, 0, p.width, p.height});
    }
    // Each image once (names ignore case), the labelled ones kept.
    const auto less = [](const StandInLabelledImage& a, const StandInLabelledImage& b) {
        // The size takes no part, so when two tables give one image different sizes, the entry met
        // first is kept. "Common/ring_a" and "common/ring_a" with the same index count as one
        // image.
        const int32_t c = ::strcasecmp(a.list.c_str(), b.list.c_str());
        return c != 0 ? c < 0 : a.index < b.index;
    };
    // Serves only to spot repeats. The result is filled from all, not from this set, and so keeps
    // the tables' order instead of an alphabetical one.
    std::set<StandInLabelledImage, decltype(less)> seen(less);
    std::vector<StandInLabelledImage> out;
    // The insertion comes first so that a repeat is dropped before the labelling check, which may
    // paint a picture. Each distinct image is checked once.
    for (const StandInLabelledImage& image : all)
        if (seen.insert(image).second && StandInTextureLabelled(image.list, image.index))
            out.push_back(image);
    return out;
}

// The name both chooses the pictures and names the output. An image's place in textures is its
// index in the list, so the order must not change on the way.
int32_t WriteStandInTextureList(const std::string& dataRoot, const std::string& name,
                                const std::vector<StandInTextureSize>& textures) {
    std::vector<plat::Image> images;
    // Runs parallel to images: entry i says whether image i is written as JPEG, so both are filled
    // in the same round.
    std::vector<bool> jpeg;
    for (uint32_t i = 0; i < textures.size(); ++i) {
        images.push_back(StandInTexturePicture(name, i, textures[i].width, textures[i].height));
        jpeg.push_back(textures[i].jpeg);
    }
    return WriteTextureListImages(dataRoot, name, images, jpeg);
}

// Stops at the first list that fails. Lists written before it stay on disk, so a result of -1 can
// leave a partly filled folder.
int32_t WriteStandInTextures(const std::string& dataRoot) {
    for (const StandInTextureList& l : kLists)
        if (WriteStandInTextureList(dataRoot, l.name, ParseStandInTextureSizes(l.sizes)) < 0)
            return -1;
    return 0;
}
