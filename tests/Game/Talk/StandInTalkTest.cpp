// The data kit's talk scenes against the player: the 31 scripts, every opcode among them,
// for each script the pictures the player asks for are the ones the kit wrote, and each
// name plate's words are true of every speaker the player shows it for.
#include "tools/datakit/lib/StandInTalk.h"
#include "tests/Game/Talk/EventManProbe.h"
#include "tests/Game/Talk/TalkFixture.h"
#include "tools/datakit/lib/StandInTalkLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using talktest::TalkFixture;

namespace {

TEST(StandInTalk, ThirtyOneScriptsThatEndAndUseEveryOpcode) {
    std::set<std::string> names;
    std::set<int32_t> used;
    for (const StandInTalkScript& s : StandInTalkScripts()) {
        names.insert(s.name);
        TalkScriptCursor c(s.bytes.data(), s.bytes.size());
        bool ended = false;
        for (uint8_t op = 0; c.ReadWord(&op);) {
            used.insert(op);
            ASSERT_NE(TalkOpcodeName(op), nullptr) << s.name;
            if (op == SC_END || op == SC_BREAK) {
                ended = true;
                break;
            }
            uint8_t w[2];
            std::string text;
            ASSERT_TRUE(c.ReadOperands(op, w, &text)) << s.name;
        }
        EXPECT_TRUE(ended) << s.name;
        EXPECT_FALSE(StandInTalkCasts(s).empty()) << s.name;
    }
    std::set<std::string> want = {"s_htp01"};
    for (const char* base : {"s_vaxx", "s_zaxx", "s_osxx", "s_vaza", "s_vaos", "s_zaos"})
        for (const char* suffix : {"11", "12", "13", "ed", "01"})
            want.insert(std::string(base) + suffix);
    EXPECT_EQ(names, want);
    EXPECT_EQ(used.size(), size_t(kTalkOpcodeCount));
}

class StandInTalkPlay : public TalkFixture {};

// Each script, played by one of its casts from the kit's Data folder: every picture the
// preload pass asks for is the kit's prediction, and every one of them loads.
TEST_F(StandInTalkPlay, EveryPictureAScriptAsksForIsThereAndLoads) {
    ASSERT_EQ(WriteStandInTalkScripts(dir.Path() + "/Data"), 0);
    for (const StandInTalkScript& s : StandInTalkScripts()) {
        SCOPED_TRACE(s.name);
        const std::vector<TalkCast> casts = StandInTalkCasts(s);
        // The last cast: two players where the script allows them.
        const TalkCast& cast = casts.back();
        game->KillPlayer(0);
        game->KillPlayer(1);
        for (int32_t side = 0; side < 2; ++side)
            if (cast.sides[side].takesPart)
                Play(cast.sides[side].factoryIndex, cast.sides[side].characterId);
        StartShown(s.kind);
        ASSERT_STREQ(EventManProbe(talk()).GetScript()->GetName(), ("\\mes\\" + s.name).c_str());
        std::set<std::string> asked;
        std::vector<SRsc_Image_Ex*> images;
        for (int32_t i = 0; i < EventManProbe(talk()).GetFaceCount(); ++i)
            for (SRsc_Image_Ex* img : {EventManProbe(talk()).GetFace(i).image,
                                       EventManProbe(talk()).GetFace(i).secondImage})
                if (img) images.push_back(img);
        for (int32_t p = 0; p < EventMan::kMaxPages; ++p)
            if (talk().GetPageImage(p)) images.push_back(talk().GetPageImage(p));
        if (EventManProbe(talk()).GetBgImage())
            images.push_back(EventManProbe(talk()).GetBgImage());
        for (SRsc_Image_Ex* img : images) {
            asked.insert(img->GetName());
            EXPECT_EQ(img->GetState(), RSC_LOADED) << img->GetName();
        }
        const std::vector<std::string> predicted = StandInTalkPicturesFor(s, cast);
        EXPECT_EQ(asked, std::set<std::string>(predicted.begin(), predicted.end()));
        for (const std::string& voice : s.voices)
            EXPECT_TRUE(std::filesystem::exists(dir.File("Data/Root/voice/" + voice + ".ogg")));
        if (s.kind == kTalkHowToPlay) talk().RequestSkip();
        for (int32_t side = 0; side < 2; ++side)
            Press(game->GetPad(side), kStart);
        Frame();
        for (int32_t side = 0; side < 2; ++side)
            Release(game->GetPad(side), kStart);
        RunToIdle(8);
        ASSERT_EQ(talk().GetState(), 0);
    }
    EXPECT_FALSE(Traced("resource open error"));
}

// A plate names whoever the player picks it for: speakers whose plate cells are one
// rectangle of the talk texture (VARO's two familiars) get one name that is true of each.
TEST_F(StandInTalkPlay, SpeakersSharingAPlateRectangleShareItsName) {
    std::map<std::tuple<float, float, float, float>, std::set<std::string>> names;
    for (int32_t code = 1; code < kFaceFirstBoss + 5; ++code) {
        const SGpCell* cell = TalkCell(talk().NameplateCell(code));
        ASSERT_NE(cell, nullptr) << code;
        names[{cell->uv[0].x, cell->uv[0].y, cell->size.x, cell->size.y}].insert(
            StandInTalkSpeakerName(code));
    }
    for (const auto& [rect, speakers] : names) {
        EXPECT_EQ(speakers.size(), 1u) << *speakers.begin();
        EXPECT_FALSE(speakers.begin()->empty());
    }
}

} // namespace
