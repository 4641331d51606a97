// The front-end resource lists through the resource manager, on the kit's Data: an end-row
// list adds nothing, every list's rows load into their slots, and the face panel's list
// leaves the entries of the slots without a face null.
#include "Game/Screen/FrontEndDefs.h"
#include "Game/hgp/HgpRsc.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/Vrek/Resource/Win/ImageRscFixture.h"
#include "tools/datakit/lib/StandInAnimations.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <cstring>

namespace {

class FrontEndLists : public imagetest::ImageFixture {
protected:
    void SetUp() override {
        imagetest::ImageFixture::SetUp();
        GpSetDevice(&dev);
        rsc.RegisterType(kRscTagHgp, CreateHgpRsc);
    }
    void TearDown() override {
        rsc.SetupGroup(1, nullptr, 0);
        rsc.SetupGroup(2, nullptr, 0);
        // The groups' resources are gone: no slot is left pointing at them.
        for (const SRscEntry* list : Lists())
            for (const SRscEntry* row = list; row->slot; ++row)
                *row->slot = nullptr;
        for (SRsc*& entry : CharSelectFaceTex)
            entry = nullptr;
        imagetest::ImageFixture::TearDown();
    }
    static std::vector<const SRscEntry*> Lists() {
        std::vector<const SRscEntry*> lists = {ModeSelectRscList, GameResultRscList, TaikenRscList,
                                               HighScoreRscList, NameEntryRscList};
        for (const auto& face : GameResultFaceRscLists)
            lists.push_back(face);
        return lists;
    }
    // The lists of the texture table that front-end lists name, and all the kit's own.
    void WriteKitData() {
        for (const StandInTextureList& l : StandInTextureLists()) {
            if (std::strcmp(l.name, "common/s_result") != 0 &&
                std::strcmp(l.name, "Module/taiken") != 0)
                continue;
            ASSERT_EQ(
                WriteStandInTextureList(DataFolder(), l.name, ParseStandInTextureSizes(l.sizes)),
                0);
        }
        ASSERT_EQ(WriteStandInFrontEndArt(DataFolder()), 0);
        ASSERT_EQ(WriteStandInAnimations(DataFolder()), 0);
    }
    // Loads the list into the group, waiting for every row.
    void LoadList(uint32_t group, const SRscEntry* list) {
        rsc.SetupGroup(group, nullptr, 0);
        rsc.CreateFromTable(group, list, -1);
        for (int32_t i = 0; i < 200 && rsc.PendingCount() > 0; ++i)
            Frame();
        EXPECT_EQ(rsc.PendingCount(), 0);
    }

    plat::RecordingDevice dev;
};

TEST_F(FrontEndLists, AListOfItsEndRowOnlyAddsNoRequest) {
    const SRscEntry endOnly[1] = {{}};
    rsc.CreateFromTable(1, endOnly, -1);
    EXPECT_EQ(rsc.PendingCount(), 0);
    rsc.CreateFromTable(1, NameEntryRscList, -1);
    EXPECT_EQ(rsc.PendingCount(), 3) << "one request a row before the end row";
    // Without their files the three fail and leave the queue, for the group to free them.
    for (int32_t i = 0; i < 200 && rsc.PendingCount() > 0; ++i)
        Frame();
    EXPECT_EQ(rsc.PendingCount(), 0);
}

TEST_F(FrontEndLists, EveryListLoadsFromTheKitsData) {
    WriteKitData();
    for (const SRscEntry* list : Lists()) {
        SCOPED_TRACE(list[0].name);
        LoadList(1, list);
        for (const SRscEntry* row = list; row->slot; ++row) {
            ASSERT_NE(*row->slot, nullptr) << row->name;
            EXPECT_EQ((*row->slot)->GetState(), RSC_LOADED) << row->name;
        }
    }
    // The images the cells are cut from have the sizes the cells are computed against.
    LoadList(1, GameResultRscList);
    auto* result = static_cast<SRsc_Image_Ex*>(GameResultTex);
    ASSERT_EQ(result->GetTextureCount(), 5);
    EXPECT_EQ(result->GetD3DTexture(4)->Width(0), 256u);
    LoadList(1, ModeSelectRscList);
    EXPECT_EQ(static_cast<SRsc_Image_Ex*>(ModeSelectTex)->GetD3DTexture(0)->Width(0), 1024u);
}

TEST_F(FrontEndLists, OnlyTheSelectableSlotsGetAFace) {
    WriteKitData();
    LoadList(2, CharSelectFaceRscList);
    for (int32_t slot = 0; slot < kCharSelectSlots; ++slot)
        for (int32_t side = 0; side < 2; ++side) {
            SRsc* face = CharSelectFaceTex[side + 2 * slot];
            if (slot == 0 || slot == 1 || slot == 5) {
                ASSERT_NE(face, nullptr) << slot << "," << side;
                EXPECT_EQ(face->GetState(), RSC_LOADED);
            } else {
                EXPECT_EQ(face, nullptr) << slot << "," << side;
            }
        }
    EXPECT_STREQ(CharSelectFaceTex[10]->GetName(), "\\csel\\face\\varo1p");
}

} // namespace
