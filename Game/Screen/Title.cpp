/*
 * Runs the title as three nested layers of state. m_state leads from loading through the picture's
 * fade-in to kRunning, and out to a demo or the character select; m_menuState opens and closes the
 * menu within kRunning; the level and rows in m_cursor decide which screen takes the input. The
 * menu merely records a start in m_startChoice, which HandleEnd applies. m_curve has two uses,
 * first the picture's fade-in and then the wait for the demo. Windows and cursors may be null, so
 * code that uses them has to test for it.
 */
#include "Game/Screen/Title.h"

#include "Game/Core/DebugMenuEntry.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/GparamRsc.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/VolumeLevel.h"
#include "Game/Screen/OptionDefs.h"
#include "Game/Screen/ResultFlag.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/TitleColours.h"
#include "Game/Screen/TitleDefs.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <algorithm>
#include <cstdio>
#include <new>

// The title now running, set by HandleInit. A title clears it just when it still points to itself,
// so an old one going away does not wipe out a newer one's entry.
Title* Title::s_running = nullptr;

using namespace titlecolours;

namespace {

// Text texture sizes of the windows.
constexpr int32_t kMainTexture = 1024, kValueTextureW = 512, kHelpTextureH = 256;

// Rows of the exit dialog, as kept in the second byte of the cursor.
constexpr int32_t kExitYes = 0, kExitNo = 1;

// The look every window shares, and its text picture's quad.
void StyleWindow(TextWindow& w) {
    w.GetTextQuad()->Alloc(1);
    w.SetLineWidth(2, 1);
    w.SetBorderColors(&kBorderInner, &kBorderOuter);
    w.SetCornerRadius(kWindowRadius);
    w.SetShadeOffset(3, 4);
}

void UseMenuFont(TextWindow& w) {
    w.SetTextColors(kTitleTextColor, kTitleMenuEdgeColor, 0);
    w.SetFont(kTitleMenuFace, kTitleMenuFontSize, kTitleMenuFontWeight, 0);
}

// The line width the cursor is given lands on its unused frame: its borders keep theirs.
void StyleCursor(CursorFrame& c) {
    c.SetRadius(5);
    c.SetColors(&kCursorInner, &kCursorOuter);
}

} // namespace

Title::Title() = default;

Title::~Title() {
    if (s_running == this) s_running = nullptr;
}

// Returns null when memory runs out.
SProc* CreateTitle() {
    return new (std::nothrow) Title;
}

void Title::PlaySe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}

void Title::HandleInit(int32_t arg) {
    Game* game = Game::Instance();
    s_running = this;
    SetName("Title");
    // The address of the cursor's bytes is handed out here, so m_cursor is reset by assignment in
    // place, and HandleDispose withdraws both pointers.
    Links<ShellLinks>().setTitleScreen(this, reinterpret_cast<uint8_t*>(m_cursor.bytes));
    PublishBossTables();
    Seams<HudCalls>().setDrawMode(0);
    m_entry = arg;
    DeleteWindows();
    m_practiceFade = 0;
    PlayState& play = *game->GetPlayState();
    m_practice = play.practice;
    // The copied settings may still carry the state of an earlier run; anything but kOff would
    // make RunMenu count down to a practice start.
    m_practice.words[PracticeSettings::kState] = PracticeSettings::kOff;
    ClearResultFlag();
    m_pictureQuad.Alloc(1);
    // The counter picks this title's picture, clamped to the table, and is then advanced; after
    // the last picture it returns to 0.
    m_pictureIndex = std::clamp(play.titleCycle, 0, kTitlePictures - 1);
    ++play.titleCycle;
    game->ResetPlayState();
    Seams<HudCalls>().resetSlots();
    if (play.titleCycle > kTitlePictures - 1) play.titleCycle = 0;
    BuildCaptions(true);
    m_slider.Create(*game->GetSpriteBatch(kPrioFade));
    BuildVolumePercentTable();
    LoadScreenList(1, TitleRscList);
    m_state = kLoading;
    m_startCounter = 0;
    m_practiceOptions = {};
    m_backdrop.Alloc(1);
    // Corners in the order top left, top right, bottom left, bottom right, so the first two take
    // the top colour. SetBackdropOpacity depends on this order.
    const float xs[4] = {ScreenLeft(), ScreenRight(), ScreenLeft(), ScreenRight()};
    const float ys[4] = {ScreenTop(), ScreenTop(), ScreenBottom(), ScreenBottom()};
    m_backdrop.SetCursor(0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        m_backdrop.SetPosition(xs[i], ys[i], 0.0f);
        m_backdrop.SetColorV(i < 2 ? &kBackdropTop : &kBackdropBottom);
        m_backdrop.NextVertex();
    }
    SetBackdropOpacity(Byte(kMenuFadeMax));
    m_menuState = kMenuWaiting;
    m_cursor = TitleCursor{};
    m_startChoice = kStartNone;
    SetResult(0);
    m_initFrame = GetFrameCount();
}

