// Sprite-table cells drawn 1:1 by the OpenGL device from the data kit's textures: a shot, two
// barrier cells and the four mirror variants of a bomb spark (both on the cell-art
// pictures of their sheets, whose kit pictures are the shield and the sparks themselves)
// and the ten hit-spark frames. The
// cell pictures are red at their left edge and blue at their right, with little green
// at their top and much at their bottom, so each probe just inside an edge tells that the
// cell shows its own rectangle the right way round; the shot and the hit sparks are drawn as
// what they are, lit at their centre. Kept as a PNG beside the test program.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/hga/GlPictureFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInCellArt.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

class PlayScreenPicture : public animtest::GlPictureFixture {
protected:
    void SetUp() override {
        GlPictureFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildPlayScreenSprites();
    }
    void TearDown() override {
        for (SRsc** slot : {&ImgVaroT00, &ImgVaroT03, &ImgBarrier, &ImgBaku4})
            *slot = nullptr;
        for (PrimEntryA* r : m_requests)
            delete r;
        GlPictureFixture::TearDown();
    }
    // The kit's texture list loaded into the row's handle variable.
    void LoadKitTexture(SRsc** slot, const char* list, uint32_t w, uint32_t h) {
        ASSERT_EQ(WriteStandInTextureList(m_dir.Path() + "/Data", list, {{w, h, false}}), 0);
        std::string name = "\\" + std::string(list);
        std::replace(name.begin(), name.end(), '/', '\\');
        *slot = Load(kRscTagImage, name.c_str());
        ASSERT_EQ((*slot)->GetState(), RSC_LOADED) << list;
    }
    // The list's cell-art picture (each cell's own gradient, which shows which way it is
    // cut) as the list's only texture.
    void LoadCellArtTexture(SRsc** slot, const char* list, uint32_t w, uint32_t h) {
        plat::Image img;
        img.width = w;
        img.height = h;
        img.pixels.assign(size_t(w) * h, 0u);
        ASSERT_TRUE(DrawStandInCellArt(list, 0, &img));
        std::vector<uint8_t> png;
        ASSERT_TRUE(plat::EncodePng(img, true, &png));
        const std::string root = m_dir.Path() + "/Data/Root/";
        const std::string file = StandInTextureFileName(list, 0, false);
        const std::string path(list);
        const std::string dir = root + path.substr(0, path.find_last_of('/') + 1);
        std::filesystem::create_directories(dir);
        std::ofstream(dir + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        std::ofstream(root + path + ".tr", std::ios::binary) << file << "\r\n";
        std::string name = "\\" + std::string(list);
        std::replace(name.begin(), name.end(), '/', '\\');
        *slot = Load(kRscTagImage, name.c_str());
        ASSERT_EQ((*slot)->GetState(), RSC_LOADED) << list;
    }
    // The cell with its pivot at (x, y); the probes of its edges.
    void Show(const SGpCell& cell, float x, float y, bool mirroredX = false, bool mirroredY = false,
              bool spark = false) {
        PrimEntryA* r = m_batch.AddRequest();
        ASSERT_NE(r, nullptr);
        r->position = SVec4(x, y, 0.5f, 1);
        r->cell = &cell;
        m_requests.push_back(r);
        m_shown.push_back(
            {&cell, x - cell.offset.x, y - cell.offset.y, mirroredX, mirroredY, spark});
    }
    struct Shown {
        const SGpCell* cell;
        float left, top;
        bool mirroredX, mirroredY, spark;
    };

    SGpSpriteBatch m_batch;
    std::vector<PrimEntryA*> m_requests;
    std::vector<Shown> m_shown;
};

TEST_F(PlayScreenPicture, CellsShowTheirOwnRectanglesOneToOne) {
    LoadKitTexture(&ImgVaroT00, "common/varo_data/k3_pva_t00", 64, 128);
    LoadCellArtTexture(&ImgVaroT03, "common/varo_data/k3_pva_t03", 128, 128);
    LoadCellArtTexture(&ImgBarrier, "common/barrier", 512, 512);
    LoadKitTexture(&ImgBaku4, "common/baku4", 256, 256);

    Show(VaroShotCellA, -190, -240, false, false, true);
    Show(BarrierCells[0], -60, -240);
    Show(BarrierCells[6], 110, -240);
    for (int32_t i = 0; i < 10; ++i) {
        const SGpCell& spark = *reinterpret_cast<const SGpCell*>(HitSparkSeq[i].frame);
        Show(spark, -180.0f + 90.0f * float(i % 5), -60.0f + 90.0f * float(i / 5), false, false,
             true);
    }
    for (int32_t v = 0; v < 4; ++v)
        Show(VaroBombSparkCells[v][5], -150.0f + 100.0f * float(v), 170, (v & 1) != 0,
             (v & 2) != 0);
    m_batch.EntryPrio(0);
    Picture p;
    ASSERT_TRUE(testhost::RenderList(m_device, m_list, 0xFF000000u, &p));
    EXPECT_TRUE(p.Keep("PlayScreenCellsPicture.png"));

    for (const Shown& s : m_shown) {
        const float w = s.cell->size.x, h = s.cell->size.y;
        const float midX = s.left + float(int(w / 2)), midY = s.top + float(int(h / 2));
        const uint32_t left = p.At(s.left + 1, midY), right = p.At(s.left + w - 2, midY);
        const uint32_t top = p.At(midX, s.top + 1), bottom = p.At(midX, s.top + h - 2);
        SCOPED_TRACE(testing::Message()
                     << "cell " << w << "x" << h << " at " << s.left << "," << s.top
                     << (s.mirroredX ? " mirrored x" : "") << (s.mirroredY ? " mirrored y" : ""));
        // Just outside the rectangle nothing is drawn.
        EXPECT_EQ(p.At(s.left - 1, midY) & 0xFFFFFF, 0u);
        EXPECT_EQ(p.At(midX, s.top + h) & 0xFFFFFF, 0u);
        if (s.spark) {
            const uint32_t c = p.At(midX, midY);
            EXPECT_GT(Red(c) + Green(c) + Blue(c), 300);
            continue;
        }
        const uint32_t red = s.mirroredX ? right : left, blue = s.mirroredX ? left : right;
        EXPECT_GT(Red(red), Blue(red) + 40);
        EXPECT_GT(Blue(blue), Red(blue) + 40);
        const uint32_t low = s.mirroredY ? bottom : top, high = s.mirroredY ? top : bottom;
        EXPECT_LT(Green(low) + 15, Red(low));
        EXPECT_GT(Green(high), Red(high) + 15);
    }
}

} // namespace
