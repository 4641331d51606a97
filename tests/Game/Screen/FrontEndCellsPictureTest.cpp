// The mode select's 31 sprite slots and the character select's portrait grid drawn by the
// OpenGL device from the kit's pictures, each cell with its top-left corner at its
// position minus its pivot: the mode select in the left half of a 960 x 640 frame (centre
// units), the grid in the right half (screen units). Probes just inside each shown cell
// find the kit's texel of that cell, probes beside it the background, and the two arrows
// point their own ways. Kept as FrontEndCells.png beside the test program.
#include "Game/Screen/FrontEndDefs.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/hga/GlPictureFixture.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testhost::NearRgb;
using testhost::Picture;

namespace {

constexpr uint32_t kBackground = 0xFF000000u;
// Where each half's own origin lies in the frame's centre units.
constexpr float kModeSelectX = -240.0f;
constexpr float kGridX = 0.0f, kGridY = -320.0f;

class FrontEndCellsPicture : public animtest::GlPictureFixture {
protected:
    FrontEndCellsPicture() : GlPictureFixture(960, 640) {}
    void SetUp() override {
        GlPictureFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildFrontEndDefs();
    }
    void TearDown() override {
        ModeSelectTex = nullptr;
        CharSelectTex = nullptr;
        for (PrimEntryA* r : m_requests)
            delete r;
        GlPictureFixture::TearDown();
    }
    // The kit's list, at the sizes of its table, loaded into the slot.
    void LoadKitList(SRsc** slot, const char* list) {
        for (const StandInTextureList& l : StandInTextureLists())
            if (std::string(l.name) == list) m_sizes = ParseStandInTextureSizes(l.sizes);
        if (std::string(list) == "Module/mode_select") m_sizes = {{1024, 512, false}};
        ASSERT_EQ(WriteStandInTextureList(m_dir.Path() + "/Data", list, m_sizes), 0);
        std::string name = "\\" + std::string(list);
        std::replace(name.begin(), name.end(), '/', '\\');
        *slot = Load(kRscTagImage, name.c_str());
        ASSERT_EQ((*slot)->GetState(), RSC_LOADED) << list;
    }
    struct Shown {
        const SGpCell* cell;
        float left, top; // frame units
        std::string what;
    };
    void Show(const SGpCell& cell, float x, float y, const std::string& what) {
        PrimEntryA* r = m_batch.AddRequest();
        ASSERT_NE(r, nullptr);
        r->position = SVec4(x, y, 0.5f, 1);
        r->cell = &cell;
        m_requests.push_back(r);
        m_shown.push_back({&cell, x - cell.offset.x, y - cell.offset.y, what});
    }
    // The kit's texel under a cell's point (dx, dy) from its top-left corner.
    static uint32_t KitTexel(const SGpCell& cell, float dx, float dy) {
        const uint32_t image = cell.texture.index;
        const auto* img = static_cast<SRsc_Image_Ex*>(*cell.texture.slot);
        const uint32_t w = img->GetD3DTexture(image)->Width(0);
        const uint32_t h = img->GetD3DTexture(image)->Height(0);
        const std::string list =
            cell.texture.slot == &ModeSelectTex ? "Module/mode_select" : "csel/dxt2/csel_dxt2";
        static std::vector<std::pair<std::string, plat::Image>> pictures;
        const std::string key = list + std::to_string(image);
        auto it = std::find_if(pictures.begin(), pictures.end(),
                               [&](const auto& p) { return p.first == key; });
        if (it == pictures.end()) {
            pictures.push_back({key, StandInTexturePicture(list, image, w, h)});
            it = pictures.end() - 1;
        }
        const float u = std::min(cell.uv[0].x, cell.uv[1].x) * float(w);
        const float v = cell.uv[0].y * float(h);
        const bool mirrored = cell.uv[0].x > cell.uv[1].x;
        const float x = mirrored ? u + cell.size.x - 1 - dx : u + dx;
        return it->second.pixels[size_t(v + dy) * w + size_t(x)];
    }

    static uint32_t OverBackground(uint32_t texel) {
        const uint32_t a = texel >> 24;
        uint32_t out = 0xFF000000u;
        for (int32_t shift = 0; shift < 24; shift += 8) {
            const uint32_t t = (texel >> shift) & 0xFF, b = (kBackground >> shift) & 0xFF;
            out |= ((t * a + b * (255 - a) + 127) / 255) << shift;
        }
        return out;
    }

