// What the talk scene builds, headless: the window stretching 65 to 455 pixels with its
// cells, the speaker's style and label, faces sliding in and the background's fade.
#include "tests/Game/Talk/EventManProbe.h"
#include "tests/Game/Talk/TalkFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using talktest::TalkFixture;

namespace {

class EventManSceneTest : public TalkFixture {
protected:
    static float X(SGpObj_PrimDTQuad& q, int32_t prim, int32_t corner) {
        // Each quad owns four vertices in a row, so corner 1 of quad 2 is vertex 9. The checked
        // access makes a quad that was not built fail the test rather than return stray memory.
        return SGpObj_PrimIndexedProbe(q).GetVertices().at(size_t(prim * 4 + corner)).x;
    }
    static float Y(SGpObj_PrimDTQuad& q, int32_t prim, int32_t corner) {
        return SGpObj_PrimIndexedProbe(q).GetVertices().at(size_t(prim * 4 + corner)).y;
    }
    static float U(SGpObj_PrimDTQuad& q, int32_t prim, int32_t corner) {
        return SGpObj_PrimIndexedProbe(q).GetVertices().at(size_t(prim * 4 + corner)).u;
    }
    static uint32_t Alpha(SGpObj_PrimDTQuad& q, int32_t prim) {
        // Alpha is the top byte of the colour, and the quad's first vertex speaks for all four.
        return SGpObj_PrimIndexedProbe(q).GetVertices().at(size_t(prim * 4)).colour >> 24;
    }
};

TEST_F(EventManSceneTest, TheWindowStretchesAndFollowsTheSpeaker) {
    Play(0, 0);
    // The wait of 20 leaves time to check the open window while VARO speaks, before the script
    // names character 14.
    PutScript(
        "s_vaxx11",
        MesWriter().Face(1, 1).Op(SC_WINDOWOPEN).Wait(20).TalkChr(14).Text("a").Op(SC_KEY).Bytes());
    StartShown(kTalkOpening);
    Frame(2); // the face, then the window's first frame
    SGpObj_PrimDTQuad& w = EventManProbe(talk()).WindowQuad();
    // The window is three quads: a left end of 27 pixels, a middle and a right end of 25. At first
    // the middle is 13 wide, 27 + 13 + 25 = 65; fully open the ends keep their size and only the
    // middle has grown, from -207 to 196.
    EXPECT_EQ(X(w, 0, 0), -234.0f);
    EXPECT_EQ(X(w, 0, 1), -207.0f);
    EXPECT_EQ(X(w, 2, 1), -169.0f); // 65 pixels wide
    EXPECT_EQ(Y(w, 0, 0), 193.0f);
    EXPECT_EQ(Y(w, 0, 2), 290.0f);
    Frame(15);
    EXPECT_EQ(EventManProbe(talk()).GetWindowState(), 2);
    EXPECT_EQ(X(w, 1, 1), 196.0f);
    EXPECT_EQ(X(w, 2, 1), 221.0f); // 455 pixels wide
    EXPECT_FLOAT_EQ(U(w, 0, 0), TalkCell(1)->uv[0].x);
    EXPECT_EQ(EventManProbe(talk()).GetTalkChara(), 1);
    SGpObj_PrimDTQuad& plate = EventManProbe(talk()).NamePlateQuad();
    EXPECT_EQ(X(plate, 1, 1) - X(plate, 1, 0), 110.0f); // VARO's label, cell 8
    // SC_SETTALKCHR 14 switches to the boss cells in the frame it runs.
    for (int32_t i = 0; i < 30 && EventManProbe(talk()).GetTalkChara() != 14; ++i)
        Frame();
    EXPECT_EQ(EventManProbe(talk()).GetWindowStyle(), 5);
    EXPECT_FLOAT_EQ(Y(w, 0, 0), 193.0f);
    EXPECT_FLOAT_EQ(SGpObj_PrimIndexedProbe(EventManProbe(talk()).WindowQuad()).GetVertices()[0].v,
                    TalkCell(5)->uv[0].y);
    EXPECT_FLOAT_EQ(SGpObj_PrimIndexedProbe(plate).GetVertices()[0].v, TalkCell(4)->uv[0].y);
    EXPECT_EQ(X(plate, 1, 1) - X(plate, 1, 0), 105.0f); // boss 2's label, cell 21
    // The label of nobody is cell 7 (built, never drawn); the last boss's is 24.
    EXPECT_EQ(talk().NameplateCell(0), 7);
    EXPECT_EQ(talk().NameplateCell(17), 24);
}

TEST_F(EventManSceneTest, FacesSlideInOverThirtyTwoFrames) {
    Play(0, 0);
    // VARO (played) from the left, OSPEL (not played) from the right, mirrored.
    PutScript("s_vaxx11", MesWriter().Face(1, 1).Wait(40).Face(9, 1).Wait(40).Bytes());
    StartShown(kTalkOpening);
    Frame();
    SGpObj_PrimDTQuad& q = EventManProbe(talk()).FaceQuad(0);
    EXPECT_EQ(EventManProbe(talk()).GetFaceState(0), 1);
    // The picture is 512 wide and moves 300 pixels, from -540 to -240, while its alpha rises from
    // 0.2 x 255 = 51 to 255.
    EXPECT_EQ(X(q, 0, 0), -540.0f);
    EXPECT_EQ(X(q, 0, 1), -28.0f);
    EXPECT_EQ(Y(q, 0, 0), -319.0f);
    EXPECT_EQ(Y(q, 0, 2), 193.0f);
    EXPECT_EQ(Alpha(q, 0), 51u); // 0.2
    // Half a texel of a 512-wide picture, which keeps filtering from reaching past its edge. The
    // mirrored face starts from the other end, 1023/1024.
    EXPECT_FLOAT_EQ(U(q, 0, 0), 1.0f / 1024.0f);
    Frame(32);
    EXPECT_EQ(EventManProbe(talk()).GetFaceState(0), 2);
    EXPECT_EQ(X(q, 0, 0), -240.0f);
    EXPECT_EQ(X(q, 0, 1), 272.0f);
    EXPECT_EQ(Alpha(q, 0), 255u);
    // Stops in the frame where the second face becomes current, so its starting place can be read.
    // It takes over the same slot, so q now shows its quad.
    for (int32_t i = 0;
         i < 20 && EventManProbe(talk()).GetFace(EventManProbe(talk()).GetCurrentFace()).chara != 9;
         ++i)
        Frame();
    EXPECT_EQ(EventManProbe(talk()).GetFace(EventManProbe(talk()).GetCurrentFace()).side, 0);
    EXPECT_EQ(X(q, 0, 0), 28.0f);
    EXPECT_EQ(X(q, 0, 1), 540.0f);
    EXPECT_FLOAT_EQ(U(q, 0, 0), 1023.0f / 1024.0f);
    Frame(32);
    EXPECT_EQ(X(q, 0, 0), -272.0f);
}

TEST_F(EventManSceneTest, ABackgroundFadedOutWhileHiddenShowsAtOnceThenGoes) {
    Play(0, 0);
    PutScript("s_vaxx11", MesWriter().Op(SC_BG_FADEOUT).Op(SC_BG_ON).Op(SC_KEY).Bytes());
    StartShown(kTalkOpening);
    // The picture is already set before a frame has run the script: it is chosen from who plays,
    // and the script only shows and fades it.
    ASSERT_NE(EventManProbe(talk()).GetBgImage(), nullptr);
    EXPECT_STREQ(EventManProbe(talk()).GetBgImage()->GetName(), "\\face\\ed_varo_a_1p");
    Frame();
    EXPECT_TRUE(EventManProbe(talk()).IsBgVisible());
    // The first frame already counts as one of the 60 steps: 59/60 of 255 is 250.75, rounded to
    // 251.
    EXPECT_EQ(Alpha(EventManProbe(talk()).BackgroundQuad(), 0), 251u); // 59/60
    SGpObj_PrimDTQuad& b = EventManProbe(talk()).BackgroundQuad();
    EXPECT_EQ(X(b, 0, 0), -240.0f);
    EXPECT_EQ(Y(b, 0, 3), 320.0f);
    // 480 of the picture's 512 texels are used, less half a texel at the edge: 960/1024 - 1/1024.
    EXPECT_FLOAT_EQ(U(b, 0, 1), 959.0f / 1024.0f);
    Frame(59);
    EXPECT_EQ(Alpha(b, 0), 0u);
    // Alpha reaches 0 one frame before the background is switched off, so the last step needs a
    // frame of its own.
    Frame();
    EXPECT_FALSE(EventManProbe(talk()).IsBgVisible());
    EXPECT_EQ(EventManProbe(talk()).GetBgState(), 0);
}

} // namespace
