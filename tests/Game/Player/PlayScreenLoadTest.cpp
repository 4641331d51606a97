// The play screen's resource lists on the data kit's stand-in folder, loaded by scene
// request 1 in the Game's test host with the program's resource types: every row loads
// (the enemy-data rows fail alone, their reader is not in the program yet), through the
// common cache archive, and the mode switch swaps the variant handles without loading.
#include "Game/Core/CommonLoadCalls.h"
#include "Game/Core/GameCache.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Player/PlayerInstall.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Platform/Sound/PlatSound.h"
#include "Sound/SRsc_Sound_Ex.h"
#include "Sound/playsound.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Core/DebugStringProbe.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Vrek/Graphic/SGpTextProbe.h"
#include "tools/datakit/lib/StandInAnimations.h"
#include "tools/datakit/lib/StandInFontSheets.h"
#include "tools/datakit/lib/StandInGameData.h"
#include "tools/datakit/lib/StandInModels.h"
#include "tools/datakit/lib/StandInSounds.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class PlayScreenLoad : public gametest::GameFixture {
protected:
    static void SetUpTestSuite() {
        // One stand-in folder for the suite; each test copies it.
        kit = new testhost::TempDir("vrek-kit");
        const std::string data = kit->File("Data");
        ASSERT_EQ(WriteStandInTextures(data), 0);
        ASSERT_EQ(WriteStandInFontSheets(data), 0);
        ASSERT_EQ(WriteStandInModels(data), 0);
        ASSERT_EQ(WriteStandInAnimations(data), 0);
        ASSERT_EQ(WriteStandInGameParams(data), 0);
        ASSERT_TRUE(datakit::WriteStandInSounds(kit->File("Data/Root")));
        fs::create_directories(kit->File("Data/Root/cache")); // as the kit's data command does
    }
    static void TearDownTestSuite() {
        delete kit;
        kit = nullptr;
    }
    void SetUp() override {
        GameFixture::SetUp();
        fs::copy(kit->File("Data"), dir.File("Data"), fs::copy_options::recursive);
        GpResetDeviceCache();
        GpSetDevice(&gpu);
        gametest::UseEngineResources(rsc, &sound);
        if (HasFatalFailure()) return;
        SetCacheSwitch(kCacheDefault); // the program's: these loads go through it
        ResetSeams<CommonLoadCalls>(); // the play screen's own lists
        BuildPlayScreenSprites();
        InstallPlayer();
        StartGame();
        Drain();
    }
    void TearDown() override {
        for (const SRscEntry* list : {CommonRscList, GameDataRscList})
            for (const SRscEntry* r = list; r->slot; ++r)
                *r->slot = nullptr;
        ZakoTexture[kZakoWall1] = nullptr;
        ResetLinks<PlayerLinks>();
        ApplyGameMode(*game, 0);
        SetParamsLoaded(false);
        GameFixture::TearDown();
        SSoundShutdown();
        sound->Release();
        GpSetDevice(nullptr);
        GpSetImageTextureFn(nullptr);
        GpResetDeviceCache();
    }
    // Scene request 1 as the loading screen posts it, run until the Game takes requests again
    // (posted: already posted).
    void LoadCommon(bool posted = false) {
        if (!posted) game->PostRequest(kRequestCommonLoad, 0, 0, 0, 0);
        Drain();
        for (int32_t i = 0; i < 600 && rsc.PendingCount() > 0; ++i)
            Frame();
        ASSERT_EQ(rsc.PendingCount(), 0);
    }
    // Rows not loaded, by name; the enemy-data rows are left out.
    std::vector<std::string> NotLoaded(const SRscEntry* list) {
        std::vector<std::string> names;
        for (const SRscEntry* r = list; r->slot; ++r) {
            if (r->tag == RscTag("ZAK") || r->tag == RscTag("GPR")) continue;
            if (!*r->slot || (*r->slot)->GetState() != RSC_LOADED) names.push_back(r->name);
        }
        return names;
    }
    static bool Filled(GameParamBlock& block) {
        GameParamBlock defaults{};
        SetGameParameterDefaults(defaults, nullptr);
        return std::memcmp(&block, &defaults, sizeof block) != 0;
    }

    static inline testhost::TempDir* kit = nullptr;
    plat::RecordingDevice gpu{640, 480, false};
    plat::SoundDevice* sound = nullptr;
};