SRsc* Title::GetPicture() const {
    return TitlePictureTex;
}

void Title::HandleDispose(int32_t) {
    for (SRsc** slot : {&TitlePictureTex, &TitleSliderTex, &TitleParticleTex, &TitleParticleAnim})
        DropUnstarted(slot);
    DeleteWindows();
    m_mainCursor.reset();
    m_valueCursor.reset();
    m_slider.Release();
    if (s_running == this) s_running = nullptr;
    Links<ShellLinks>().setTitleScreen(nullptr, nullptr);
}

// Level 2 within a practice screen counts as well, since the main row is kept while a deeper level
// is open.
bool Title::IsMenuScreen3or6() const {
    const int32_t screen = m_cursor.MainRow();
    return m_state == kRunning && m_cursor.level >= 1 &&
           (screen == kScreenPractice || screen == kScreenPracticeEnd);
}

bool Title::PracticeControllersAssigned(Game& game) const {
    constexpr int32_t kNone = PracticeSettings::kNoCharacter;
    // A player mask: 1 for the first player's character, 2 for the second's. With just the second
    // one chosen it is 2, with both it is 3.
    const int32_t players =
        (m_practice.Word4Equals(kNone) ? 0 : 1) | (m_practice.Word6Equals(kNone) ? 0 : 2);
    return ControllersAssigned(game, players);
}

// --- Captions and picture.

void Title::BuildCaptions(bool first) {
    // The quads are allocated on the first call. A call with false rewrites positions and texture
    // coordinates in place, which brings the two level captions in line with changed settings.
    if (first) {
        m_bandQuad.Alloc(1);
        m_captionQuads.Alloc(kTitleCaptions);
    }
    auto place = [](SGpObj_PrimDTQuad& quad, int32_t prim, const TitleCaptionCell& c,
                    TitleTextureSize texture) {
        const TitleCellUv uv = TitleCaptionUv(c, texture);
        // Cells are measured from the screen's top-left corner, so that corner is added to get
        // screen coordinates.
        const float x = ScreenLeft() + c.x, y = ScreenTop() + c.y;
        PlaceScreenQuad(quad, {x, y, x + c.w, y + c.h, uv.u0, uv.v0, uv.u1, uv.v1}, prim);
    };
    place(m_bandQuad, 0, kTitleBandCell, kTitleBandTexture);
    const Game* game = Game::Instance();
    const GameSettings* s = game->GetSettings();
    for (int32_t i = 0; i < kTitleCaptions; ++i) {
        // A copy, because the two level captions are swapped for the cell of the current setting;
        // without settings they show level 0.
        TitleCaptionCell cell = kTitleCaptionCells[i];
        if (i == kCaptionLifeChargeValue)
            cell = TitleLevelCaption(kCaptionLifeChargeValue, s ? s->lifeCharge : 0);
        if (i == kCaptionDifficultyValue)
            cell = TitleLevelCaption(kCaptionDifficultyValue, s ? s->difficulty : 0);
        place(m_captionQuads, i, cell, kTitleCaptionTexture);
    }
}

void Title::SetPictureOpacity(float a) {
    m_pictureQuad.SetCursor(0, 0);
    m_pictureQuad.SetColor(1.0f, 1.0f, 1.0f, a);
}

// Walks the corners in the order HandleInit laid them, changing the opacity and keeping the top
// and bottom colours.
void Title::SetBackdropOpacity(float a) {
    m_backdrop.SetCursor(0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        SVec4 c = i < 2 ? kBackdropTop : kBackdropBottom;
        c.w = a;
        m_backdrop.SetColorV(&c);
        m_backdrop.NextVertex();
    }
}

