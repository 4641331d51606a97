#include "Vrek/Kernel/DamagedFileNote.h"

#include "Platform/PlatDebug.h"
#include "tests/Vrek/Kernel/DamagedFileNoteProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string g_out;

// One line a file, however often and from however many threads it is named, and in
// whatever case or with whichever separator the path is written.
TEST(DamagedFileNote, NamesEachFileOnceOnItsOwnLine) {
    g_out.clear();
    DamagedFileNoteProbe::Reset();
    const plat::DebugSink previous = plat::SetDebugSink([](const char* t) { g_out += t; });
    EXPECT_TRUE(NoteDamagedFile("Data\\Root\\zr\\a.zr", "wrong magic"));
    EXPECT_FALSE(NoteDamagedFile("data/ROOT/ZR/A.ZR", "another finding"));
    EXPECT_TRUE(NoteDamagedFile("Data\\Root\\zr\\b.zr", "cut"));
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([] { NoteDamagedFile("Data\\Root\\Bgm\\c.ogg", "a hole"); });
    for (std::thread& t : threads)
        t.join();
    plat::SetDebugSink(previous);
    EXPECT_EQ(g_out, "damaged data, played on : Data\\Root\\zr\\a.zr: wrong magic\n"
                     "damaged data, played on : Data\\Root\\zr\\b.zr: cut\n"
                     "damaged data, played on : Data\\Root\\Bgm\\c.ogg: a hole\n");
}

} // namespace
