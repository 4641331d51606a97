/*
 * Checks how a bank's text list becomes a set of playable voices. The first two tests call the
 * static line parser and scanners on text in memory. The others write a list and its WAV files
 * with Put, have Load build the bank, and then compare its state, its voices and the global stream
 * table with what the list asked for. An entry with a usable loop keeps its samples in memory and
 * takes a place in that table, while the rest live wholly in their own buffer. CustomWav builds
 * WAV images that the damage cases then patch at fixed byte offsets.
 */
#include "Sound/SRsc_Sound_Ex.h"

#include "tests/Sound/SRsc_Sound_ExProbe.h"
#include "tests/Sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using soundtest::Constant;
using soundtest::SoundFixture;
using soundtest::Wav;

namespace {

using SRsc_Sound_ExTest = SoundFixture;

// Passes the text as a begin and end pointer, so the parser is bounded by the length and not by a
// terminating zero.
SRsc_Sound_Ex::LineOptions Parse(const std::string& line) {
    return SRsc_Sound_Ex::ParseLine(line.data(), line.data() + line.size());
}

// The first number is kept as a magnitude, so "-3" and "3" both give 3, and the next two are the
// loop points. A first word that is no number ends the options: "a.wav x 1 2" counts 0 numbers
// although two follow.
TEST(SRsc_Sound_ExLine, GrammarTable) {
    struct Case {
        const char* line;
        const char* name;
        // How many numbers were accepted, at most 3. It tells "loop.wav -0 100 0" (3) from
        // "bang.wav" (0), whose missing values also read as 0.
        int32_t numbers;
        // Too large a number stops at the 32-bit signed maximum instead of wrapping: 99999999999
        // gives 2147483647.
        uint32_t attenuation;
        int32_t loopStart, loopEnd;
    } cases[] = {
        {"bang.wav", "bang.wav", 0, 0, 0, 0},
        {"bang.wav -3", "bang.wav", 1, 3, 0, 0},
        {"bang.wav 3", "bang.wav", 1, 3, 0, 0},
        {"loop.wav -0 100 0", "loop.wav", 3, 0, 100, 0},
        {"a.wav -2 100", "a.wav", 2, 2, 100, 0},
        {"a.wav\t-3", "a.wav", 0, 0, 0, 0},                 // a tab ends the line's options
        {"a.wav   -4    10  20 30", "a.wav", 3, 4, 10, 20}, // words after the third ignored
        {"a.wav x 1 2", "a.wav", 0, 0, 0, 0},
        {"a.wav 5 1\r2", "a.wav", 2, 5, 1, 0}, // CR ends the line
        {"a.wav 99999999999 1 2", "a.wav", 3, 2147483647u, 1, 2},
    };
    for (const Case& c : cases) {
        SRsc_Sound_Ex::LineOptions o = Parse(c.line);
        EXPECT_EQ(o.name, c.name) << c.line;
        EXPECT_EQ(o.numbers, c.numbers) << c.line;
        EXPECT_EQ(o.attenuation, c.attenuation) << c.line;
        EXPECT_EQ(o.loopStart, c.loopStart) << c.line;
        EXPECT_EQ(o.loopEnd, c.loopEnd) << c.line;
    }
    // A name is cut, not refused: of 300 characters the first 259 remain.
    EXPECT_EQ(Parse(std::string(300, 'n')).name.size(), 259u);
}

TEST(SRsc_Sound_ExLine, ScanningStopsAtNonPrintableBytes) {
    const std::string text = "a.wav -3\r\n\r\n\x80z.wav\nlast.wav";
    const char* b = text.data();
    const char* e = b + text.size();
    // "a.wav" fills offsets 0 to 4 and the space is at 5, so the next word, "-3", starts at 6.
    const char* p = SRsc_Sound_Ex::NextTokenOnLine(b, e);
    ASSERT_TRUE(p);
    EXPECT_EQ(p - b, 6);
    EXPECT_EQ(SRsc_Sound_Ex::NextTokenOnLine(p, e), nullptr); // CR after the last word
    // The search starts at the first line's beginning, so the scanner itself has to pass the rest
    // of that line before it skips the separators.
    p = SRsc_Sound_Ex::NextLine(b, e);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, 'z'); // CR LF, an empty line and the byte 0x80 are all separators
    p = SRsc_Sound_Ex::NextLine(p, e);
    ASSERT_TRUE(p);
    EXPECT_EQ(std::string(p, e), "last.wav");
    EXPECT_EQ(SRsc_Sound_Ex::NextLine(p, e), nullptr);
}