void Title::Blink() {
    // Counts whole spans of kBlinkFrames since HandleInit: span 0 shows the caption, span 1 hides
    // it, span 2 shows it again.
    const uint32_t seconds = (GetFrameCount() - m_initFrame) / kBlinkFrames;
    m_captionQuads.SetCursor(kCaptionPressStart, 0);
    m_captionQuads.SetColor(1.0f, 1.0f, 1.0f, seconds % 2 == 0 ? 1.0f : 0.0f);
}

// --- The frame.

void Title::HandleMain(int32_t) {
    Game* game = Game::Instance();
    // A retry title is there to reload and restart the practice run, so it goes no further than
    // the picture request.
    if (m_entry == kTitleEntryPracticeRetry && m_state > kRequestPicture) return;
    bool waiting = false;
    float value = 0.0f;
    int32_t segmentState = 0;
    switch (m_state) {
    case kLoading:
        if (!ScreenLoadsDone()) return;
        game->Fade(0, 1.0f, kTitleFadeFrames);
        m_state = kRequestPicture;
        // The boot has loaded the common resources and residents, so the menu's modules
        // find what they use; only the run's first title goes there.
        if (TakeDebugMenuEntry()) {
            Kill(0);
            game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
            return;
        }
        if (m_entry == kTitleEntryPracticeRetry) {
            StartPractice(*game);
            return;
        }
        break;
    case kRequestPicture: {
        char name[32];
        // Index 0 asks for the picture numbered kTitlePictureFirstNumber.
        std::snprintf(name, sizeof name, kTitlePictureFormat,
                      m_pictureIndex + kTitlePictureFirstNumber);
        // Through its slot, which empties itself when the picture goes.
        const SRscEntry row[2] = {{&TitlePictureTex, kRscTagImage, name}, {}};
        DropUnstarted(&TitlePictureTex);
        if (SRscMan* rsc = GetRscMan()) rsc->CreateFromTable(1, row, 1);
        m_state = kWaitPicture;
        break;
    }
    case kWaitPicture:
        // A picture that fails ends the wait too; it then draws nothing.
        if (!ScreenLoadsDone()) {
            waiting = true;
            break;
        }
        PlaceScreenQuad(m_pictureQuad, {ScreenLeft(), ScreenTop(), ScreenLeft() + 512.0f,
                                        ScreenTop() + 1024.0f, 0.0f, 0.0f, 1.0f, 1.0f});
        SetPictureOpacity(0.0f);
        // The picture's fade-in, from 0 to 1 over kTitleFadeFrames. When it ends, the same curve
        // is refilled as the demo timer.
        m_curve.Create(2, 0);
        m_curve.SetKey(0, 0.0f, 0.0f, kCurveLinear);
        m_curve.SetKey(1, static_cast<float>(kTitleFadeFrames), 1.0f, kCurveLinear);
        m_state = kFadeIn;
        break;
    case kFadeIn:
        m_curve.Evaluate(&value, &segmentState);
        SetPictureOpacity(value);
        if (segmentState == 1) {
            // The first wait applies until a demo has been started, the later one from then on.
            SetAttractCurve(m_curve, game->GetPlayState()->demoCounter == 0 ? kAttractFirstWait
                                                                            : kAttractLaterWait);
            m_state = kRunning;
        } else {
            m_curve.Step();
        }
        break;
    case kRunning:
        // RunPracticeFade comes after RunMenu because both may set the backdrop's opacity and the
        // practice fade has to win. The windows are updated after both, so they take up this
        // frame's input.
        RunMenu(*game);
        RunPracticeFade();
        UpdateWindows();
        RunPreviews();
        StepAttract(*game);
        break;
    case kAttractOut:
        // StepAttract left the curve in segment 1; it runs to its end here while the screen goes
        // dark.
        m_curve.Evaluate(&value, &segmentState);
        if (m_curve.GetSegment() == 1 && segmentState == 1) {
            PlayState& play = *game->GetPlayState();
            Kill(0);
            // The demo is chosen before the counter is raised, so the first one uses the code for
            // counter 0.
            game->PostRequest(kRequestDemo, AttractDemoCode(play.demoCounter), 0, 0, 0);
            ++play.demoCounter;
        } else {
            m_curve.Step();
        }
        break;
    case kStartOut:
        // Frame 1 starts the fade, and the request follows on the frame after its full length. A
        // practice play already has its mode and goes straight to the characters; others choose a
        // mode first.
        if (++m_startCounter == 1) game->Fade(0, 0.0f, kTitleFadeFrames);
        if (m_startCounter > kTitleFadeFrames) {
            Kill(0);
            const bool practice = game->GetPlayState()->playMode == kPlayModePractice;
            game->PostRequest(kRequestCharSel, practice ? kCharSelCharacters : kCharSelModeSelect,
                              0, 0, 0);
            m_state = kFinished;
        }
        break;
    default:
        break;
    }
    if (!waiting && m_state >= kWaitPicture && m_state <= kRunning) Blink();
}

