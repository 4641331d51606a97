/*
 * Runs a text-menu viewer as a small state machine. INIT queues the enemy files and prepares the
 * texts and shapes; MAIN polls the load, calls SetUp once to bind the models, and from then on
 * hands pad 0 to the handler chosen by m_mode and m_local. SetMode is the one place that changes
 * the mode, so menu text, cursor and flags change together. DRAW only reads that state: it places
 * the cursor bar by row and, in the view mode, draws the type m_cursor selects. m_cursor is shared
 * by the main, load and view menus, while the angle menu has its own row.
 */
#include "Game/Debug/StageHZako.h"

#include "Game/Core/Characters.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// Tags the files in the load table and is checked again in StartWaves before a handle is cast to
// ZakoRsc.
constexpr uint32_t kZak = RscTag("ZAK");
constexpr int32_t kSizingPad = 4;
// The character id without a player class: ZAKO LOAD makes no player.
constexpr int32_t kNoCharacter = FactoryIndexOf(kCharacterTeruvi, 0);
constexpr float kLineHeight = 16.0f;

// Indexed by Mode. Each text opens with a title line, so menu row 0 is the second line. The empty
// line after ZAKO 11 keeps later rows in step with the type index: ZAKO 13 is row 12 and EXIT row
// 15.
constexpr const char* kMenuTexts[4] = {
    "MAIN MENU\n ZAKO LOAD(ZR)\n ZAKO VIEW\n EXIT",
    // The long menus are written in pieces; the parentheses mark each one as one element.
    ("ZAKO LOAD\n STAGE10\n STAGE11\n STAGE20\n STAGE21\n STAGE30\n STAGE31\n STAGE40\n STAGE41\n "
     "STAGE50\n STAGE51\n STAGE10 EASY\n STAGE11 EASY\n STAGE20 EASY\n STAGE21 EASY\n STAGE30 "
     "EASY\n STAGE31 EASY\n STAGE40 EASY\n STAGE41 EASY\n STAGE50 EASY\n STAGE51 EASY\n EXIT"),
    ("ZAKO VIEW\n ZAKO 01\n ZAKO 02\n ZAKO 03\n ZAKO 04\n ZAKO 05\n ZAKO 06\n ZAKO 07\n ZAKO 08\n "
     "ZAKO 09\n ZAKO 10\n ZAKO 11\n\n ZAKO 13\n ZAKO 14\n ZAKO 15\n EXIT"),
    "ZAKO LOCAL\n X\n Y\n Z\nEXIT"};

// UP and DOWN pressed move a row between 0 and rows - 1, wrapping; whether either was.
bool StepRow(const SPad& pad, int32_t* row, int32_t rows) {
    // A button reads 0 on the frame it is pressed, counts up while held and is negative when
    // released, so holding a key moves one row only. With 4 rows, UP from 0 gives 3 and DOWN from
    // 3 gives 0.
    const bool up = pad.GetUp() == 0, down = pad.GetDown() == 0;
    if (up && --*row < 0) *row = rows - 1;
    if (down && ++*row >= rows) *row = 0;
    return up || down;
}

// The type tag is checked before the cast, so a missing resource or one of another type gives null
// and the model goes without this texture.
SGpObj* FirstTexture(SRsc* image) {
    auto* img =
        image && image->GetType() == kRscTagImage ? static_cast<SRsc_Image*>(image) : nullptr;
    return img ? img->GetTexture(0) : nullptr;
}

} // namespace

const float StageHZako::kFrameScale[kTypes] = {0.15f, 0.14f, 0.158667f, 0.1904f, 0.8455f,
                                               0.2f,  0.2f,  1.0f,      1.8f,    1.9125f,
                                               0.2f,  0.2f,  1.0f,      1.0f,    1.0f};
// The angles are in turns: -0.138889 is -50 degrees, -0.305556 is -110 degrees.
const float StageHZako::kBaseAngleX[kTypes] = {
    -0.138889f, -0.083333f, -0.138889f, -0.111111f, -0.111111f, -0.055556f, -0.155556f, -0.194444f,
    -0.194444f, -0.305556f, 0.0f,       0.0f,       0.0f,       0.0f,       0.0f};

