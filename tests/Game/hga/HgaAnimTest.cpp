/*
 * Builds small animation images in memory and checks how they are parsed and then played. HgaAnim
 * indexes frames and pieces inside the caller's bytes without copying them, so each image has to
 * outlive the animation parsed from it. HgaCursor is bound to an animation by Init and moved by
 * Advance, which keeps the time, the current frame's start and end, and the loop count in step.
 * Damaged images and animations with no total duration must leave both in a harmless empty or
 * unmoving state.
 */
#include "Game/hga/HgaAnim.h"

#include "Platform/PlatBytes.h"
#include "tools/datakit/lib/HgaWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tag becomes the piece's left edge, so a test can tell by that field which piece it was
// given. The other values differ from one another, so fields read in the wrong order show up.
HgaPiece Piece(int16_t tag) {
    HgaPiece p = MakeHgaPiece(tag, 1, 63, 31, -5, 7);
    p.rotation = 90;
    p.opacity = 50;
    return p;
}

// Two frames of 3 and 1 pieces, durations 2 and 3.
std::vector<uint8_t> TwoFrames() {
    return BuildHga({{2, {Piece(10), Piece(11), Piece(12)}}, {3, {Piece(20)}}});
}

} // namespace

TEST(HgaAnim, IndexesFramesAndPiecesInPlace) {
    const std::vector<uint8_t> image = TwoFrames();
    ASSERT_EQ(image.size(), 176u) << "8 + (4 + 120) + (4 + 40)";
    HgaAnim anim;
    anim.Parse(image.data(), image.size());
    ASSERT_EQ(anim.GetFrameCount(), 2);
    // Pointers are compared with offsets into the image, which proves that nothing was copied.
    // Frame 0 follows the 8-byte header; frame 1 starts at 8 + 4 + 3 * 40 = 132.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(anim.GetFrame(0)), image.data() + 8);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(anim.GetFrame(1)), image.data() + 132);
    EXPECT_EQ(anim.GetPieceCount(0), 3);
    EXPECT_EQ(anim.GetPieceCount(1), 1);
    EXPECT_EQ(anim.GetDuration(1), 3.0f);
    const HgaPiece* p = anim.GetPiece(0, 2);
    ASSERT_NE(p, nullptr);
    // The pieces of frame 0 start at 12, after its 4-byte frame header, and piece 2 lies two
    // 40-byte pieces further on.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(p), image.data() + 12 + 80);
    EXPECT_EQ(p->left, 12);
    EXPECT_EQ(p->offsetX, -5);
    EXPECT_EQ(p->offsetY, 7);
    EXPECT_EQ(p->rotation, 90);
    EXPECT_EQ(p->right, 63);
    EXPECT_EQ(p->bottom, 31);
    EXPECT_EQ(p->opacity, 50);
    EXPECT_EQ(anim.GetPiece(1, 0)->left, 20);

    // Out-of-range indices answer 0 or null.
    EXPECT_EQ(anim.GetPiece(0, 3), nullptr);
    EXPECT_EQ(anim.GetPiece(0, -1), nullptr);
    EXPECT_EQ(anim.GetPiece(2, 0), nullptr);
    EXPECT_EQ(anim.GetPieceCount(-1), 0);
    EXPECT_EQ(anim.GetFrame(2), nullptr);
    EXPECT_EQ(anim.GetDuration(-1), 0.0f);

    // Parsing again gives the same frames.
    anim.Parse(image.data(), image.size());
    EXPECT_EQ(anim.GetFrameCount(), 2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(anim.GetFrame(1)), image.data() + 132);
}

TEST(HgaAnim, PiecesAreReadAtAnyAlignment) {
    const std::vector<uint8_t> image = TwoFrames();
    // Three bytes of padding put every multi-byte field off its natural alignment, as can happen
    // to an image inside a larger buffer.
    std::vector<uint8_t> shifted(image.size() + 3);
    std::memcpy(shifted.data() + 3, image.data(), image.size());
    HgaAnim anim;
    anim.Parse(shifted.data() + 3, image.size());
    ASSERT_EQ(anim.GetFrameCount(), 2);
    // EXPECT_EQ takes its arguments by reference. The unary plus makes a temporary, so no
    // reference is bound to the misaligned field.
    EXPECT_EQ(+anim.GetPiece(1, 0)->rotation, 90) << "read by value: the field is misaligned";
}