void Title::StepAttract(Game& game) {
    float value = 0.0f;
    int32_t segmentState = 0;
    m_curve.Evaluate(&value, &segmentState);
    // Being in segment 1 means the wait is over. The curve moves on just while the menu is shut,
    // so an open menu stops the clock, and RunMenu starts the wait afresh when the menu is
    // cancelled.
    if (m_curve.GetSegment() == 1 && segmentState == 0) {
        game.Fade(0, 0.0f, kTitleFadeFrames);
        m_state = kAttractOut;
    } else if (m_menuState == kMenuWaiting) {
        m_curve.Step();
    }
}

void Title::HandleEnd(int32_t) {
    // A start recorded by MainButton takes effect here. m_startChoice is not cleared, so it is the
    // move to kStartOut that keeps it from being applied again.
    Game* game = Game::Instance();
    if (m_entry == kTitleEntryPracticeRetry || m_state != kRunning || m_startChoice == kStartNone)
        return;
    PlaySe(kSeStart);
    ApplyTitleStart(m_startChoice, m_practiceOptions, *game->GetSettings(), *game->GetPlayState());
    m_state = kStartOut;
    m_startCounter = 0;
}

// Used by the retry entry and by RunMenu's countdown. It posts no request itself; the run is begun
// through the practice settings.
void Title::StartPractice(Game& game) {
    m_practice.Start(game);
    Kill(0);
}

// --- The menu.

void Title::RunMenu(Game& game) {
    PlayState& play = *game.GetPlayState();
    const SPad* pad = Game::GetPadRaw(kSystemPad);
    // Without a system pad the input is empty: the fades still run, but nothing is moved or
    // chosen.
    const TitleMenuInput in = pad ? ReadTitleMenuInput(*pad) : TitleMenuInput{};
    switch (m_menuState) {
    case kMenuWaiting:
        // Coming back from a game opens the menu without a press and without the start sound. The
        // flag is cleared so that the menu does not reopen by itself once it has been closed.
        if (!AnyButtonPressed(game) && !play.returnedToTitle) return;
        if (!play.returnedToTitle) PlaySe(kSeStart);
        play.returnedToTitle = 0;
        OpenMenu(game);
        [[fallthrough]];
    case kMenuOpening:
        // Also reached by falling through from the waiting state, so the fade begins on the frame
        // that opens the menu. The cursors are made when it is full.
        m_menuFade = std::min(m_menuFade + kMenuFadeStep, kMenuFadeMax);
        SetBackdropOpacity(Byte(m_menuFade));
        if (m_menuFade == kMenuFadeMax) {
            m_menuState = kMenuActive;
            CreateCursors();
        }
        return;
    case kMenuActive:
        break;
    case kMenuClosing:
        // The windows keep animating during this fade and are deleted when it reaches 0.
        m_menuFade = std::max(m_menuFade - kMenuFadeStep, 0);
        SetBackdropOpacity(Byte(m_menuFade));
        if (m_menuFade == 0) {
            m_menuState = kMenuWaiting;
            DeleteWindows();
        }
        return;
    default:
        return;
    }
    // Cancel on the main list shuts the menu. It is tested ahead of the border check further down,
    // so it also works while the window is still being drawn open.
    if (m_cursor.level == 0 && in.cancel) {
        PlaySe(kSeCancel);
        SetAttractCurve(m_curve, kAttractFirstWait);
        m_menuFade = kMenuFadeMax;
        m_menuState = kMenuClosing;
        CloseMenu();
        return;
    }
    // Once PracticeEndButton has asked for another run, input is ignored for kTitleFadeFrames
    // while the screen fades.
    if (m_practice.State() != PracticeSettings::kOff) {
        if (++m_practiceCounter >= kTitleFadeFrames) StartPractice(game);
        return;
    }
    // Key setting has the pad to itself: neither moves nor buttons reach the lists below while it
    // is active.
    if (m_keys.Active()) {
        TitleKeySetting(pad, in);
        return;
    }
    // The volume sliders move horizontally, every other list vertically.
    const bool slider = m_cursor.level == 2 && m_cursor.MainRow() == kScreenOption &&
                        IsVolumeRow(m_cursor.bytes[1]);
    // A move uses up the frame, so a button pressed along with it is dropped.
    if (const int32_t dir = slider ? in.horizontal : in.vertical; dir != 0) {
        MoveCursor(dir);
        return;
    }
    // Buttons wait for the main window's border to be complete, and do nothing without that
    // window.
    if (!m_mainWindow || m_mainWindow->GetBorderProgress() < 1.0f) return;
    if (in.confirm) {
        const SPad* p0 = Game::GetPadRaw(0);
        const SPad* p1 = Game::GetPadRaw(1);
        const int32_t device = pad ? pad->GetLastDevice() - 1 : -1;
        // Works out which player confirmed from the device last used and the two pads' bindings.
        // If a pad is missing the side is -1, with which MainButton refuses a start.
        const int32_t side =
            pad && p0 && p1 ? ConfirmSide(pad->GetLastDevice(), p0->BoundMask(), p1->BoundMask())
                            : -1;
        DebugPrintf(">> %d %d\n", device, side);
        OnMenuButton(true, side);
    } else if (in.cancel) {
        OnMenuButton(false, -1);
    }
}

