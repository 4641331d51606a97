/*
 * Takes the screen from loading to the hand-over through the states in StepState; TakeButtons
 * makes one move itself, into kDelay on a confirm or cancel. A quad is drawn at its m_base place
 * plus its tween's offset, so Input moves the arrows through m_base and the values through their
 * tweens. The choices stay in ModeSelectValues while the players browse and reach the play state
 * when a confirm calls Commit. HandleMain goes through input, state, tweens and buttons in that
 * order.
 */
#include "Game/Screen/ModeSelect.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Screen/FrontEndSelect.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/SelectPads.h"
#include "Sound/BgmMan.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <new>

int32_t ModeSelectValues[4] = {0, 0, 0, 0};

namespace {

constexpr int32_t kIntroFrames = 30;
constexpr int32_t kSlideFrames = 10;
constexpr float kOffside = 480.0f; // a value off the screen to the side
constexpr int32_t kFooter = 28, kLeftArrow = 29, kRightArrow = 30;
constexpr float kCursorX = -213.0f, kCursorTop = -254.0f, kArrowTop = -200.0f;
constexpr SVec4 kWhite(1, 1, 1, 1);
constexpr SVec4 kClear(1, 1, 1, 0);
constexpr SVec4 kCursorInner(0.7f, 1, 1, 1);
constexpr SVec4 kCursorOuter(0, 0, 1, 1);

constexpr int32_t kPlayModeOf[5] = {kPlayModeNormal, kPlayModeEasy, kPlayModeExtra1,
                                    kPlayModeExtra2, kPlayModeExtra2};
// (narration, in-play) voices of row 2's values.
constexpr uint8_t kVoicesOf[3][2] = {{1, 1}, {0, 1}, {0, 0}};

// +1 for the first direction, -1 for the second: pressed on this frame, or (when nothing
// was pressed yet) held on past the repeat delay, every 8 frames.
int32_t Step(int32_t sum, int32_t plus, int32_t minus, int32_t plusRepeat, int32_t minusRepeat) {
    // A counter of 0 means pressed on this frame. The sum comes in from the player handled before,
    // so two presses the same way give 2 and opposite ones cancel to 0; callers go by the sign.
    if (plus == 0) ++sum;
    if (minus == 0) --sum;
    // A press, or the other player's step, wins over this player's held direction. A repeat
    // counter of 8 or 16 steps, 12 does not, and holding both ways gives nothing.
    if (sum != 0) return sum;
    if (plusRepeat >= 1 && minusRepeat <= 0 && plusRepeat % 8 == 0) return 1;
    if (plusRepeat <= 0 && minusRepeat >= 1 && minusRepeat % 8 == 0) return -1;
    return 0;
}

int32_t ValueQuad(int32_t row, int32_t value) {
    return ModeSelectRowFirstSlot[row] + 2 * value;
}

} // namespace

void CharSel::ModeSelect::HandleInit(int32_t) {
    SetName("CharSel::ModeSelect");
    Seams<HudCalls>().setDrawMode(1);
    m_cursor.reset();
    m_drawCounter = 0;
    m_cancelled = 0;
    m_state = kLoad;
    m_row = 0;
    m_menuQuads.Reserve(kQuads);
    m_arrowQuads.Reserve(2);
    Seams<HudCalls>().hidePanels();
    SetResult(0);
}

void CharSel::ModeSelect::HandleDispose(int32_t) {
    m_cursor.reset();
    DropUnstartedRows(ModeSelectRscList);
}

bool CharSel::ModeSelect::IsDecidePressed(Game& game) const {
    const uint8_t* joined = game.GetPlayState()->joined;
    for (int32_t p = 0; p < 2; ++p)
        if (joined[p] && PadPressed(game.GetPad(p), &SPad::GetShot)) return true;
    return false;
}

bool CharSel::ModeSelect::IsCancelPressed(Game& game) const {
    const uint8_t* joined = game.GetPlayState()->joined;
    for (int32_t p = 0; p < 2; ++p)
        if (joined[p] && PadPressed(game.GetPad(p), &SPad::GetBomb)) return true;
    return PadPressed(Game::GetPadRaw(kSystemPad), &SPad::GetBomb);
}

void CharSel::ModeSelect::SetUp() {
    // Copied because Input later changes the arrows' y in m_base, which leaves the table as it was
    // for the next visit.
    for (int32_t i = 0; i < kQuads; ++i)
        m_base[i] = ModeSelectSlotPos[i];
    m_menuQuads.Clear();
    m_arrowQuads.Clear();
    m_cursor.reset(new (std::nothrow) CursorFrame);
    if (m_cursor) {
        m_cursor->SetRadius(8);
        m_cursor->SetSize(428, 104);
        m_cursor->SetColors(&kCursorInner, &kCursorOuter);
        m_cursor->SetPos(kCursorX, kCursorTop, 1);
        m_cursor->SnapTrail();
    }
    StartIntro();
}