SRsc* StageHZako::s_files[kFiles] = {};
// The order is tied to the ZAKO LOAD menu: StartWaves finds the file as row / 2, so the five
// normal files must come first and the five easy ones after them. The empty last row ends the
// table.
const SRscEntry StageHZako::kFileList[kFiles + 1] = {{&s_files[0], kZak, "\\ZR\\stage1"},
                                                     {&s_files[1], kZak, "\\ZR\\stage2"},
                                                     {&s_files[2], kZak, "\\ZR\\stage3"},
                                                     {&s_files[3], kZak, "\\ZR\\stage4"},
                                                     {&s_files[4], kZak, "\\ZR\\stage5"},
                                                     {&s_files[5], kZak, "\\ZR\\stage1e"},
                                                     {&s_files[6], kZak, "\\ZR\\stage2e"},
                                                     {&s_files[7], kZak, "\\ZR\\stage3e"},
                                                     {&s_files[8], kZak, "\\ZR\\stage4e"},
                                                     {&s_files[9], kZak, "\\ZR\\stage5e"},
                                                     {}};

void StageHZako::HandleDispose(int32_t) {
    UnbindSlotFourPad();
}

void StageHZako::HandleInit(int32_t) {
    SetName("StageHZako");
    GetDebugString()->SetShow(0);
    if (SRscMan* rsc = GetRscMan()) {
        rsc->SetupGroup(kGroup, nullptr, 0);
        rsc->CreateFromTable(kGroup, kFileList, -1);
    }
    // Step 0 holds back the menus and all drawing until the load is done and SetUp has run.
    m_step = 0;
    const BitmapFontDesc* font = &DebugFont16[1];
    m_menuText.Init(font, 256);
    m_menuText.SetOrigin(kScreenLeft, kScreenTop, 0.0f);
    m_menuText.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_valueText.Init(font, 32);
    m_valueText.SetOrigin(kScreenLeft, kScreenBottom - 32.0f, 0.0f);
    m_valueText.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_angleText.Init(font, 64);
    m_angleText.SetOrigin(0.0f, kScreenTop, 0.0f);
    m_angleText.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_cursor = 0;
    // SetMode prints the menu, so m_menuText has to be initialised before this.
    SetMode(kMainMenu);
    if (m_cursorBar.Alloc(1) == 0) m_cursorBar.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
    m_sizeBox.Alloc(1);
    // Four strips of two vertices, one for each guide line that DrawType fills in.
    m_guides.AllocStrips(4, 2);
    m_guideHalf = kGuideHalf;
    m_playing = m_local = m_sizing = 0;
    for (int32_t i = 0; i < kTypes; ++i) {
        m_scales[i] = 1.0f;
        m_angles[i] = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    m_boxHalfW = m_boxHalfH = 0.0f;
    // The size box's pad: slot 4 has a device only while the viewer runs.
    BindSlotFourPad(*Game::Instance());
    SetResult(0);
}

// Builds two levels per type: m_frames[i] holds the fixed scale of the type, and the model's root
// hangs below it, free for DrawType to rewrite with the user's scale and angles.
void StageHZako::SetUp() {
    for (int32_t i = 0; i < kTypes; ++i) {
        const float s = kFrameScale[i];
        m_frames[i].GetMatrix()->LoadPreset(1).PreScale(s, s, s);
        SRsc* rsc = ZakoModel[i];
        auto* model =
            rsc && rsc->GetType() == kRscTagModel ? static_cast<SRsc_Model*>(rsc) : nullptr;
        // A type whose model is missing, of another type or fails to bind is skipped; its menu row
        // stays, and DrawType tests the root frame again before posing it.
        if (!model || m_models[i].Bind(model) != 0 || !m_models[i].GetRootFrame()) continue;
        SGpFrame* root = m_models[i].GetRootFrame();
        if (SGpObj* texture = FirstTexture(ZakoTexture[i])) root->AttachFront(texture);
        root->SetParent(&m_frames[i]);
        m_clocks[i].Init(model, 0);
    }
    m_step = 1;
}

// kLocal is never stored in m_mode: it becomes kView with m_local set, so DRAW keeps showing the
// model while its angles are edited.
void StageHZako::SetMode(int32_t mode) {
    m_menuText.Printf("%s", kMenuTexts[mode]);
    switch (mode) {
    case kMainMenu:
        m_cursor = 0;
        break;
    case kLoad:
        m_cursor = 0;
        m_playing = 0;
        break;
    // m_cursor is left alone here, so leaving ZAKO LOCAL returns to the same type. Coming from the
    // main menu it is still 1, which selects ZAKO 02.
    case kView:
        m_local = 0;
        break;
    default:
        m_localRow = 0;
        m_local = 1;
        mode = kView;
        break;
    }
    m_mode = mode;
}

void StageHZako::HandleMain(int32_t) {
    if (m_step == 0) {
        SRscMan* rsc = GetRscMan();
        // Polls without blocking, and the children get no MAIN until the load is done. Without a
        // manager SetUp runs at once.
        if (rsc && !rsc->WaitAll(false)) return;
        SetUp();
    } else if (const SPad* pad = Game::GetPadRaw(0)) {
        if (m_mode == kMainMenu)
            RunMainMenu(*pad);
        else if (m_mode == kLoad)
            RunLoad(*pad);
        else if (m_local)
            RunLocal(*pad);
        else
            RunView(*pad);
    }
    SendToChildren(EVENT_MAIN, 0);
}

void StageHZako::RunMainMenu(const SPad& pad) {
    StepRow(pad, &m_cursor, 3);
    if (pad.GetShot() != 0) return;
    if (m_cursor == 0) {
        SetMode(kLoad);
    } else if (m_cursor == 1) {
        SetMode(kView);
    } else {
        Game* game = Game::Instance();
        // Asks for the debug menu, then ends this viewer and shows the debug text that INIT hid.
        game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
        Kill(0);
        GetDebugString()->SetShow(1);
    }
}

// While waves play the menu is not read. Leaving goes through SetMode(kLoad), which clears
// m_playing and prints the menu again; m_waves is then simply no longer updated.
void StageHZako::RunLoad(const SPad& pad) {
    if (m_playing) {
        m_waves.Update();
        if (pad.GetBomb() > kLeaveHold) {
            SetMode(kLoad);
            Game::Instance()->KillPlayer(0);
        }
        return;
    }
    StepRow(pad, &m_cursor, kLoadRows);
    if (pad.GetShot() != 0) return;
    if (m_cursor == kLoadRows - 1)
        SetMode(kMainMenu);
    else
        StartWaves(m_cursor);
}

// Each file holds two entry lists, so row / 2 picks the file and row % 2 the list. Row 13, STAGE21
// EASY, gives file 6 (stage2e) and list 1.
void StageHZako::StartWaves(int32_t row) {
    m_playing = 1;
    m_menuText.Printf("%s", "\nPRESS X TO EXIT");
    SRsc* file = s_files[row / 2];
    const auto* zako =
        file && file->GetType() == kZak ? static_cast<const ZakoRsc*>(file) : nullptr;
    // A file that is missing or has another tag plays the empty list, so the player still appears,
    // on a stage without waves.
    m_waves.Start(zako ? zako->GetEntryList(row % 2) : ZakoRsc::EmptyEntryList());
    Game* game = Game::Instance();
    // The player has to exist before StartStagePlay, which starts play for the players already
    // created.
    game->CreatePlayer(0, kNoCharacter, kNoCharacter, kCharacterTeruvi);
    StartStagePlay(*game);
    if (game->IsPlayer1Active())
        if (Player* p = game->GetPlayer1()) p->SetState(2, 0);
}

void StageHZako::RunView(const SPad& pad) {
    const SPad* sizer = Game::GetPadRaw(kSizingPad);
    // While C is held the whole frame goes to the box: the menu does not move and the model's
    // clock stands still.
    if (sizer && sizer->GetButtonC() >= 0) {
        // These are half sizes, so one step changes the full width or height by 2 units. Nothing
        // limits them, and they may go below zero.
        if (sizer->GetLeftRepeat() >= 0) m_boxHalfW -= 1.0f;
        if (sizer->GetRightRepeat() >= 0) m_boxHalfW += 1.0f;
        if (sizer->GetUpRepeat() >= 0) m_boxHalfH += 1.0f;
        if (sizer->GetDownRepeat() >= 0) m_boxHalfH -= 1.0f;
        m_sizing = 1;
        return;
    }
    m_sizing = 0;
    const bool moved = StepRow(pad, &m_cursor, kViewRows);
    // Row 15 is EXIT and has no entry in the per-type arrays, so this test guards the indexing
    // below.
    const bool onType = m_cursor < kTypes;
    if (onType) {
        if (pad.GetRightRepeat() >= 0) m_scales[m_cursor] += kScaleStep;
        if (pad.GetLeftRepeat() >= 0) m_scales[m_cursor] -= kScaleStep;
        // A newly selected type starts its animation over; only the selected type's clock
        // advances.
        if (moved) m_clocks[m_cursor].SetTime(0.0f);
        m_clocks[m_cursor].Advance(1.0f);
    }
    if (pad.GetShot() == 0) SetMode(onType ? kLocal : kMainMenu);
}

// Edits the angles of the type that m_cursor still selects. No clock advances here, so the model
// holds its pose while it is turned.
void StageHZako::RunLocal(const SPad& pad) {
    StepRow(pad, &m_localRow, kLocalRows);
    if (m_localRow < 3 && m_cursor < kTypes) {
        float* angle = m_localRow == 0   ? &m_angles[m_cursor].x
                       : m_localRow == 1 ? &m_angles[m_cursor].y
                                         : &m_angles[m_cursor].z;
        // Steps on the press only, not on repeat: three presses of RIGHT add 0.083333 turns, 30
        // degrees. The angle is not wrapped.
        if (pad.GetLeft() == 0) *angle -= kAngleStep;
        if (pad.GetRight() == 0) *angle += kAngleStep;
    }
    if (pad.GetShot() == 0 && m_localRow == 3) SetMode(kView);
}

void StageHZako::HandleDraw(int32_t) {
    if (m_step == 0) return;
    const int32_t row = m_local ? m_localRow : m_cursor;
    if (!m_playing && row >= 0) {
        // The extra line height skips the title: row 2 puts the bar 48 units below the top of the
        // screen.
        const float top = kScreenTop + kLineHeight + kLineHeight * float(row);
        m_cursorBar.SetCursor(0, 0);
        const float corners[4][2] = {{kScreenLeft, top},
                                     {kScreenRight, top},
                                     {kScreenLeft, top + kLineHeight},
                                     {kScreenRight, top + kLineHeight}};
        for (const auto& c : corners) {
            m_cursorBar.SetPosition(c[0], c[1], 0.0f);
            m_cursorBar.NextVertex();
        }
        m_cursorBar.EntryPrio(kPrioFade);
    }
    m_menuText.EntryPrio(kPrioFade);
    // True in ZAKO LOCAL as well, since m_mode stays kView there. On the EXIT row no type is
    // drawn.
    if (m_mode == kView && m_cursor >= 0 && m_cursor < kTypes) DrawType(m_cursor);
    SendToChildren(EVENT_DRAW, 0);
}

void StageHZako::DrawType(int32_t t) {
    if (m_sizing)
        m_valueText.Printf("ZAKO SIZE : %f, %f", double(m_boxHalfW), double(m_boxHalfH));
    else
        m_valueText.Printf("SCALE : %f", double(m_scales[t]));
    const SVec4& a = m_angles[t];
    m_angleText.Printf("\nX : %f\nY : %f\nZ : %f\n", double(a.x), double(a.y), double(a.z));
    if (SGpFrame* root = m_models[t].GetRootFrame()) {
        m_models[t].Pose(&m_clocks[t], 0);
        const float s = m_scales[t];
        // The matrix is rebuilt from a preset each frame, so scale and angles do not pile up, and
        // after Pose, so these values are the ones that stay. The shown scale is relative to the
        // type's own: 1.05 on type 0 gives 0.15 x 1.05 = 0.1575.
        root->GetMatrix()->LoadPreset(4).PreScale(s, s, s).PreRotateXYZ(kBaseAngleX[t] + a.x, a.y,
                                                                        a.z);
        m_frames[t].EntryPrio(kPrioModelClear);
    }
    m_valueText.EntryPrio(kPrioFade);
    const float g = m_guideHalf;
    // Each row is one line as x, y, x, y: two vertical ones at -32 and 32, then two horizontal
    // ones at the same distances.
    const float lines[4][4] = {{-g, kScreenTop, -g, kScreenBottom},
                               {g, kScreenTop, g, kScreenBottom},
                               {kScreenLeft, -g, kScreenRight, -g},
                               {kScreenLeft, g, kScreenRight, g}};
    for (int32_t l = 0; l < 4; ++l) {
        m_guides.SetCursor(l, 0);
        m_guides.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_guides.SetPosition(lines[l][0], lines[l][1], 0.0f);
        m_guides.NextVertex();
        m_guides.SetPosition(lines[l][2], lines[l][3], 0.0f);
        m_guides.NextVertex();
    }
    m_guides.EntryPrio(kPrioFade);
    m_angleText.EntryPrio(kPrioFade);
    if (!m_sizing) return;
    const float w = m_boxHalfW, h = m_boxHalfH;
    // The box is centred on the origin: half sizes of 20 and 10 draw it 40 by 20 units.
    const float corners[4][2] = {{-w, -h}, {w, -h}, {-w, h}, {w, h}};
    m_sizeBox.SetCursor(0, 0);
    m_sizeBox.SetColor(1.0f, 1.0f, 1.0f, 0.5f);
    for (const auto& c : corners) {
        m_sizeBox.SetPosition(c[0], c[1], 0.0f);
        m_sizeBox.NextVertex();
    }
    m_sizeBox.EntryPrio(kPrioScreen);
}
