// Face names become font files: added fonts first, the stand-in table, installed faces,
// and the character set's fallback.
#include "Platform/Font/PlatFontMatch.h"

#include "Platform/Font/PlatGdi.h"
#include "Platform/PlatFont.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace plat;

namespace {

std::string Resolve(const char* name, uint32_t charset, std::string* path = nullptr) {
    FontFaceRef ref;
    std::string family;
    if (!ResolveFontFace(name, static_cast<uint8_t>(charset), FW_NORMAL, &ref, &family))
        return "<none>";
    if (path) *path = ref.path;
    return family;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PlatFontMatch, NamesCompareIgnoringAsciiCase) {
    EXPECT_TRUE(FontNamesEqual("nu WORLD", "Nu World"));
    EXPECT_TRUE(FontNamesEqual("ＭＳ Ｐ明朝", "ＭＳ Ｐ明朝"));
    EXPECT_FALSE(FontNamesEqual("Nu World", "Nu Worl"));
    EXPECT_FALSE(FontNamesEqual("ＭＳ Ｐ明朝", "ＭＳ 明朝"));
}

TEST(PlatFontMatch, ShiftJisFaceNamesReadAsUtf8) {
    // The program's narrow strings are Shift-JIS; UTF-8 names pass unchanged.
    EXPECT_EQ(FaceNameToUtf8("\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9"), "ＭＳ Ｐ明朝");
    EXPECT_EQ(FaceNameToUtf8("ＭＳ ゴシック"), "ＭＳ ゴシック");
    EXPECT_EQ(FaceNameToUtf8("Nu World"), "Nu World");
    EXPECT_EQ(FaceNameToUtf8(nullptr), "");
}

TEST(PlatFontMatch, WindowsFacesMapToInstalledFreeFaces) {
    std::string path;
    EXPECT_EQ(Resolve("ＭＳ Ｐ明朝", SHIFTJIS_CHARSET, &path), "IPAPMincho");
    EXPECT_NE(path.find("ipamp"), std::string::npos) << path;
    EXPECT_EQ(Resolve("\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9", SHIFTJIS_CHARSET),
              "IPAPMincho");
    EXPECT_EQ(Resolve("ＭＳ ゴシック", SHIFTJIS_CHARSET), "IPAGothic");
    EXPECT_EQ(Resolve("ＭＳ 明朝", ANSI_CHARSET), "IPAMincho");
    // An installed face by its own name, in any case.
    EXPECT_EQ(Resolve("dejavu serif", ANSI_CHARSET), "dejavu serif");
    // Unknown names take the character set's stand-in.
    EXPECT_EQ(Resolve("No Such Face 7", SHIFTJIS_CHARSET), "IPAPMincho");
    EXPECT_EQ(Resolve("No Such Face 7", ANSI_CHARSET), "DejaVu Sans");
    EXPECT_EQ(Resolve("", ANSI_CHARSET), "DejaVu Sans");
}

TEST(PlatFontMatch, AddedFontsComeFirstAndServeTheMenuFace) {
    std::string sansPath;
    ASSERT_EQ(Resolve("DejaVu Sans", ANSI_CHARSET, &sansPath), "DejaVu Sans");
    testhost::TempDir dir;
    ASSERT_TRUE(dir.WriteFile("Data/Zivarav4.TTF", ReadAll(sansPath)));
    ASSERT_TRUE(dir.WriteFile("Data/stub.ttf", std::string("\0\1\0\0\0\0\0\0", 8)));
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());

    // The menu face has no installed stand-in: without the program's font it falls back.
    std::string path;
    EXPECT_EQ(Resolve("Nu World", ANSI_CHARSET, &path), "DejaVu Sans");
    EXPECT_EQ(path, sansPath);

    // A header-only file is refused: its face does not open.
    EXPECT_FALSE(AddFontResource("Data\\stub.ttf"));
    FontFaceRef ref;
    EXPECT_FALSE(FirstAddedFontFace(&ref));
    ASSERT_TRUE(AddFontResource("data\\zivarav4.ttf"));
    ASSERT_TRUE(FirstAddedFontFace(&ref));
    EXPECT_EQ(ref.path, dir.Path() + "/Data/Zivarav4.TTF");
    EXPECT_EQ(Resolve("Nu World", ANSI_CHARSET, &path), "Nu World");
    EXPECT_EQ(path, ref.path);
    // Its own family now names the added file rather than the installed one.
    EXPECT_EQ(Resolve("DEJAVU SANS", ANSI_CHARSET, &path), "DEJAVU SANS");
    EXPECT_EQ(path, ref.path);

