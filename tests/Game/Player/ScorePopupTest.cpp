// The item score popup: its texts and colour kinds by level, its rise, blink and fade, and
// its standstill in the select screen's demonstration.
#include "Game/Core/DrawPriority.h"
#include "Game/Toolkit/Easing.h"
#include "tests/Game/Player/ScorePopupProbe.h"
#include "tests/Game/Player/SubProcFixture.h"
#include "tests/Game/Toolkit/TextLabelProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <string>

using namespace playertest;

namespace {

// Drives a player's score popup frame by frame and reads its label, kind, age and colour back
// through probes. ShowItemPopup starts it from the status block's level and item value, so each
// test sets those first. DrawStep then runs a DRAW followed by a MAIN, so what is read after it is
// what the MAIN left.
class ScorePopupTest : public SubProcFixture {
protected:
    ScorePopup* PopupOf(Player* p) { return Sub<ScorePopup>(p, "ScorePopup"); }
    static std::string Text(ScorePopup* s) {
        const std::vector<uint8_t>& t = TextLabelProbe(*ScorePopupProbe(*s).GetLabel()).GetText();
        return std::string(t.begin(), t.end());
    }
    // Exact comparison, opacity included, so a half-faded colour does not count as the table's.
    static bool Same(const SVec4& a, const SVec4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

TEST_F(ScorePopupTest, TextsAndColourKindsFollowTheLevel) {
    TestCharacter* p = Make(0);
    ScorePopup* popup = PopupOf(p);
    ASSERT_NE(popup, nullptr);
    p->GetStatus()->itemValue = 500;
    struct Row {
        int32_t kind, level;
        const char* text;
        int32_t colourKind;
    };
    // Level 1 drops the "x1" suffix while level 0 still prints "x0". Level 8 moves a kind to its
    // second colour: 1 becomes 2, and 4 gives 4 instead of 3.
    const Row rows[] = {{1, 1, "500", 1},   {1, 0, "500x0", 1}, {1, 3, "500x3", 1},
                        {1, 8, "500x8", 2}, {4, 3, "500x3", 3}, {4, 8, "500x8", 4}};
    // No frame runs between rows, so each call must replace a popup that is still showing.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        p->GetStatus()->multiplier = r.level;
        p->ShowItemPopup(r.kind, 123); // the value comes from the status block
        EXPECT_EQ(Text(popup), r.text);
        EXPECT_EQ(ScorePopupProbe(*popup).GetKind(), r.colourKind);
        // Colour kinds count from 1 because 0 means no popup, hence the table index is one less.
        EXPECT_TRUE(Same(ScorePopupProbe(*popup).GetColour(), ScorePopupColour[r.colourKind - 1]));
    }
}

TEST_F(ScorePopupTest, ItRisesBlinksFadesAndEnds) {
    TestCharacter* p = Make(0);
    ScorePopup* popup = PopupOf(p);
    Pos(p)[0] = 10.0f;
    Pos(p)[1] = 100.0f;
    p->GetStatus()->multiplier = 3;
    p->GetStatus()->itemValue = 500;
    p->ShowItemPopup(1, 0);
    Pos(p)[1] = 0.0f; // the popup stays where it started
    // The anchor is y 100: the label starts 20 above it and rises 40 more in 30 frames. Following
    // the player to 0 would give -20 here.
    EXPECT_FLOAT_EQ(popup->LabelY(0), 80.0f);
    EXPECT_FLOAT_EQ(popup->LabelY(30), 40.0f);
    for (int32_t age = 0; age <= 31; ++age) {
        SCOPED_TRACE(age);
        DrawStep(); // the DRAW at this age, then the MAIN that shows it and ages it
        if (age <= 30) {
            const SGpVertexDT& corner =
                SGpObj_PrimIndexedProbe(*ScorePopupProbe(*popup).GetLabel()).GetVertices()[0];
            EXPECT_NEAR(corner.y, popup->LabelY(age), 12.0f);
            // Ages 3, 4, 8, 9 and so on take the blink colour, two frames in five.
            const bool blink = age % 5 > 2;
            EXPECT_TRUE(Same(ScorePopupProbe(*popup).GetColour(),
                             blink ? ScorePopupBlinkColour[0] : ScorePopupColour[0]));
            EXPECT_EQ(ScorePopupProbe(*popup).GetKind(), 1);
        } else {
            // At age 31 the DRAW still enters the label before the MAIN clears it, so the entry
            // only disappears on the following step.
            EXPECT_EQ(ScorePopupProbe(*popup).GetKind(), 0);
            EXPECT_EQ(Text(popup), "");
        }
        // Entered at 4 while it shows.
        EXPECT_TRUE(Entered(kPrioNear, ScorePopupProbe(*popup).GetLabel()));
    }
    DrawStep();
    EXPECT_FALSE(Entered(kPrioNear, ScorePopupProbe(*popup).GetLabel()));
    // The fade: the draw at age 26 (after the MAIN of 25) has opacity EaseOutSine(1, 0, 0.6).
    p->ShowItemPopup(1, 0);
    DrawStep(26);
    // Called directly because the faded opacity is only visible between a DRAW and the next MAIN,
    // which puts the table colour back.
    popup->HandleDraw(0);
    EXPECT_FLOAT_EQ(ScorePopupProbe(*popup).GetColour().w, EaseOutSine(1.0f, 0.0f, 0.6f));
}

TEST_F(ScorePopupTest, InTheSelectDemonstrationItHoldsButStillDraws) {
    TestCharacter* p = Make(0);
    ScorePopup* popup = PopupOf(p);
    p->GetStatus()->multiplier = 1;
    p->ShowItemPopup(1, 0);
    DrawStep(5);
    p->SetState(PlayerStatus::kSelectDemo, 0);
    const int32_t age = ScorePopupProbe(*popup).GetAge();
    // Forty steps outlast the popup's normal life, so an age that still advanced would have ended
    // it.
    DrawStep(40);
    EXPECT_EQ(ScorePopupProbe(*popup).GetAge(), age);
    EXPECT_EQ(ScorePopupProbe(*popup).GetKind(), 1);
    EXPECT_TRUE(Entered(kPrioNear, ScorePopupProbe(*popup).GetLabel()));
}

} // namespace