    SGpSpriteBatch m_batch;
    std::vector<PrimEntryA*> m_requests;
    std::vector<Shown> m_shown;
    std::vector<StandInTextureSize> m_sizes;
};

TEST_F(FrontEndCellsPicture, SlotsAndTilesShowTheirCellsAtTheirPositions) {
    LoadKitList(&ModeSelectTex, "Module/mode_select");
    LoadKitList(&CharSelectTex, "csel/dxt2/csel_dxt2");

    // Every slot in order; the choices of a row share a place, the last one stays on top.
    for (int32_t s = 0; s < kModeSelectSlotCount; ++s)
        Show(ModeSelectCells[ModeSelectSlotCell[s]], kModeSelectX + ModeSelectSlotPos[s].x,
             ModeSelectSlotPos[s].y, "slot " + std::to_string(s));
    const size_t gridFirst = m_shown.size();
    for (int32_t s = 0; s < kCharSelectSlots; ++s)
        Show(CharSelectCells[CharSelectSlotCell[s]], kGridX + CharSelectTilePos[s].x,
             kGridY + CharSelectTilePos[s].y, "tile slot " + std::to_string(s));
    m_batch.EntryPrio(0);
    Picture p;
    ASSERT_TRUE(testhost::RenderList(m_device, m_list, kBackground, &p));
    EXPECT_TRUE(p.Keep("FrontEndCells.png"));

    // The cells on top: the headings, each row's last choice, the bar, the arrows, and
    // every tile but slot 7's, which value 9's tile covers.
    std::vector<int32_t> top = {0, 1, 2, 3, 12, 13, 16, 17, 22, 23, 26, 27, 28, 29, 30};
    for (int32_t s = 0; s < kCharSelectSlots; ++s)
        if (s != 7) top.push_back(int32_t(gridFirst) + s);
    for (int32_t i : top) {
        const Shown& s = m_shown[size_t(i)];
        SCOPED_TRACE(s.what);
        const SGpCell& c = *s.cell;
        const float w = c.size.x, h = c.size.y;
        // Just inside the corners, clear of the labels: the kit's texel over the background.
        for (auto [dx, dy] : {std::pair{4.0f, 4.0f}, {w - 5, 4.0f}, {4.0f, h - 5}}) {
            if (w < 20 || h < 20) break;
            EXPECT_TRUE(
                NearRgb(p.At(s.left + dx, s.top + dy), OverBackground(KitTexel(c, dx, dy)), 6))
                << dx << "," << dy;
        }
    }
    // The headings lie on the background: nothing beside their edges, the frame within.
    for (int32_t i : {0, 1, 2, 3}) {
        const Shown& s = m_shown[size_t(i)];
        SCOPED_TRACE(s.what);
        const float midY = s.top + float(int(s.cell->size.y / 2));
        EXPECT_TRUE(NearRgb(p.At(s.left - 1, midY), kBackground, 2));
        EXPECT_FALSE(NearRgb(p.At(s.left + 1, midY), kBackground, 20));
        EXPECT_TRUE(NearRgb(p.At(s.left + s.cell->size.x, midY), kBackground, 2));
        EXPECT_FALSE(NearRgb(p.At(s.left + s.cell->size.x - 2, midY), kBackground, 20));
    }
    // The arrows: the right one's tip on its right, the left one's on its left.
    const auto ink = [&](const Shown& s, bool rightHalf) {
        const float w = s.cell->size.x, h = s.cell->size.y;
        const float x0 = s.left + (rightHalf ? w / 2 : 0), y0 = s.top + h / 3;
        return p.Count(x0, y0, x0 + w / 2, y0 + h / 3,
                       [](uint32_t c) { return testhost::Green(c) > 128; });
    };
    EXPECT_GT(ink(m_shown[30], true), ink(m_shown[30], false) + 3);
    EXPECT_GT(ink(m_shown[29], false), ink(m_shown[29], true) + 3);
    // Slot 7's place shows tile 9, not tile 2.
    const Shown& seven = m_shown[gridFirst + 9];
    EXPECT_EQ(seven.cell, &CharSelectCells[40]);
    EXPECT_TRUE(
        NearRgb(p.At(seven.left + 4, seven.top + 4), KitTexel(CharSelectCells[40], 4, 4), 6));
    EXPECT_FALSE(
        NearRgb(p.At(seven.left + 4, seven.top + 4), KitTexel(CharSelectCells[33], 4, 4), 6));
}

} // namespace