TEST(HgaAnim, DamagedImagesGiveAnEmptyAnimation) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t size; // bytes handed to Parse
    };
    std::vector<uint8_t> wrongMagic = TwoFrames();
    wrongMagic[3] = 'X';
    std::vector<uint8_t> negativeCount = TwoFrames();
    plat::StoreLe32(&negativeCount[4], 0xFFFFFFFFu);
    std::vector<uint8_t> tooManyFrames = TwoFrames();
    // One more than the two frames present, so the walk runs out of bytes at the third frame
    // header.
    plat::StoreLe32(&tooManyFrames[4], 3);
    std::vector<uint8_t> hugeCount = TwoFrames();
    plat::StoreLe32(&hugeCount[4], 0x7FFFFFFFu);
    std::vector<uint8_t> negativePieces = TwoFrames();
    // The piece count is the first 16-bit word of the frame header at 132; two 0xFF bytes make it
    // -1.
    negativePieces[132] = 0xFF;
    negativePieces[133] = 0xFF;
    std::vector<uint8_t> piecesPastEnd = TwoFrames();
    piecesPastEnd[132] = 2; // the second frame claims two pieces, the image holds one
    const std::vector<uint8_t> full = TwoFrames();
    const Case cases[] = {
        {"wrong magic", wrongMagic, wrongMagic.size()},
        {"shorter than the header", full, 7},
        {"negative frame count", negativeCount, negativeCount.size()},
        {"more frames than the image holds", tooManyFrames, tooManyFrames.size()},
        {"count of 2^31 - 1", hugeCount, hugeCount.size()},
        {"negative piece count", negativePieces, negativePieces.size()},
        {"pieces past the end", piecesPastEnd, piecesPastEnd.size()},
        {"last piece cut short", full, full.size() - 1},
        {"frame header cut short", full, 134},
    };
    for (const Case& c : cases) {
        HgaAnim anim;
        // A whole image is parsed first, so a failed Parse must also drop the frames already
        // indexed, not merely add none.
        anim.Parse(full.data(), full.size());
        anim.Parse(c.bytes.data(), c.size);
        EXPECT_EQ(anim.GetFrameCount(), 0) << c.what;
        EXPECT_EQ(anim.GetPiece(0, 0), nullptr) << c.what;
    }
    HgaAnim anim;
    anim.Parse(nullptr, 100);
    EXPECT_EQ(anim.GetFrameCount(), 0);
    // A header with no frames is a whole, empty animation.
    const std::vector<uint8_t> none = BuildHga({});
    anim.Parse(none.data(), none.size());
    EXPECT_EQ(anim.GetFrameCount(), 0);
}

namespace {

class Cursor : public ::testing::Test {
protected:
    // The bytes are stored before parsing because m_anim points into m_image. Loading again
    // replaces those bytes, so a test must call Init afterwards to refresh the frame count and
    // total the cursor holds.
    void Load(const std::vector<HgaFrameSpec>& frames) {
        m_image = BuildHga(frames);
        m_anim.Parse(m_image.data(), m_image.size());
    }
    std::vector<uint8_t> m_image;
    HgaAnim m_anim;
    HgaCursor m_cursor;
};

} // namespace

TEST_F(Cursor, LoopsForwardsOverFrameDurations) {
    Load({{2, {}}, {3, {}}});
    m_cursor.Init(&m_anim, 1);
    EXPECT_EQ(m_cursor.GetAnim(), &m_anim);
    EXPECT_EQ(m_cursor.frameCount, 2);
    EXPECT_EQ(m_cursor.total, 5.0f);
    EXPECT_EQ(m_cursor.frameEnd, 2.0f);
    // A frame covers its start but not its end. Times 2, 3 and 4 therefore show frame 1, and time
    // 5 equals the total, so it wraps to 0 and counts one loop.
    const int32_t frames[5] = {0, 1, 1, 1, 0};
    const int32_t loops[5] = {0, 0, 0, 0, 1};
    for (int step = 0; step < 5; ++step) {
        m_cursor.Advance(1.0f);
        EXPECT_EQ(m_cursor.GetFrameIndex(), frames[step]) << "after " << step + 1;
        EXPECT_EQ(m_cursor.loopCount, loops[step]) << "after " << step + 1;
    }
    EXPECT_EQ(m_cursor.time, 0.0f);
}

TEST_F(Cursor, ClampsAtEitherEndWithoutLoop) {
    Load({{2, {}}, {3, {}}});
    m_cursor.Init(&m_anim, 0);
    m_cursor.Advance(10.0f);
    EXPECT_EQ(m_cursor.frameIndex, 1);
    // Without looping the time stops on the total itself, so here it equals frameEnd, which a
    // looping cursor does not allow.
    EXPECT_EQ(m_cursor.time, 5.0f);
    EXPECT_EQ(m_cursor.frameStart, 2.0f);
    EXPECT_EQ(m_cursor.frameEnd, 5.0f);
    EXPECT_EQ(m_cursor.loopCount, 1);
    m_cursor.Advance(1.0f);
    EXPECT_EQ(m_cursor.time, 5.0f) << "clamps again";

    // Init rewinds the cursor and clears the loop count, so the 1 expected below comes from the
    // clamp at the start alone.
    m_cursor.Init(&m_anim, 0);
    m_cursor.Advance(-1.0f);
    EXPECT_EQ(m_cursor.frameIndex, 0);
    EXPECT_EQ(m_cursor.time, 0.0f);
    EXPECT_EQ(m_cursor.frameEnd, 2.0f);
    EXPECT_EQ(m_cursor.loopCount, 1);
}

