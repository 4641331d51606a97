/*
 * Checks in temporary folders that WriteKitFile matches existing folder and file names regardless
 * of case, and that it returns false when it cannot write.
 */
#include "tools/datakit/lib/KitFile.h"

#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(KitFile, SpellingsOfOneFolderLandInTheFolderThatExists) {
    testhost::TempDir dir;
    const fs::path root = fs::path(dir.Path()) / "Root";
    ASSERT_TRUE(WriteKitFile(root / "common" / "game.gpr", std::string("a")));
    ASSERT_TRUE(WriteKitFile(root / "Common" / "ring_a.tr", std::string("b")));
    ASSERT_TRUE(WriteKitFile(root / "COMMON" / "Game.gpr", std::string("c")));

    int folders = 0;
    // Each directory adds 1, so a spelling that got a folder of its own would raise the count
    // above 1.
    for (const auto& e : fs::directory_iterator(root))
        folders += e.is_directory();
    EXPECT_EQ(folders, 1);
    EXPECT_TRUE(fs::exists(root / "common" / "ring_a.tr"));
    // The same file in another spelling is the same file, written over.
    EXPECT_EQ(fs::file_size(root / "common" / "game.gpr"), 1u);
    EXPECT_FALSE(fs::exists(root / "common" / "Game.gpr"));
}

TEST(KitFile, UnwritablePathFails) {
    testhost::TempDir dir;
    const fs::path blocker = fs::path(dir.Path()) / "file";
    // A regular file stands where a folder is needed, so nothing can be created below it.
    ASSERT_TRUE(WriteKitFile(blocker, std::string("x")));
    EXPECT_FALSE(WriteKitFile(blocker / "inside.bin", std::string("y")));
}
