// Window layouts: opening a text window, the text picture's placement and the cursor.
#include "Game/Toolkit/WindowLayout.h"
#include "tests/Game/Toolkit/CursorFrameProbe.h"
#include "tests/Game/Toolkit/TextWindowProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

using WindowLayoutTest = GpRecording;

// Checks what Open derives from the layout's numbers: the picture starts at the window corner plus
// the margin, and its size is the window size less one margin, not two.
TEST_F(WindowLayoutTest, OpenPlacesThePictureFromTheMargin) {
    const WindowLayout title(-120, -218, 240, 260, 0.15f, 20, 18, 2, 57, 200, 26, 0);
    EXPECT_EQ(title.textureW, 480.0f);
    EXPECT_EQ(title.textureH, 480.0f);
    TextWindow window(480, 480);
    window.SetFont("ＭＳ Ｐ明朝", 24, 400, 1);
    window.SetTextColors(0xFFFFFFFFu, 0xFF000080u, 0xFF000000u);
    // One strip of four vertices gives the text quad its corners; q[0] and q[3] below are two
    // opposite ones.
    ASSERT_EQ(window.GetTextQuad()->AllocStrips(1, 4), 0);
    CursorFrame cursor;
    const TextRecord records[] = {{0, 0, "START", 0}};
    title.Open(&window, &cursor, records, 0);

    const auto& q = SGpObj_PrimIndexedProbe(*window.GetTextQuad()).GetVertices();
    // Here -120 + 20 = -100 and -218 + 18 = -200. The far corner follows from 240 - 20 = 220 and
    // 260 - 18 = 242, and the texture coordinates divide those sizes by the texture's 480.
    EXPECT_EQ(q[0].x, -100.0f);
    EXPECT_EQ(q[0].y, -200.0f);
    EXPECT_EQ(q[3].x, 120.0f); // 220 wide
    EXPECT_EQ(q[3].y, 42.0f);  // 242 high
    EXPECT_EQ(q[3].u, 220.0f / 480);
    EXPECT_EQ(q[3].v, 242.0f / 480);
    // The window grows from 10 x 10 at the layout's speed; the cursor has its size.
    EXPECT_FALSE(TextWindowProbe(window).IsClosed());
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(window).GetBorder()).GetW(), 10.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(window).GetBorder()).GetTargetH(), 260.0f);
    EXPECT_EQ(TextWindowProbe(window).GetBorder().GetSpeed(), 0.15f);
    EXPECT_EQ(TextWindowProbe(window).GetShade().GetX(), -120.0f);
    EXPECT_EQ(WindowFrameProbe(CursorFrameProbe(cursor).GetBorder(4)).GetW(), 200.0f);
    EXPECT_EQ(WindowFrameProbe(CursorFrameProbe(cursor).GetBorder(4)).GetH(), 26.0f);
    // The records were rendered.
    const auto* bits =
        reinterpret_cast<const uint32_t*>(TextWindowProbe(window).GetTexture()->Bits(0));
    int ink = 0;
    // Scans the first 40 rows of the 480-wide texture, where the record at (0, 0) lands, and
    // counts texels whose alpha byte is not zero. The low bound of 50 does not depend on exact
    // glyph shapes.
    for (int i = 0; i < 480 * 40; ++i)
        ink += (bits[i] >> 24) != 0;
    EXPECT_GT(ink, 50);
}

TEST_F(WindowLayoutTest, NarrowTexturesCursorRowsAndAnimation) {
    // The last argument of 1 goes with a 240-wide texture, where 0 above gave 480. The horizontal
    // texture coordinate must therefore divide by 240, while the vertical one still divides by
    // 480.
    const WindowLayout pause(-38, -230, 198, 76, 0.2f, 10, 10, 2, 1, 172, 26, 1);
    EXPECT_EQ(pause.textureW, 240.0f);
    TextWindow window(240, 480);
    ASSERT_EQ(window.GetTextQuad()->AllocStrips(1, 4), 0);
    pause.PlaceText(&window);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(*window.GetTextQuad()).GetVertices()[3].u, 188.0f / 240);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(*window.GetTextQuad()).GetVertices()[3].v, 66.0f / 480);

    CursorFrame cursor;
    pause.PlaceCursor(&cursor, 0, 30, 1);
    for (int i = 0; i < 7; ++i) {
        // Window corner, margin, cursor offset and the caller's offset add up to x = -26 and y =
        // -189. The final argument of 1 puts all seven borders there at once.
        EXPECT_EQ(CursorFrameProbe(cursor).GetBorder(i).GetX(), -38.0f + 10 + 2) << i;
        EXPECT_EQ(CursorFrameProbe(cursor).GetBorder(i).GetY(), -230.0f + 10 + 1 + 30) << i;
    }
    pause.PlaceCursor(&cursor, 5, 0, 0); // the head only; the trail glides after it
    // The head moves to -26 + 5 = -21, while border 1 keeps the -26 of the previous call.
    EXPECT_EQ(CursorFrameProbe(cursor).GetBorder(0).GetX(), -21.0f);
    EXPECT_EQ(CursorFrameProbe(cursor).GetBorder(1).GetX(), -26.0f);
    pause.SizeCursor(&cursor);
    EXPECT_EQ(WindowFrameProbe(CursorFrameProbe(cursor).GetBorder(6)).GetW(), 172.0f);

    // The window is put at the origin first, so the target of -38 has to come from the layout.
    window.SetPos(0, 0);
    pause.AnimateWindow(&window);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(window).GetBorder()).GetTargetX(), -38.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(window).GetBorder()).GetTargetW(), 198.0f);
    EXPECT_EQ(TextWindowProbe(window).GetBorder().GetSpeed(), 0.2f);
    EXPECT_FALSE(TextWindowProbe(window).IsClosed());
}
