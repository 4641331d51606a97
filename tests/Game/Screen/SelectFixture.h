#pragma once
// The select screens under the real dispatcher on the kit's front-end art: the select
// texture of the common list loaded, the HUD's panel operations recorded, the pads driven
// frame by frame and the stand-in players (or a test's own) created by the selection.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/HudCalls.h"
#include "Game/Screen/CharSel.h"
#include "Game/Screen/CharSelect.h"
#include "Game/Screen/FrontEndSelect.h"
#include "Game/Screen/ModeSelect.h"
#include "Game/Screen/SelectInfo.h"
#include "Sound/BgmMan.h"
#include "tests/Game/Screen/CharSelectProbe.h"
#include "tests/Game/Screen/ModeSelectProbe.h"
#include "tests/Game/Screen/SelectInfoProbe.h"
#include "tests/Game/Screen/TitleFixture.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace screentest {

enum SelectPadWord : int32_t { kLeft = 2, kRight = 3, kStart = 15 };

// What the HUD was told.
struct HudRecord {
    int32_t panel[2] = {-1, -1};
    int32_t value[2] = {-1, -1};
    int32_t drawMode = -1;
    int32_t shown = 0, hidden = 0;
};
inline HudRecord& Hud() {
    static HudRecord hud;
    return hud;
}

inline const SRscEntry kSelectCommonRows[] = {
    {&CharSelectTex, kRscTagImage, "\\csel\\dxt2\\csel_dxt2"}, {}};

class SelectFixture : public TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        ASSERT_EQ(WriteStandInFrontEndArt(dir.Path() + "/Data"), 0);
        WriteKitPicture("csel/dxt2/csel_dxt2"); // a row of the kit's texture table
        rsc.CreateFromTable(0, kSelectCommonRows, -1);
        Hud() = HudRecord{};
        HudCalls& hud = Seams<HudCalls>();
        hud.setPanelState = [](int32_t side, int32_t state) { Hud().panel[side & 1] = state; };
        hud.slotState = [](int32_t side) { return Hud().panel[side & 1]; };
        hud.setSlotValue = [](int32_t side, int32_t v) { Hud().value[side & 1] = v; };
        hud.setDrawMode = [](int32_t mode) { Hud().drawMode = mode; };
        hud.showPanels = [] { ++Hud().shown; };
        hud.hidePanels = [] { ++Hud().hidden; };
        ASSERT_TRUE(Resident<BgmMan>().Build());
        PlayState& play = *game->GetPlayState();
        play.swap = 0;
        play.playMode = kPlayModeNormal;
        for (int32_t& v : ModeSelectValues)
            v = 0;
        PadFrame();
    }
    void TearDown() override {
        TitleFixture::TearDown();
        Resident<BgmMan>().Drop();
        // The handle slots outlive the resources of this test.
        CharSelectTex = ModeSelectTex = nullptr;
        for (SRsc*& face : CharSelectFaceTex)
            face = nullptr;
    }

    CharSel* Container() { return Find<CharSel>("CharSel"); }
    CharSel::ModeSelect* Menu() { return Find<CharSel::ModeSelect>("CharSel::ModeSelect"); }
    CharSelect* Select() { return Find<CharSelect>("CharSelect"); }
    CharSelect::SelectInfo* Panel(int32_t side) {
        CharSelect* s = Select();
        SList* layer = s ? s->GetLayerList(side) : nullptr;
        return layer && layer->GetHead() ? static_cast<CharSelect::SelectInfo*>(layer->GetHead())
                                         : nullptr;
    }
    // Frames (at most limit) until the condition holds; whether it did.
    template <class F> bool RunUntil(F done, int32_t limit = 240) {
        for (int32_t i = 0; i < limit && !done(); ++i)
            PadFrame();
        return done();
    }
    // Request 5 with p1 for the joined players, run to the mode select's input.
    void OpenModeSelect(bool p1 = true, bool p2 = false) {
        PlayState& play = *game->GetPlayState();
        play.joined[0] = p1;
        play.joined[1] = p2;
        game->PostRequest(kRequestCharSel, kCharSelModeSelect, 0, 0, 0);
        ASSERT_TRUE(
            RunUntil([&] { return Menu() && ModeSelectProbe(*Menu()).GetMenuState() == 4; }));
    }
    // Request 5 with p1 1: the character selection at once, run until it takes buttons.
    void OpenSelect(bool p1 = true, bool p2 = false) {
        PlayState& play = *game->GetPlayState();
        play.joined[0] = p1;
        play.joined[1] = p2;
        game->PostRequest(kRequestCharSel, kCharSelCharacters, 0, 0, 0);
        ASSERT_TRUE(RunUntil([&] {
            return Select() && CharSelectProbe(*Select()).IsStarted() &&
                   (!p1 || (Panel(0) && SelectInfoProbe(*Panel(0)).GetPanelState() == 1)) &&
                   (!p2 || (Panel(1) && SelectInfoProbe(*Panel(1)).GetPanelState() == 1));
        }));
    }
    int32_t Count(int32_t voice) const {
        return int32_t(std::count(Se().begin(), Se().end(), voice));
    }
};

} // namespace screentest