TEST_F(SRsc_Sound_ExTest, LoadsStaticAndStreamedEntriesThroughTheManager) {
    Put("snd/bank.sr", "a.wav\r\nb.wav -3\r\n\r\nloop.wav -0 100 0");
    Put("snd/a.wav", Wav(Constant(100, 1000)));
    Put("snd/b.wav", Wav(Constant(50, 2000)));
    Put("snd/loop.wav", Wav(Constant(2000, 3000)));
    SRsc_Sound_Ex* bank = Load("\\snd\\bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->GetState(), RSC_LOADED);
    EXPECT_EQ(SRsc_Sound_ExProbe(*bank).GetLoadState(), SRsc_Sound_Ex::LOAD_DONE);
    EXPECT_EQ(bank->GetType(), kRscTagSound);
    EXPECT_EQ(SRsc_Sound_ExProbe(*bank).GetDirectory(), "\\snd\\");
    ASSERT_EQ(SoundVoiceCount(bank), 3);
    SoundVoice* a = SoundVoiceAt(bank, 0);
    SoundVoice* b = SoundVoiceAt(bank, 1);
    SoundVoice* loop = SoundVoiceAt(bank, 2);
    EXPECT_EQ(a->attenuation, 0u);
    EXPECT_EQ(a->pcm, nullptr);
    EXPECT_EQ(a->buffer->GetBufferBytes(), 200u);
    EXPECT_EQ(a->retriggerBytes, 44100u / 60);
    EXPECT_EQ(a->buffer->GetFlags(), 0x80C0u);
    EXPECT_EQ(b->attenuation, 3u);
    ASSERT_NE(loop->pcm, nullptr);
    // 2000 samples of 2 bytes each. Loop points are listed in samples but stored in bytes, so the
    // start of 100 becomes 200.
    EXPECT_EQ(loop->pcmBytes, 4000u);
    EXPECT_EQ(loop->loopStart, 200u);
    EXPECT_EQ(loop->loopEnd, 4000u); // loopEnd 0: the end of the data
    // A streamed voice's buffer has a fixed size that does not depend on the WAV's length, unlike
    // the static entry's 200 bytes above.
    EXPECT_EQ(loop->buffer->GetBufferBytes(), kSoundStreamBytes);
    ASSERT_EQ(SoundStreamCount(), 1);
    EXPECT_EQ(SoundStreamAt(0).bank, bank);
    EXPECT_EQ(SoundStreamAt(0).voice, 2);
    // The static entry's buffer holds its data.
    void* p1;
    void* p2;
    uint32_t n1, n2;
    ASSERT_EQ(a->buffer->Lock(0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER), plat::DS_OK);
    // Index 99 is the last of the 100 samples, so a copy that stopped early would show here.
    EXPECT_EQ(static_cast<int16_t*>(p1)[99], 1000);
    a->buffer->Unlock(p1, n1, p2, n2);

    // The stream entry refers to this bank, so disposing of the bank has to take the entry out of
    // the table as well.
    bank->Dispose();
    EXPECT_EQ(SoundStreamCount(), 0);
}

TEST_F(SRsc_Sound_ExTest, ANameWithoutBackslashReadsFromTheRoot) {
    // The list is the root followed by the name itself.
    Put("../Rootbank.sr", "a.wav\n");
    // The directory falls back to a single backslash, so the WAV is looked for inside the root
    // although the list lies beside it.
    Put("a.wav", Wav(Constant(10, 1)));
    SRsc_Sound_Ex* bank = Load("bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(SRsc_Sound_ExProbe(*bank).GetDirectory(), "\\");
    EXPECT_EQ(bank->GetState(), RSC_LOADED);
    EXPECT_EQ(SoundVoiceCount(bank), 1);
}

// A WAV image with a format chunk of formatSize bytes and chunksBefore chunks between it
// and "data"; dataSize overrides the data chunk's size field when not negative.
std::string CustomWav(uint32_t formatSize, int chunksBefore, int64_t dataSize = -1) {
    // The dots fill the RIFF size field with no real length. Images built this way still load in
    // the damage table, so the loader does not depend on that field.
    std::string w = "RIFF....WAVEfmt ";
    auto put32 = [&](uint32_t x) {
        for (int i = 0; i < 4; ++i)
            w.push_back(char(x >> (8 * i)));
    };
    put32(formatSize);
    const char fmt[16] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, (char)0xAC, 0, 0, 2, 0, 16, 0};
    w.append(fmt, 16);
    // formatSize must be at least 16, as the unsigned subtraction would wrap below that. The case
    // with a short format chunk therefore patches the size byte at offset 16 afterwards.
    w.append(formatSize - 16, '\0');
    for (int i = 0; i < chunksBefore; ++i) {
        w += "junk";
        put32(2);
        w += "xy";
    }
    w += "data";
    // The payload is 8 bytes whatever size is written here, so a dataSize of 9 claims one byte
    // more than the file holds.
    put32(dataSize < 0 ? 8 : static_cast<uint32_t>(dataSize));
    w.append(8, '\x10');
    return w;
}

// Each two-line list has a good first entry, and only the second varies. A failure there fails the
// whole bank, yet the first voice stays, hence 1 voice and not 0. With 7 chunks in between, "data"
// is the 8th after the format and is found; with 8 it is the 9th and is not.
TEST_F(SRsc_Sound_ExTest, DamagedInputFailsWithATraceAndKeepsEarlierEntries) {
    struct Case {
        const char* what;
        std::string list;
        std::string wav2; // the second WAV file ("" leaves it missing)
        bool loaded;
        int32_t voices;
    };
    std::string big(70000, 'a');
    const Case cases[] = {
        {"format chunk of 24 bytes", "one.wav\ntwo.wav", CustomWav(24, 0), true, 2},
        {"data as the 8th chunk", "one.wav\ntwo.wav", CustomWav(16, 7), true, 2},
        {"data as the 9th chunk", "one.wav\ntwo.wav", CustomWav(16, 8), false, 1},
        {"data size past the file", "one.wav\ntwo.wav", CustomWav(16, 0, 9), false, 1},
        {"format chunk too short", "one.wav\ntwo.wav", CustomWav(16, 0).replace(16, 1, "\x08"),
         false, 1},
        {"chunk size past the file", "one.wav\ntwo.wav",
         CustomWav(16, 1).replace(40, 4, "\xff\xff\xff\x7f"), false, 1},
        {"not RIFF", "one.wav\ntwo.wav", "RIFX" + CustomWav(16, 0).substr(4), false, 1},
        {"format not first", "one.wav\ntwo.wav", CustomWav(16, 0).replace(12, 4, "junk"), false, 1},
        {"missing WAV", "one.wav\ntwo.wav", "", false, 1},
        {"truncated header", "one.wav\ntwo.wav", "RIFF\0\0\0\0WAVEfm", false, 1},
        {"not PCM", "one.wav\ntwo.wav", CustomWav(16, 0).replace(20, 1, "\x02"), false, 1},
        {"65535 channels of 65535 bits", "one.wav\ntwo.wav",
         CustomWav(16, 0).replace(22, 2, "\xff\xff").replace(34, 2, "\xff\xff"), false, 1},
        {"list over 64 KB", big, "", false, 0},
        {"empty list", "\r\n", "", false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps a two.wav of an earlier case from being found where the
        // file is meant to be missing.
        std::string dir = "t" + std::to_string(n++);
        Put(dir + "/bank.sr", c.list);
        Put(dir + "/one.wav", Wav(Constant(16, 5)));
        if (!c.wav2.empty()) Put(dir + "/two.wav", c.wav2);
        // Emptied before the load, so that the messages looked for below come from this case.
        iotest::Log().clear();
        SRsc_Sound_Ex* bank = Load(("\\" + dir + "\\bank").c_str());
        ASSERT_TRUE(bank);
        EXPECT_EQ(bank->GetState(), c.loaded ? RSC_LOADED : RSC_FAILED);
        EXPECT_EQ(SRsc_Sound_ExProbe(*bank).GetLoadState(),
                  c.loaded ? SRsc_Sound_Ex::LOAD_DONE : SRsc_Sound_Ex::LOAD_FAILED);
        EXPECT_EQ(SoundVoiceCount(bank), c.voices);
        if (!c.loaded) {
            EXPECT_TRUE(Logged("Vrek\\Resource\\Win\\SRsc_Sound_Ex("));
            EXPECT_TRUE(Logged("resource open error"));
        }
        // A second file there that does not parse is named on a line of its own.
        if (!c.loaded && !c.wav2.empty()) {
            EXPECT_TRUE(Logged("not a playable WAV file : \\" + dir + "\\two.wav\n"));
        }
        bank->Release();
        Frame(3);
    }
}

TEST_F(SRsc_Sound_ExTest, LoopPointsAreHeldToTheData) {
    Put("l/bank.sr", "past.wav 0 10 5000\nempty.wav 0 50 50\nreversed.wav 0 60 40\n");
    for (const char* n : {"l/past.wav", "l/empty.wav", "l/reversed.wav"})
        Put(n, Wav(Constant(100, 7)));
    SRsc_Sound_Ex* bank = Load("\\l\\bank");
    ASSERT_EQ(bank->GetState(), RSC_LOADED);
    ASSERT_EQ(SoundVoiceCount(bank), 3);
    SoundVoice* past = SoundVoiceAt(bank, 0);
    ASSERT_NE(past->pcm, nullptr);
    // Sample 10 is byte 20. The end, sample 5000, would be byte 10000 and is held to the 200 bytes
    // of data.
    EXPECT_EQ(past->loopStart, 20u);
    EXPECT_EQ(past->loopEnd, 200u);
    // An empty or reversed segment plays the entry once, as a static voice.
    for (int i : {1, 2}) {
        EXPECT_EQ(SoundVoiceAt(bank, i)->pcm, nullptr) << i;
        EXPECT_EQ(SoundVoiceAt(bank, i)->buffer->GetBufferBytes(), 200u) << i;
    }
    EXPECT_EQ(SoundStreamCount(), 1);
}

TEST_F(SRsc_Sound_ExTest, WithoutThePlayerBuffersCannotBeMade) {
    // The player has to be down before the load. The list and the WAV are both good, so the
    // missing player is what fails the bank, and the entry leaves no voice behind.
    SSoundShutdown();
    Put("n/bank.sr", "a.wav");
    Put("n/a.wav", Wav(Constant(10, 1)));
    SRsc_Sound_Ex* bank = Load("\\n\\bank");
    EXPECT_EQ(bank->GetState(), RSC_FAILED);
    EXPECT_EQ(SoundVoiceCount(bank), 0);
}

} // namespace