TEST_F(PlayScreenLoad, RequestOneLoadsEveryRowThroughTheCacheAndBothParameterBlocks) {
    ASSERT_FALSE(fs::exists(dir.File("Data/Root/cache/common.sca")));
    game->PostRequest(kRequestCommonLoad, 0, 0, 0, 0);
    Frame();
    // The parameter files share their slot, which ends on the second.
    ASSERT_NE(GprGame, nullptr);
    EXPECT_STREQ(GprGame->GetName(), "\\common\\game_new");
    LoadCommon(true);
    EXPECT_EQ(NotLoaded(CommonRscList), std::vector<std::string>{});
    EXPECT_EQ(NotLoaded(GameDataRscList), std::vector<std::string>{});
    // Each enemy-data row failed alone, with its trace.
    ASSERT_NE(ModeVariantHandles[kModeExtreamA][1], nullptr);
    EXPECT_EQ(ModeVariantHandles[kModeExtreamA][1]->GetState(), RSC_FAILED);
    EXPECT_TRUE(Traced("\\zr\\extream_a_new"));
    // Both blocks are filled; the readers end themselves once read, and their slot with them.
    EXPECT_EQ(GprGame, nullptr);
    EXPECT_TRUE(Filled(*GameProbe(*game).GetParamBlockAt(0)));
    EXPECT_TRUE(Filled(*GameProbe(*game).GetParamBlockAt(1)));
    ASSERT_NE(dynamic_cast<SRsc_Sound_Ex*>(SeBank), nullptr);
    EXPECT_EQ(SeBank->GetState(), RSC_LOADED);
    EXPECT_EQ(VoiceBank->GetState(), RSC_LOADED);
    // The first run wrote the archive of the common list (not of the parameter files).
    EXPECT_TRUE(fs::exists(dir.File("Data/Root/cache/common.sca")));

    // Request 2: the Game's text object and the debug lines take their fonts.
    game->PostRequest(kRequestResidents, 0, 0, 0, 0);
    Drain();
    EXPECT_EQ(SGpTextProbe(*game->GetText()).GetFont(), &GameFont32[1]);
    EXPECT_EQ(SGpTextProbe(DebugStringProbe(*GetDebugString()).GetLine(0)).GetFont(),
              &DebugFont16[1]);
    ASSERT_NE(FontCells[1].texture.GetTexture(), nullptr) << "the font atlas is loaded";
}

TEST_F(PlayScreenLoad, ASecondRunIsServedFromTheArchive) {
    LoadCommon();
    ASSERT_TRUE(fs::exists(dir.File("Data/Root/cache/common.sca")));
    // Group 0 emptied as the boot loading screen does; the files of a row gone from disk.
    rsc.SetupGroup(0, nullptr, 0);
    Frame(2);
    fs::remove(dir.File("Data/Root/common/baku4.tr"));
    fs::remove(dir.File("Data/Root/common/baku4_0.png"));
    LoadCommon();
    EXPECT_EQ(NotLoaded(CommonRscList), std::vector<std::string>{});
    EXPECT_NE(BakuCells[3].texture.GetTexture(), nullptr);
}

TEST_F(PlayScreenLoad, TheModeSwitchSwapsTheSixVariantHandlesWithoutALoad) {
    LoadCommon();
    for (int32_t mode : {1, 0}) {
        SCOPED_TRACE(mode);
        ApplyGameMode(*game, mode);
        EXPECT_EQ(rsc.PendingCount(), 0);
        for (int32_t r = 0; r < kModeResourceCount; ++r) {
            ASSERT_NE(ModeVariantHandles[r][mode], nullptr) << r;
            EXPECT_NE(ModeVariantHandles[r][mode], ModeVariantHandles[r][1 - mode]) << r;
            EXPECT_EQ(CurrentModeResource(r), ModeVariantHandles[r][mode]) << r;
        }
        EXPECT_EQ(ZakoTexture[kZakoWall1], ModeVariantHandles[kModeStage3Wall][mode]);
        EXPECT_STREQ(ZakoTexture[kZakoWall1]->GetName(), kModeResourceNames[kModeStage3Wall][mode]);
        EXPECT_EQ(EShotSeqTable[2], mode == 1 ? EShotSeq2New : EShotSeq2);
    }
}

} // namespace