TEST_F(Cursor, WrapsBackwardsAndCountsTheLoop) {
    Load({{2, {}}, {3, {}}});
    m_cursor.Init(&m_anim, 1);
    m_cursor.Advance(-1.0f);
    EXPECT_EQ(m_cursor.frameIndex, 1);
    // One unit before 0 is 5 - 1 = 4, inside frame 1, which covers 2 up to 5. Going back 3 more
    // gives 1, in frame 0.
    EXPECT_EQ(m_cursor.time, 4.0f);
    EXPECT_EQ(m_cursor.frameStart, 2.0f);
    EXPECT_EQ(m_cursor.frameEnd, 5.0f);
    EXPECT_EQ(m_cursor.loopCount, 1);
    m_cursor.Advance(-3.0f);
    EXPECT_EQ(m_cursor.frameIndex, 0);
    EXPECT_EQ(m_cursor.time, 1.0f);
}

TEST_F(Cursor, AnimationsThatCannotAdvanceStayPut) {
    // Durations adding up to nothing would loop without end; no frames at all have no
    // frame 0 to show.
    Load({{0, {}}, {0, {}}});
    m_cursor.Init(&m_anim, 1);
    m_cursor.Advance(1.0f);
    m_cursor.Advance(-1.0f);
    EXPECT_EQ(m_cursor.frameIndex, 0);
    EXPECT_EQ(m_cursor.loopCount, 0);

    // The durations 3 and -3 cancel out, so the total is 0 even though the first frame has a
    // positive length.
    Load({{3, {}}, {-3, {}}});
    m_cursor.Init(&m_anim, 1);
    m_cursor.Advance(1.0f);
    EXPECT_EQ(m_cursor.frameIndex, 0);

    Load({});
    m_cursor.Init(&m_anim, 1);
    EXPECT_EQ(m_cursor.frameCount, 0);
    EXPECT_EQ(m_cursor.frameEnd, 0.0f);
    m_cursor.Advance(1.0f);
    EXPECT_EQ(m_cursor.frameIndex, 0);
    EXPECT_EQ(m_cursor.time, 0.0f);

    HgaCursor unbound;
    unbound.Init(nullptr, 1);
    unbound.Advance(1.0f);
    EXPECT_EQ(unbound.GetAnim(), nullptr);
}

TEST_F(Cursor, HugeStepsOnALoopEndInsideOnePass) {
    Load({{1, {}}, {1, {}}});
    // At this size a float cannot register a change of 2, so taking off one pass at a time would
    // make no progress. The step has to be reduced to a remainder of the total.
    for (float dt : {1.0e30f, -1.0e30f}) {
        m_cursor.Init(&m_anim, 1);
        m_cursor.Advance(dt);
        EXPECT_GE(m_cursor.time, 0.0f) << dt;
        EXPECT_LT(m_cursor.time, 2.0f) << dt;
        EXPECT_GE(m_cursor.time, m_cursor.frameStart) << dt;
        EXPECT_LT(m_cursor.time, m_cursor.frameEnd) << dt;
    }
}

TEST_F(Cursor, OneLongStepEqualsManyShortOnes) {
    Load({{2, {}}, {3, {}}});
    // From 0, a step of 12 over a total of 5 ends at 2 after two loops, and -12 ends at 3 after
    // three. The steps of 10 and -5 are exact multiples, which must end on 0 without an extra
    // loop.
    for (float step : {12.0f, -12.0f, 10.0f, -5.0f}) {
        HgaCursor many;
        many.Init(&m_anim, 1);
        // The steps are whole numbers, so the repeated float additions are exact and times can be
        // compared for equality.
        const int n = int(step > 0 ? step : -step);
        for (int i = 0; i < n; ++i)
            many.Advance(step > 0 ? 1.0f : -1.0f);
        m_cursor.Init(&m_anim, 1);
        m_cursor.Advance(step);
        EXPECT_EQ(m_cursor.frameIndex, many.frameIndex) << step;
        EXPECT_EQ(m_cursor.time, many.time) << step;
        EXPECT_EQ(m_cursor.frameStart, many.frameStart) << step;
        EXPECT_EQ(m_cursor.loopCount, many.loopCount) << step;
    }
}