// The cursor is not reset, so the help text, and later the main cursor, take up the row left from
// the last opening.
void Title::OpenMenu(Game&) {
    m_menuState = kMenuOpening;
    m_menuFade = 0;
    m_mainWindow.reset(new (std::nothrow) TextWindow(kMainTexture, kMainTexture));
    SetupMainWindow(true);
    CreateValueWindow();
    CreateHelpWindow();
    RenderHelp(GetTitleMenuTexts().mainHelp[m_cursor.MainRow()]);
    if (m_helpWindow) SetTexturedQuad(m_helpWindow->GetTextQuad(), -202, 178, 400, 100, 1, 1);
}

void Title::CreateCursors() {
    m_mainCursor.reset(new (std::nothrow) CursorFrame);
    m_valueCursor.reset(new (std::nothrow) CursorFrame);
    for (CursorFrame* c : {m_mainCursor.get(), m_valueCursor.get()})
        if (c) StyleCursor(*c);
    if (m_mainCursor) {
        TitleMainLayout.SizeCursor(m_mainCursor.get());
        TitleMainLayout.PlaceCursor(m_mainCursor.get(), 0, m_cursor.MainRow() * kTitleRowStep, 1);
    }
}

// The main and help windows just begin to close, and RunMenu deletes them at the end of the fade.
// The cursors go at once; CreateCursors makes new ones at the next opening.
void Title::CloseMenu() {
    for (TextWindow* w : {m_mainWindow.get(), m_helpWindow.get()})
        if (w) w->Close();
    m_mainCursor.reset();
    m_valueCursor.reset();
}

void Title::DeleteWindows() {
    m_mainWindow.reset();
    m_valueWindow.reset();
    m_helpWindow.reset();
    // Cleared together with the window the rows were rendered for.
    m_helpRows = nullptr;
}

void Title::UpdateWindows() {
    for (TextWindow* w : {m_mainWindow.get(), m_helpWindow.get()})
        if (w) w->Update();
    if (m_mainCursor) m_mainCursor->Update();
    if (m_valueWindow) m_valueWindow->Update();
    if (m_valueCursor) m_valueCursor->Update();
}

