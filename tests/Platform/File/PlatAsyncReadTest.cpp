/*
 * Pins down the order of an overlapped read: open, start once, then ask for the result, which is
 * when the bytes and their count arrive. The fixture writes each sample into a temporary folder
 * and hands back its path. Because the transfer happens at the result call, a file that shrinks
 * after the start gives a smaller count. Every file opened must be closed, even when no read was
 * started.
 */
#include "Platform/PlatAsyncRead.h"

#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AsyncReadTest : public ::testing::Test {
protected:
    // Declared before root, since members are initialised in this order and root is built from its
    // path.
    testhost::TempDir dir{"vrek-async"};
    fs::path root{dir.Path()};
    std::string Write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(dir.WriteFile(name, text));
        return dir.File(name);
    }
};

TEST_F(AsyncReadTest, ReadIsSeenFinishedOnlyAtThePoll) {
    std::string path = Write("Sample.bin", "0123456789");
    // Asked with another case and Windows separators, as data paths are.
    std::string asked = root.string() + "\\sample.BIN";
    plat::OverlappedFile* f = plat::OverlappedOpen(asked.c_str());
    ASSERT_NE(f, nullptr);
    // A count no read could give, so finding it unchanged shows that a result of 0 leaves the
    // count alone.
    int32_t bytes = -7;
    EXPECT_EQ(plat::OverlappedResult(f, &bytes, false), 0); // nothing started yet
    EXPECT_EQ(bytes, -7);
    // The x filler differs from every byte in the file, so an early transfer would show.
    std::vector<char> buf(10, 'x');
    ASSERT_TRUE(plat::OverlappedRead(f, buf.data(), 10));
    EXPECT_FALSE(plat::OverlappedRead(f, buf.data(), 10)); // one read per file
    EXPECT_EQ(std::string(buf.data(), 10), "xxxxxxxxxx");  // nothing arrives before the poll
    EXPECT_EQ(plat::OverlappedResult(f, &bytes, false), 1);
    EXPECT_EQ(bytes, 10);
    EXPECT_EQ(std::string(buf.data(), 10), "0123456789");
    plat::OverlappedClose(f);
}

TEST_F(AsyncReadTest, FileCutShortWhileReadingReportsFewerBytes) {
    std::string path = Write("cut.bin", "0123456789");
    plat::OverlappedFile* f = plat::OverlappedOpen(path.c_str());
    ASSERT_NE(f, nullptr);
    std::vector<char> buf(10, 0);
    ASSERT_TRUE(plat::OverlappedRead(f, buf.data(), 10));
    // Shrinks the file from 10 bytes to 4 between start and poll, so the poll finds only 0123 and
    // reports 4.
    fs::resize_file(path, 4);
    int32_t bytes = 0;
    EXPECT_EQ(plat::OverlappedResult(f, &bytes, false), 1);
    EXPECT_EQ(bytes, 4);
    // The result stays what the transfer gave.
    EXPECT_EQ(plat::OverlappedResult(f, &bytes, true), 1);
    EXPECT_EQ(bytes, 4);
    plat::OverlappedClose(f);
}

TEST_F(AsyncReadTest, ShortFileReportsFewerBytes) {
    std::string path = Write("short.bin", "abc");
    plat::OverlappedFile* f = plat::OverlappedOpen(path.c_str());
    ASSERT_NE(f, nullptr);
    std::vector<char> buf(8, 0);
    // Asks for 8 bytes of a 3-byte file: the read still finishes with 1, and only the count tells
    // that it was short.
    ASSERT_TRUE(plat::OverlappedRead(f, buf.data(), 8));
    int32_t bytes = 0;
    EXPECT_EQ(plat::OverlappedResult(f, &bytes, true), 1);
    EXPECT_EQ(bytes, 3);
    plat::OverlappedClose(f);
}

TEST_F(AsyncReadTest, RefusedOpensAndStarts) {
    EXPECT_EQ(plat::OverlappedOpen((root / "missing").string().c_str()), nullptr);
    EXPECT_EQ(plat::OverlappedOpen(""), nullptr);
    EXPECT_EQ(plat::OverlappedOpen(nullptr), nullptr);
    EXPECT_FALSE(plat::OverlappedRead(nullptr, nullptr, 0));
    std::string path = Write("x.bin", "x");
    plat::OverlappedFile* f = plat::OverlappedOpen(path.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(plat::OverlappedRead(f, nullptr, 4));
    EXPECT_FALSE(plat::OverlappedRead(f, nullptr, -1));
    // A refused start leaves the file open, so it still has to be closed.
    plat::OverlappedClose(f);
    plat::OverlappedClose(nullptr);
}

} // namespace
