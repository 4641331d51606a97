// The triangle capture's file and the program's setting for it.
#include "Platform/Gfx/PlatGlDeviceCapture.h"

#include "Platform/Gfx/PlatD3D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace plat;

namespace {

// Writes a small made-up capture to a temporary file, reads it back and compares the fields, then
// damages copies of the file's bytes and checks that the reader refuses each with a fitting
// reason. The last test covers the text setting that names a frame and an output path. File names
// carry the process id, so test processes running at the same time do not overwrite each other's
// files.
std::string TempPath(const char* name) {
    return "/tmp/vrek-capture-" + std::to_string(getpid()) + "-" + name;
}

GlFrameCapture Sample() {
    GlFrameCapture c;
    c.width = 480, c.height = 640;
    c.submittedVertices = 10, c.clears = 2, c.otherPrimitives = 1;
    for (int i = 0; i < 6; ++i)
        c.vertices.push_back({float(i), float(i) + 0.5f, 0.25f, 0.125f * i, 1.0f, 0x80FF0000u + i});
    // Both draws take three of the six vertices. The first has texture -1, meaning none, and no
    // blending; the second uses texture 0 with blending, so both kinds pass through the file.
    c.draws = {{0, 3, -1, false, 1, 0}, {3, 3, 0, true, 0x302, 0x303}};
    // Two 16-bit pixels in one row need exactly the four bytes given here.
    c.textures.push_back({2, 1, D3DFMT_R5G6B5, 0x2601, 0x2901, 0x812F, {1, 2, 3, 4}});
    return c;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // reader opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(GlFrameCaptureFile, ACaptureReadsBackAsItWasWritten) {
    const std::string path = TempPath("round");
    const GlFrameCapture c = Sample();
    std::string error;
    ASSERT_TRUE(WriteGlFrameCapture(path, c, &error)) << error;
    GlFrameCapture back;
    ASSERT_TRUE(ReadGlFrameCapture(path, &back, &error)) << error;
    // Removed before the comparisons, so a mismatch below leaves no file behind.
    std::remove(path.c_str());
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.submittedVertices, c.submittedVertices);
    EXPECT_EQ(back.clears, c.clears);
    EXPECT_EQ(back.otherPrimitives, c.otherPrimitives);
    ASSERT_EQ(back.vertices.size(), c.vertices.size());
    // Compared byte for byte: the file must keep the floats exactly, not merely closely.
    for (size_t i = 0; i < c.vertices.size(); ++i)
        EXPECT_EQ(std::memcmp(&back.vertices[i], &c.vertices[i], sizeof c.vertices[i]), 0) << i;
    ASSERT_EQ(back.draws.size(), 2u);
    EXPECT_EQ(back.draws[1].texture, 0);
    EXPECT_TRUE(back.draws[1].blend);
    EXPECT_EQ(back.draws[1].blendDest, 0x303u);
    EXPECT_EQ(back.draws[0].texture, -1);
    ASSERT_EQ(back.textures.size(), 1u);
    EXPECT_EQ(back.textures[0].format, uint32_t(D3DFMT_R5G6B5));
    EXPECT_EQ(back.textures[0].wrapT, 0x812Fu);
    EXPECT_EQ(back.textures[0].bits, c.textures[0].bits);
}

TEST(GlFrameCaptureFile, DamagedFilesAreRefusedWithTheReason) {
    const std::string path = TempPath("damaged");
    std::string error;
    ASSERT_TRUE(WriteGlFrameCapture(path, Sample(), &error));
    const std::string good = Bytes(path);
    // Offsets: header 44 bytes, six vertices of 24, two draws of 24, one texture.
    const size_t drawAt = 44 + 6 * 24, textureAt = drawAt + 2 * 24;
    // Takes the bytes by value, so each case carries a single damage and the good copy stays
    // whole.
    auto word = [](std::string bytes, size_t at, uint32_t v) {
        std::memcpy(&bytes[at], &v, 4);
        return bytes;
    };
    // The second draw starts at drawAt + 24. Setting its first vertex to 4 makes it end at 4 + 3 =
    // 7, past the six vertices; setting its texture to 1 points past the only one, index 0.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"another file", "PNG....", "is no triangle capture"},
        {"cut in the header", good.substr(0, 20), "ends inside its header"},
        {"a huge vertex count", word(good, 32, 0x7FFFFFFF), "ends inside its vertices"},
        {"cut in a texture", good.substr(0, good.size() - 1), "ends inside a texture"},
        {"a draw past the vertices", word(good, drawAt + 24, 4), "has a draw outside its lists"},
        {"a draw of a missing texture", word(good, drawAt + 24 + 8, 1),
         "has a draw outside its lists"},
        {"a texture of another size", word(good, textureAt, 3), "of no known size or format"},
        {"an unknown texture format", word(good, textureAt + 8, 99), "of no known size or format"},
        {"bytes after the lists", good + "x", "goes on past its lists"},
        {"no back buffer", word(good, 8, 0), "a back buffer size out of range"},
    };
    for (const auto& c : cases) {
        Put(path, c.bytes);
        GlFrameCapture back;
        EXPECT_FALSE(ReadGlFrameCapture(path, &back, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::remove(path.c_str());
    // The file has just been removed, so this read covers a path with nothing there.
    GlFrameCapture none;
    EXPECT_FALSE(ReadGlFrameCapture(path, &none, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(GlFrameCaptureFile, TheSettingIsAFrameAndAPath) {
    uint32_t frame = 0;
    std::string path;
    EXPECT_TRUE(ParseGlTrianglesSetting("121:/tmp/x.tri", &frame, &path));
    EXPECT_EQ(frame, 121u);
    EXPECT_EQ(path, "/tmp/x.tri");
    // Refused are a frame of 0, a missing separator, an empty path or frame, letters, a minus
    // sign, and a number too large for 32 bits.
    for (const char* bad : {"", "0:/tmp/x", "12", "12:", ":x", "x:y", "-3:x", "99999999999:x"})
        EXPECT_FALSE(ParseGlTrianglesSetting(bad, &frame, &path)) << bad;
}
