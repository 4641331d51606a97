/*
 * Checks how data paths written the Windows way are matched to names on a case-sensitive disk, and
 * how the folder that holds Data is found. Each case builds a small tree in a temporary folder,
 * asks with other separators or letter case, and mostly compares the exact path returned. The file
 * system under the temporary folder must tell case apart, since one case keeps two files whose
 * names differ only in that.
 */
#include "Platform/PlatPath.h"

#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class PathTest : public ::testing::Test {
protected:
    // Must stay ahead of root, which is initialised from it.
    testhost::TempDir dir{"vrek-path"};
    fs::path root{dir.Path()};
    void Touch(const std::string& rel, const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(dir.WriteFile(rel, text));
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PathTest, BackslashesAndCaseResolveToTheFileOnDisk) {
    Touch("Data/Root/common/game.gpr", "gpr");
    Touch("Data/Root/Module/mode_select.tr", "tr");
    const std::string base = root.string();
    // The last entry doubles a separator between Root and common; the path found has a single one
    // there.
    struct Case {
        std::string asked;
        std::string found;
        std::string text;
    } cases[] = {
        {base + "\\Data\\Root\\common\\game.gpr", base + "/Data/Root/common/game.gpr", "gpr"},
        {base + "\\Data\\Root\\Common\\GAME.GPR", base + "/Data/Root/common/game.gpr", "gpr"},
        {base + "/data/root/module/Mode_Select.tr", base + "/Data/Root/Module/mode_select.tr",
         "tr"},
        {base + "\\Data\\Root\\\\common\\game.gpr", base + "/Data/Root/common/game.gpr", "gpr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::ResolvePath(c.asked.c_str()), c.found) << c.asked;
        // Reading the text as well shows that the resolved path really opens the intended file.
        EXPECT_EQ(Read(plat::ResolvePath(c.asked.c_str())), c.text);
    }
}

TEST_F(PathTest, MissingComponentsKeepTheirNames) {
    fs::create_directories(root / "Data/Root/cache");
    const std::string base = root.string();
    // The folder is found whatever its case; the new file keeps the name given.
    EXPECT_EQ(plat::ResolvePath((base + "\\DATA\\root\\Cache\\New.sca").c_str()),
              base + "/Data/Root/cache/New.sca");
    // Nothing below a missing folder is looked up.
    EXPECT_EQ(plat::ResolvePath((base + "\\Data\\none\\Root").c_str()), base + "/Data/none/Root");
    EXPECT_EQ(plat::ResolvePath(""), "");
    EXPECT_EQ(plat::ResolvePath(nullptr), "");
}

TEST_F(PathTest, ExactNameWinsOverOtherCases) {
    // Upper-case F sorts before lower-case f in byte order, so FILE.TXT, which matches neither
    // name exactly, gives File.txt.
    Touch("d/File.txt", "upper");
    Touch("d/file.txt", "lower");
    const std::string base = root.string();
    EXPECT_EQ(plat::ResolvePath((base + "/d/file.txt").c_str()), base + "/d/file.txt");
    EXPECT_EQ(plat::ResolvePath((base + "/d/File.txt").c_str()), base + "/d/File.txt");
    // Several inexact matches: the smallest name in byte order, every time.
    EXPECT_EQ(plat::ResolvePath((base + "/d/FILE.TXT").c_str()), base + "/d/File.txt");
}

TEST_F(PathTest, DataFolderBesideTheProgramOrOneLevelUp) {
    // Here game holds Data beside bin, other has only bin, and lower spells the folder data.
    fs::create_directories(root / "game/bin");
    fs::create_directories(root / "game/Data");
    fs::create_directories(root / "other/bin");
    fs::create_directories(root / "lower/data");
    const std::string base = root.string();
    EXPECT_EQ(plat::FindDataBase((base + "/game").c_str()), base + "/game");
    // A slash at the end of the folder asked for is not kept in the answer.
    EXPECT_EQ(plat::FindDataBase((base + "/game/").c_str()), base + "/game");
    // game/bin has no Data, so its parent is the answer. Comparing the folders and not the text
    // also accepts a spelling such as game/bin/..
    EXPECT_TRUE(fs::equivalent(plat::FindDataBase((base + "/game/bin").c_str()), root / "game"));
    // Neither other/bin nor other holds a data folder, so the answer is empty.
    EXPECT_EQ(plat::FindDataBase((base + "/other/bin").c_str()), "");
    // A folder whose name differs only in case counts as the data folder.
    EXPECT_EQ(plat::FindDataBase((base + "/lower").c_str()), base + "/lower");
    EXPECT_TRUE(plat::IsDirectory((base + "\\GAME\\data").c_str()));
    EXPECT_FALSE(plat::IsDirectory((base + "/game/none").c_str()));
}

} // namespace