    EXPECT_TRUE(RemoveFontResource("data\\zivarav4.ttf"));
    EXPECT_FALSE(RemoveFontResource("data\\zivarav4.ttf"));
    EXPECT_FALSE(RemoveFontResource("Data\\stub.ttf"));
    EXPECT_FALSE(FindAddedFontFace("DejaVu Sans", &ref));
    EXPECT_EQ(Resolve("Nu World", ANSI_CHARSET, &path), "DejaVu Sans");
    EXPECT_EQ(path, sansPath);
}

TEST(PlatFontMatch, FontTableRefusesWhatIsNoFont) {
    testhost::TempDir dir;
    ASSERT_TRUE(dir.WriteFile("a.ttf", std::string("GIF89a")));
    ASSERT_TRUE(dir.WriteFile("b.ttf", std::string("\0\1", 2)));
    EXPECT_FALSE(AddFontResource(dir.File("a.ttf").c_str()));
    EXPECT_FALSE(AddFontResource(dir.File("b.ttf").c_str()));
    EXPECT_FALSE(AddFontResource(dir.File("missing.ttf").c_str()));
    EXPECT_FALSE(AddFontResource(""));
    EXPECT_FALSE(AddFontResource(nullptr));
    EXPECT_FALSE(RemoveFontResource(nullptr));

    // What is wrong with each, as a start-up message tells it. A real face damaged after
    // its first bytes (cut in half, its table directory scrambled, its character map's
    // offset far past the end) is refused as well.
    ASSERT_TRUE(dir.WriteFile("c.ttf", std::string("true\0\0", 6)));
    ASSERT_TRUE(dir.WriteFile("folder.ttf/inside", std::string("x")));
    std::string sansPath;
    ASSERT_EQ(Resolve("DejaVu Sans", ANSI_CHARSET, &sansPath), "DejaVu Sans");
    const std::string sans = ReadAll(sansPath);
    ASSERT_GT(sans.size(), 1000u);
    // The table directory: a count at byte 4, then 16-byte records {tag, sum, offset,
    // length} from byte 12.
    auto tables = [](const std::string& f) { return size_t(uint8_t(f[4])) << 8 | uint8_t(f[5]); };
    std::string scrambled = sans;
    for (size_t i = 12; i < 12 + 16 * tables(sans); ++i)
        scrambled[i] = char(~scrambled[i]);
    // A face without glyph names, so that no map can be made up for the lost one.
    std::string minchoPath;
    ASSERT_EQ(Resolve("IPAPMincho", SHIFTJIS_CHARSET, &minchoPath), "IPAPMincho");
    std::string noMap = ReadAll(minchoPath);
    ASSERT_GT(noMap.size(), 1000u);
    for (size_t at = 12; at < 12 + 16 * tables(noMap); at += 16)
        if (noMap.compare(at, 4, "cmap") == 0) noMap.replace(at + 8, 4, "\x7F\xFF\xFF\xF0");
    ASSERT_NE(noMap, ReadAll(minchoPath));
    ASSERT_TRUE(dir.WriteFile("whole.ttf", sans));
    ASSERT_TRUE(dir.WriteFile("half.ttf", sans.substr(0, sans.size() / 2)));
    ASSERT_TRUE(dir.WriteFile("scrambled.ttf", scrambled));
    ASSERT_TRUE(dir.WriteFile("nomap.ttf", noMap));
    struct Case {
        std::string file;
        FontFileStatus status;
        bool hasReason;
    } cases[] = {
        {"a.ttf", FontFileStatus::NotFont, false},
        {"b.ttf", FontFileStatus::NotFont, false},
        {"c.ttf", FontFileStatus::Damaged, true},
        {"whole.ttf", FontFileStatus::Ok, false},
        {"half.ttf", FontFileStatus::Damaged, true},
        {"scrambled.ttf", FontFileStatus::Damaged, true},
        {"nomap.ttf", FontFileStatus::Damaged, true},
        {"missing.ttf", FontFileStatus::Missing, false},
        {"missing/x.ttf", FontFileStatus::Missing, false},
        {"folder.ttf", FontFileStatus::Unreadable, true}, // "Is a directory"
    };
    for (const Case& c : cases) {
        std::string reason = "left over";
        EXPECT_EQ(CheckFontFile(dir.File(c.file).c_str(), &reason), c.status) << c.file;
        EXPECT_EQ(!reason.empty(), c.hasReason) << c.file << ": " << reason;
        // The font engine's refusals come in its own words, not as a number.
        EXPECT_EQ(reason.find("font engine error"), std::string::npos) << c.file << ": " << reason;
    }
}

// The font engine's words for its error codes, whether or not its library carries them.
TEST(PlatFontMatch, FontEngineErrorsAreToldInItsOwnWords) {
    EXPECT_EQ(FontEngineErrorText(0x02), "unknown file format");
    EXPECT_EQ(FontEngineErrorText(0x01), "cannot open resource");
    EXPECT_EQ(FontEngineErrorText(0x08), "broken table");
    EXPECT_EQ(FontEngineErrorText(0xFE), "font engine error 254");
}