void Title::RunPracticeFade() {
    const bool shown = m_cursor.level >= 1 && (m_cursor.MainRow() == kScreenPractice ||
                                               m_cursor.MainRow() == kScreenPracticeEnd);
    // Counts up while a practice screen is open and down otherwise, between 0 and kMenuFadeMax.
    // Picture, band and captions get what is left: at half the maximum c is 0.5.
    m_practiceFade = shown ? std::min(m_practiceFade + kPracticeFadeStep, kMenuFadeMax)
                           : std::max(m_practiceFade - kPracticeFadeStep, 0);
    if (m_practiceFade == 0 && !shown) return;
    const float c = static_cast<float>(kMenuFadeMax - m_practiceFade) / kMenuFadeMax;
    if (m_menuState != kMenuWaiting) SetBackdropOpacity(Byte(kMenuFadeMax - m_practiceFade));
    m_pictureQuad.SetCursor(0, 0);
    m_pictureQuad.SetColor(c, c, c, c);
    m_bandQuad.SetCursor(0, 0);
    m_bandQuad.SetColor(c, c, c, c);
    for (int32_t i = kCaptionTrial; i <= kCaptionDifficultyLabel; ++i) {
        m_captionQuads.SetCursor(i, 0);
        m_captionQuads.SetColor(c, c, c, c);
    }
}

void Title::SetupMainWindow(bool first) {
    if (!m_mainWindow) return;
    TextWindow& w = *m_mainWindow;
    // The look is set up once; BackToMainMenu passes false to put the main rows back and to check
    // the controllers again.
    if (first) {
        StyleWindow(w);
        w.SetPos(TitleMainLayout.x, TitleMainLayout.y);
        w.OpenFrom(10, 10, TitleMainLayout.w, TitleMainLayout.h, TitleMainLayout.speed);
        w.SetShadeColor(&kMainShade);
        w.SetGradientColors(&kMainTop, &kMainBottom);
        w.BuildGradient();
        w.ApplyGradient();
        UseMenuFont(w);
    }
    const TitleMenuTexts& t = GetTitleMenuTexts();
    // The rows are copied because the flags of the dual start row change with the controllers,
    // while the shared texts must stay as they are.
    std::copy(std::begin(t.main), std::end(t.main), m_mainRows);
    Game* game = Game::Instance();
    const bool both = ControllersAssigned(*game, 3);
    TextRecord& dual = m_mainRows[1 + kRowDualStart];
    // The old scheme bits are cleared first. With controllers for both players (mask 3) they stay
    // 0, otherwise the row gets the half scheme; MoveCursor builds its skip mask from the same
    // test.
    dual.flags = (dual.flags & ~TextRecord::kSchemeMask) | (both ? 0u : TextRecord::kSchemeHalf);
    RenderText(&w, m_mainRows, kTitleMenuTextStyle);
    TitleMainLayout.PlaceText(&w);
}

// The window gets its look and position but is not opened here, unlike the main and help windows.
// HandleDraw leaves out its text, cursor and slider until it is fully open.
void Title::CreateValueWindow() {
    m_valueWindow.reset(new (std::nothrow) TextWindow(kValueTextureW, kMainTexture));
    if (!m_valueWindow) return;
    StyleWindow(*m_valueWindow);
    m_valueWindow->SetPos(TitleMainLayout.x, TitleMainLayout.y);
    m_valueWindow->SetShadeColor(&kMainShade);
    m_valueWindow->SetGradientColors(&kMainTop, &kMainBottom);
    UseMenuFont(*m_valueWindow);
}

void Title::CreateHelpWindow() {
    m_helpWindow.reset(new (std::nothrow) TextWindow(kMainTexture, kHelpTextureH));
    if (!m_helpWindow) return;
    TextWindow& w = *m_helpWindow;
    StyleWindow(w);
    w.SetPos(-210, 174);
    w.OpenFrom(10, 10, 420, 100, 0.15f);
    w.SetShadeColor(&kHelpShade);
    w.SetGradientColors(&kHelpTop, &kHelpBottom);
    w.BuildGradient();
    w.ApplyGradient();
    w.SetTextColors(kTitleTextColor, kTitleHelpEdgeColor, 0);
    w.SetFont(GetTitleMenuTexts().helpFace, kTitleHelpFontSize, kTitleHelpFontWeight, 1);
    w.SetTextShadowOffset(6, 6);
}

void Title::RenderHelp(const TextRecord* rows) {
    m_helpRows = rows;
    if (m_helpWindow) RenderText(m_helpWindow.get(), rows, kTitleHelpTextStyle);
}