void CharSel::ModeSelect::StartIntro() {
    auto from = [this](int32_t quad, SVec2 start, SVec2 end) {
        m_tweens[quad].Init(&start, &end, &kClear, &kWhite, kIntroFrames, kEaseOut);
    };
    // Parks the labels and values off the screen first; the loop below then restarts the tweens of
    // the four labels and the chosen values. In the other order those would stay parked too.
    for (int32_t i = 0; i < kFooter; ++i)
        from(i, {kOffside, 0}, {kOffside, 0});
    from(kFooter, {0, 376}, {0, 0});
    // Rows 0 and 2 come in from the left, rows 1 and 3 from the right.
    for (int32_t row = 0; row < kRows; ++row) {
        const SVec2 start = row % 2 == 0 ? SVec2(-196, 0) : SVec2(262, 0);
        const int32_t value = ValueQuad(row, ModeSelectValues[row]);
        for (int32_t quad : {row, value, value + 1})
            from(quad, start, {0, 0});
    }
    from(kLeftArrow, {-196, 0}, {0, 0});
    from(kRightArrow, {-196, 0}, {0, 0});
}

void CharSel::ModeSelect::StepTweens() {
    for (Tween& t : m_tweens)
        t.Step();
}

// For a positive dir the old value leaves towards -480 and the new one comes in from 480. The sign
// alone counts, as dir is 2 when both players press together.
void CharSel::ModeSelect::SlideValue(int32_t row, int32_t dir) {
    const int32_t count = ModeSelectRowChoices[row];
    int32_t& value = ModeSelectValues[row];
    const SVec2 still(0, 0), out(dir > 0 ? -kOffside : kOffside, 0), in(-out.x, 0);
    // Has to run before value changes, since ValueQuad finds the outgoing pair by it.
    for (int32_t quad : {ValueQuad(row, value), ValueQuad(row, value) + 1})
        m_tweens[quad].Init(&still, &out, &kWhite, &kClear, kSlideFrames, kEaseOut);
    // The added count keeps the result from going negative: with three choices, stepping back from
    // 0 gives -1, then 2.
    value = ((value + (dir > 0 ? 1 : -1)) % count + count) % count;
    for (int32_t quad : {ValueQuad(row, value), ValueQuad(row, value) + 1})
        m_tweens[quad].Init(&in, &still, &kClear, &kWhite, kSlideFrames, kEaseOut);
}

void CharSel::ModeSelect::Input(Game& game) {
    const uint8_t* joined = game.GetPlayState()->joined;
    int32_t vertical = 0, horizontal = 0;
    for (int32_t p = 0; p < 2; ++p) {
        if (!joined[p]) continue;
        const SPad* pad = Game::GetPadRaw(game.PadIndex(p));
        vertical = Step(vertical, PadValue(pad, &SPad::GetUp), PadValue(pad, &SPad::GetDown),
                        PadValue(pad, &SPad::GetUpRepeat), PadValue(pad, &SPad::GetDownRepeat));
        horizontal =
            Step(horizontal, PadValue(pad, &SPad::GetRight), PadValue(pad, &SPad::GetLeft),
                 PadValue(pad, &SPad::GetRightRepeat), PadValue(pad, &SPad::GetLeftRepeat));
    }
    // Sideways wins over up and down within a frame, except on row 0, where a vertical step still
    // gets through.
    if (horizontal != 0 && m_row != 0) { // row 0 keeps its value
        PlayGameSe(game, kSeMove);
        SlideValue(m_row, horizontal);
    } else if (vertical != 0) {
        PlayGameSe(game, kSeMove);
        m_row = (m_row + (vertical > 0 ? kRows - 1 : 1)) % kRows;
        if (m_cursor) m_cursor->SetPos(kCursorX, float(m_row * kRowStep) + kCursorTop, 0);
        m_base[kLeftArrow].y = m_base[kRightArrow].y = float(m_row * kRowStep) + kArrowTop;
    }
}

void CharSel::ModeSelect::Commit(Game& game) const {
    PlayState& play = *game.GetPlayState();
    play.playMode = kPlayModeOf[ModeSelectValues[0]];
    play.talkScriptsOn = ModeSelectValues[1] == 0 ? 1 : 0;
    play.narrationVoiceOn = kVoicesOf[ModeSelectValues[2]][0];
    play.characterVoicesOn = kVoicesOf[ModeSelectValues[2]][1];
    play.arrangedMusicOn = ModeSelectValues[3] == 0 ? 0 : 1;
}

