#include "tools/datakit/lib/StandInSounds.h"

#include "tests/Sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {

using StandInSounds = soundtest::SoundFixture;

// Both banks load through the resource manager with every entry the game plays, the
// looping effects streamed, and no two entries alike.
TEST_F(StandInSounds, BothBanksLoadWithDistinctEntries) {
    ASSERT_TRUE(datakit::WriteStandInSounds(dir.File("Data/Root")));
    SRsc_Sound_Ex* se = Load("\\sound\\velno3se");
    SRsc_Sound_Ex* voice = Load("\\voiceSE\\voicese");
    ASSERT_EQ(se->GetState(), RSC_LOADED);
    ASSERT_EQ(voice->GetState(), RSC_LOADED);
    ASSERT_EQ(SoundVoiceCount(se), datakit::kStandInEffects);
    ASSERT_EQ(SoundVoiceCount(voice), datakit::kStandInVoices);
    EXPECT_GE(datakit::kStandInEffects, 120);
    EXPECT_EQ(datakit::kStandInVoices, 28);
    std::set<int> streamed;
    for (int i = 0; i < SoundVoiceCount(se); ++i) {
        if (SoundVoiceAt(se, i)->pcm) streamed.insert(i);
    }
    EXPECT_EQ(streamed, (std::set<int>{46, 83, 84, 90, 118}));
    EXPECT_EQ(SoundStreamCount(), 5);
    std::set<std::string> contents;
    for (int i = 0; i < datakit::kStandInEffects; ++i) {
        char name[48]; // room for any int, as the compiler checks
        std::snprintf(name, sizeof name, "Data/Root/sound/se%03d.wav", i);
        contents.insert(dir.ReadFile(name));
    }
    for (int i = 0; i < datakit::kStandInVoices; ++i) {
        char name[48]; // room for any int, as the compiler checks
        std::snprintf(name, sizeof name, "Data/Root/voiceSE/vo%02d.wav", i);
        contents.insert(dir.ReadFile(name));
    }
    EXPECT_EQ(contents.size(), size_t(datakit::kStandInEffects + datakit::kStandInVoices));
    // A played effect is heard.
    SoundPlay(se, 3, 65536, 0);
    std::vector<float> out = Mix(2000);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
}

} // namespace