// A dir of 0 makes no sound; callers use it after changing screens to bring the cursor and help
// text in line with the current row. Steps on a volume row are silent here too.
void Title::MoveCursor(int32_t dir) {
    const bool slider = m_cursor.level == 2 && IsVolumeRow(m_cursor.bytes[1]);
    if (dir != 0 && !slider) PlaySe(kSeMove);
    Game* game = Game::Instance();
    const TitleMenuTexts& t = GetTitleMenuTexts();
    CursorFrame* cursor = m_mainCursor.get();
    if (m_cursor.level == 0) {
        StepCursor(dir, 0, kRowExit, MainMenuSkipMask(ControllersAssigned(*game, 3)));
        if (cursor) TitleMainLayout.PlaceCursor(cursor, 0, m_cursor.Row() * kTitleRowStep, 0);
        RenderHelp(t.mainHelp[m_cursor.Row()]);
        return;
    }
    if (m_cursor.level == 2) {
        ValueMoveCursor(dir);
        return;
    }
    if (m_cursor.level != 1) return;
    switch (m_cursor.MainRow()) {
    case kScreenOption:
    case kScreenDefaults:
        OptionMoveCursor(dir);
        break;
    case kScreenExit:
        StepCursor(dir, kExitYes, kExitNo, 0);
        if (cursor) TitleExitLayout.PlaceCursor(cursor, 0, m_cursor.Row() * kTitleRowStep, 0);
        RenderHelp(t.exitHelp[m_cursor.Row()]);
        break;
    case kScreenPracticeEnd:
        // Three choices that sit nine rows down the page, so row 1 is placed at 10 x
        // kTitleRowStep.
        StepCursor(dir, 0, 2, 0);
        if (cursor)
            TitlePracticeEndLayout.PlaceCursor(cursor, 60, (m_cursor.Row() + 9) * kTitleRowStep, 0);
        RenderHelp(t.practiceEndHelp[m_cursor.Row()]);
        break;
    default: // the practice settings have no rows of their own here
        break;
    }
}

void Title::OnMenuButton(bool confirm, int32_t side) {
    Game* game = Game::Instance();
    // Cancel on the main list normally does not get this far, as RunMenu has dealt with it.
    if (m_cursor.level == 0) {
        if (confirm) MainButton(*game, side);
        return;
    }
    if (m_cursor.level == 2) {
        OnLevel2Button(confirm);
        return;
    }
    if (m_cursor.level != 1) return;
    switch (m_cursor.MainRow()) {
    case kScreenOption:
    case kScreenDefaults:
        OptionButton(confirm);
        break;
    case kScreenExit:
        ExitButton(confirm);
        break;
    case kScreenPracticeEnd:
        if (confirm) PracticeEndButton(*game);
        break;
    default: // the practice settings take no button
        break;
    }
}

void Title::MainButton(Game& game, int32_t side) {
    const int32_t row = m_cursor.MainRow();
    switch (row) {
    case kRow1PStart:
    case kRow2PStart:
    case kRowDualStart:
        // A start has to know who pressed, because the swap is worked out from the row and the
        // side.
        if (side != 0 && side != 1) {
            PlaySe(kSeCancel);
            return;
        }
        // Nothing is started or sounded here: HandleEnd finds the choice, plays the start sound
        // and begins the way out.
        m_startChoice = row + 1;
        game.GetPlayState()->swap = StartSwap(row, side);
        game.GetPlayState()->practice.words[PracticeSettings::kState] = PracticeSettings::kOff;
        break;
    case kRowOption:
        PlaySe(kSeConfirm);
        // The level has to change before MoveCursor(0), which picks the screen to place the cursor
        // on by it.
        m_cursor.level = 1;
        OpenSubMenu();
        MoveCursor(0);
        if (m_mainCursor) m_mainCursor->SnapTrail();
        break;
    case kRowExit:
        PlaySe(kSeConfirm);
        m_cursor.level = 1;
        OpenExitDialog();
        MoveCursor(0);
        if (m_mainCursor) m_mainCursor->SnapTrail();
        break;
    default: // PRACTICE MODE does nothing
        break;
    }
}

void Title::OpenExitDialog() {
    // NO is preselected, so a confirm pressed once too often goes back to the menu. The dialog
    // reuses the main window with its own size, colours and text.
    m_cursor.bytes[1] = kExitNo;
    if (!m_mainWindow) return;
    TitleExitLayout.AnimateWindow(m_mainWindow.get());
    m_mainWindow->FadeGradientTo(&kExitTop, &kMainBottom);
    RenderText(m_mainWindow.get(), GetTitleMenuTexts().exit, kTitleMenuTextStyle);
    TitleExitLayout.PlaceText(m_mainWindow.get());
    if (m_mainCursor) TitleExitLayout.SizeCursor(m_mainCursor.get());
}