void CharSel::ModeSelect::StepState(Game& game) {
    switch (m_state) {
    case kLoad:
        LoadScreenList(1, ModeSelectRscList);
        m_state = kWaitLoad;
        break;
    case kWaitLoad:
        if (!ScreenLoadsDone()) break;
        m_state = kSetUp;
        game.Fade(0, 1.0f, 60);
        break;
    case kSetUp:
        SetUp();
        m_state = kIntro;
        break;
    case kIntro:
        // All tweens were started together with the same length, so the first label's stands for
        // the rest.
        if (m_tweens[0].Progress() < 1.0f) break;
        m_state = kInput;
        Seams<HudCalls>().showPanels();
        break;
    case kDelay:
        // TakeButtons sets 5 after this has run, so the next five frames count 4 to 0 and the
        // sixth starts the fade.
        if (--m_delay >= 0) break;
        m_state = kFadeOut;
        m_delay = 0;
        game.Fade(0, 0.0f, 30);
        // Read after the delay, so a player who joined with START during it still counts. A
        // negative result falls back to kPlayer1.
        m_charSelectParam = JoinedPlayers(game.GetPlayState()->joined);
        if (m_charSelectParam < 0) m_charSelectParam = kPlayer1;
        break;
    case kFadeOut:
        // Passes on frame 31, once the 30 frames of the fade are over.
        if (++m_delay <= 30) break;
        if (m_cancelled) {
            GetBgmMan()->SilenceAndStopAll();
            game.PostRequest(kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0);
            // The container ends with its screen: an empty one would stay behind.
            if (SProc* parent = GetParent()) parent->Kill(0);
        } else if (auto* parent = dynamic_cast<CharSel*>(GetParent())) {
            parent->OpenCharSelect(m_charSelectParam);
        }
        Kill(0);
        // kDead keeps HandleMain from running TakeButtons later in this frame, which would set the
        // panel states again after the hand-over.
        m_state = kDead;
        break;
    default:
        break;
    }
}

void CharSel::ModeSelect::TakeButtons(Game& game) {
    PlayState& play = *game.GetPlayState();
    // Joining comes before the button tests, so a player who joins now can confirm in the same
    // frame. It stays open through kDelay.
    if (m_state == kInput || m_state == kDelay)
        for (int32_t p = 0; p < 2; ++p)
            if (!play.joined[p] && PadPressed(game.GetPad(p), &SPad::GetStart)) play.joined[p] = 1;
    if (m_state == kInput) {
        if (IsDecidePressed(game)) {
            PlayGameSe(game, kSeConfirm);
            Commit(game);
            m_state = kDelay;
            m_delay = 5;
        } else if (IsCancelPressed(game)) {
            PlayGameSe(game, kSeCancel);
            m_cancelled = 1;
            m_state = kDelay;
            m_delay = 5;
        }
    }
    for (int32_t p = 0; p < 2; ++p)
        Seams<HudCalls>().setPanelState(p, play.joined[p] ? kPanelNone : kPanelPressToStart);
}

void CharSel::ModeSelect::HandleMain(int32_t) {
    Game* game = Game::Instance();
    if (m_state == kInput) Input(*game);
    // Kept from before StepState: the frame that enters kIntro does not step the tweens SetUp has
    // just started, and the one that enters kInput takes no buttons yet.
    const int32_t state = m_state;
    StepState(*game);
    if (m_cursor) m_cursor->Update();
    if (state >= kIntro) StepTweens();
    if (state >= kInput && m_state != kDead) TakeButtons(*game);
}

void CharSel::ModeSelect::HandleDraw(int32_t) {
    if (m_state < kIntro) return;
    if (SGpObj_World* world = Game::NewStatePacket()) {
        world->GetMatrix()->LoadPreset(1);
        world->EntryPrio(kPrioScreen);
    }
    m_menuQuads.Clear();
    m_arrowQuads.Clear();
    // Climbs from -4 to 3.75 over 32 draws, then jumps back. The left arrow takes it negated, so
    // both drift outwards.
    const float wobble = float(m_drawCounter % 32) / 4.0f - 4.0f;
    for (int32_t i = 0; i < kQuads; ++i) {
        const SGpCell& cell = ModeSelectCells[ModeSelectSlotCell[i]];
        const SVec2 offset = *m_tweens[i].GetPosition();
        const SVec4 colour = *m_tweens[i].GetColor();
        const float w = i == kLeftArrow ? -wobble : i == kRightArrow ? wobble : 0.0f;
        CellQuads& layer = i < kMenuQuads ? m_menuQuads : m_arrowQuads;
        layer.Add(cell, m_base[i].x + offset.x + w, m_base[i].y + offset.y, colour);
    }
    // Entered right before the quads that draw with it. The whole menu layer uses the texture of
    // cell 0, so its cells have to share that one.
    if (SGpObj_Texture* t = ModeSelectCells[0].texture.GetTexture()) t->EntryPrio(kPrioScreen);
    m_menuQuads.EntryPrio(kPrioScreen);
    if (SGpObj_Texture* t = ModeSelectCells[ModeSelectSlotCell[kLeftArrow]].texture.GetTexture())
        t->EntryPrio(kPrioScreen);
    m_arrowQuads.EntryPrio(kPrioScreen);
    if (m_cursor) m_cursor->Entry(kPrioScreen);
    ++m_drawCounter;
}