void Title::ExitButton(bool confirm) {
    // Cancel is turned into NO, so the YES branch below is reached by a confirm alone.
    if (!confirm) m_cursor.bytes[1] = kExitNo;
    if (m_cursor.Row() == kExitYes) {
        Links<ShellLinks>().requestQuit();
        m_cursor.level = 0;
        return;
    }
    PlaySe(confirm ? kSeConfirm : kSeCancel);
    BackToMainMenu();
}

// The way back for the exit dialog and the practice end screen. The level is set to 0 before
// MoveCursor(0), so that the cursor is placed by the main layout.
void Title::BackToMainMenu() {
    if (m_mainWindow) {
        TitleMainLayout.AnimateWindow(m_mainWindow.get());
        m_mainWindow->FadeGradientTo(&kMainTop, &kMainBottom);
        SetupMainWindow(false);
    }
    if (m_mainCursor) TitleMainLayout.SizeCursor(m_mainCursor.get());
    m_cursor.level = 0;
    MoveCursor(0);
    if (m_mainCursor) m_mainCursor->SnapTrail();
}

void Title::PracticeEndButton(Game& game) {
    PlaySe(kSeConfirm);
    switch (m_cursor.Row()) {
    case 0: // the same run again, after a fade
        // kRunning makes RunMenu count m_practiceCounter up and then call StartPractice; starting
        // from 0 gives the fade its full length.
        m_practice.words[PracticeSettings::kState] = PracticeSettings::kRunning;
        m_practiceCounter = 0;
        game.Fade(0, 0.0f, kTitleFadeFrames);
        break;
    case 1:
        // The level stays at 1, so changing the main row alone leads to the practice settings.
        m_cursor.bytes[0] = kScreenPractice;
        break;
    default:
        BackToMainMenu();
        break;
    }
}

// --- Drawing.

void Title::HandleDraw(int32_t) {
    // The picture's quad is placed on the way into kFadeIn, so nothing is entered before that.
    if (m_state < kFadeIn) return;
    const bool practiceShown = IsMenuScreen3or6();
    // At a full practice fade the picture and captions have colour 0 and are left out, unless this
    // is the menu entry and no practice screen is open.
    if ((!practiceShown && m_entry == kTitleEntryMenu) || m_practiceFade < kMenuFadeMax) {
        if (SGpObj_Texture* picture = ScreenTexture(TitlePictureTex)) {
            picture->EntryPrio(kPrioScreenBack);
            m_pictureQuad.EntryPrio(kPrioScreenBack);
        }
        GetTransformPacket(1)->EntryPrio(kPrioScreen);
        if (SGpObj_Texture* band = ScreenTexture(ImgK3I02)) {
            band->EntryPrio(kPrioScreen);
            m_bandQuad.EntryPrio(kPrioScreen);
        }
        if (SGpObj_Texture* captions = ScreenTexture(ImgK3I03)) {
            captions->EntryPrio(kPrioScreen);
            m_captionQuads.EntryPrio(kPrioScreen);
        }
    }
    if (m_state != kRunning) return;
    if (m_menuState != kMenuWaiting && m_practiceFade < kMenuFadeMax)
        m_backdrop.EntryPrio(kPrioScreen);
    // The frame is drawn while the window is still opening; text and cursor follow once it is
    // fully open. A window without an image still enters its text quad.
    auto entry = [](TextWindow* w, CursorFrame* cursor) {
        if (!w) return;
        w->Entry(kPrioScreen);
        if (w->GetOpenProgress() < 1.0f) return;
        if (SRsc_Image_Ex* image = w->GetImage())
            if (SGpObj_Texture* text = image->GetTexture(0)) text->EntryPrio(kPrioScreen);
        w->GetTextQuad()->EntryPrio(kPrioScreen);
        if (cursor) cursor->Entry(kPrioScreen);
    };
    entry(m_mainWindow.get(), m_mainCursor.get());
    entry(m_valueWindow.get(), m_valueCursor.get());
    // Drawn after the value window and before the help window, under the same condition as the
    // value window's text.
    if (m_valueWindow && m_valueWindow->GetOpenProgress() >= 1.0f) DrawVolumeSlider();
    entry(m_helpWindow.get(), nullptr);
}
