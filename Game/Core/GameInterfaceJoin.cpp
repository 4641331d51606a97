// The HUD's sides outside play: the prompt texts of panel states 2 to 12 and the join-in
// through which a second player enters a game under way (START, a character, a type,
// within twenty seconds).
#include "Game/Core/Characters.h"
#include "Game/Core/Continue.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/OwnedPtr.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/Player.h"
#include "Game/Core/StageLinks.h"
#include "Game/Core/TalkCalls.h"
#include "Game/Toolkit/SpriteFont.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Input/SPad.h"

namespace {

// Set by SetScreenTables and not owned here. While they are null, SetupPrompts leaves the labels
// alone and JoinCellAt yields null, which Show ignores.
const SpriteFont* s_promptFont = nullptr;
const SpriteFont* s_lineFont = nullptr;
const SGpCell* s_joinCells = nullptr;

// The join sprites: draw priority and pixel position from the field's top-left corner,
// 1P then 2P.
struct JoinPlace {
    int32_t priority;
    float x[2];
    float y;
};
// Rows follow the order of JoinSprite. Each 2P x is the 1P x plus 274, as in 60 and 334, while y
// is shared.
constexpr JoinPlace kJoinPlaces[GameInterface::kJoinSpritesPerSide] = {
    {2, {60, 334}, 614}, {1, {144, 418}, 616}, {2, {165, 439}, 613},
    {1, {20, 294}, 616}, {1, {100, 374}, 616}, {1, {175, 449}, 614},
};
// Bits 0 to 5, one for each join sprite; the mask has to grow with kJoinSpritesPerSide.
constexpr uint32_t kAllJoinSprites = 0x3F;
constexpr uint32_t kArrowSprites =
    1u << GameInterface::kJoinLeftArrow | 1u << GameInterface::kJoinRightArrow;
constexpr uint32_t kTypeSprites = 1u << GameInterface::kJoinChosenType |
                                  1u << GameInterface::kJoinOtherType |
                                  1u << GameInterface::kJoinTypeArrow;

constexpr float kPromptX[2] = {-150.0f, 150.0f};

// Only a counter of exactly 0 counts as a press; any other value is ignored.
bool Pressed(int32_t counter) {
    return counter == 0;
}

// A missing cell leaves the sprite untouched, so it stays hidden if it was hidden. Visibility is
// carried by the opacity in colour.w.
void Show(PrimEntryA* sprite, const SGpCell* cell, float opacity) {
    if (!sprite || !cell) return;
    sprite->cell = cell;
    sprite->colour.w = opacity;
}

const SGpCell* JoinCellAt(int32_t i) {
    return s_joinCells ? &s_joinCells[i] : nullptr;
}

// The result is an inclusive index into kJoinCharacters, not a count: 1 normally, 2 when bit 0 of
// unlockFlags is set.
int32_t HighestJoinIndex() {
    const Game* game = Game::Instance();
    return (game->GetSettings()->unlockFlags & 1) ? 2 : 1;
}

} // namespace

// The fonts must be set before SetupPrompts runs, since it reads them once. The join cells are
// looked up anew at each draw.
void GameInterface::SetScreenTables(const SpriteFont* prompt, const SpriteFont* secondLine,
                                    const SGpCell* joinCells) {
    s_promptFont = prompt;
    s_lineFont = secondLine;
    s_joinCells = joinCells;
}

void GameInterface::SetupPrompts() {
    for (int32_t i = 0; i < 4; ++i) {
        // Labels 0 and 1 are the main prompts of 1P and 2P, labels 2 and 3 their second lines;
        // DrawSideState indexes them as side and 2 + side.
        const SpriteFont* font = i < 2 ? s_promptFont : s_lineFont;
        if (!font) continue;
        if (i < 2)
            m_prompts[i].Setup(*font, 64, 8.0f, 12.0f, TextLabel::kAlignCenter, 0);
        else
            m_prompts[i].Setup(*font, 64, -2.0f, 12.0f, TextLabel::kAlignCenterGap, 0);
    }
}

void GameInterface::CreateJoinSprites() {
    Game* game = Game::Instance();
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < kJoinSpritesPerSide; ++i) {
            PrimEntryA*& sprite = m_joinSprites[side * kJoinSpritesPerSide + i];
            // The requests are kept for the program's life; INIT runs again at every title.
            if (!sprite) sprite = game->GetSpriteBatch(kJoinPlaces[i].priority)->AddRequest();
            if (!sprite) continue;
            // Requests kept from an earlier run are reset too. The null cell and zero opacity keep
            // an old selector from showing until Show fills both in.
            sprite->cell = nullptr;
            sprite->position = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
            sprite->colour = SVec4(1.0f, 1.0f, 1.0f, 0.0f);
            sprite->rotation = 0.0f;
            sprite->scale = SVec2(1.0f, 1.0f);
            sprite->billboard = 0;
        }
    }
}

void GameInterface::HandleDispose(int32_t arg) {
    for (PrimEntryA*& sprite : m_joinSprites)
        if (sprite) DeleteOwned(sprite);
    SProc::HandleDispose(arg);
}

// Bit i of the mask stands for sprite i. Only the opacity changes; cell and position stay until
// the next ShowJoinCharacter or ShowJoinType.
void GameInterface::HideJoinSprites(int32_t side, uint32_t mask) {
    for (int32_t i = 0; i < kJoinSpritesPerSide; ++i)
        if (PrimEntryA* sprite = GetJoinSprite(side, i); sprite && (mask >> i & 1))
            sprite->colour.w = 0.0f;
}

void GameInterface::SetJoinCharacter(int32_t side, int32_t index) {
    if (side == 0 || side == 1) m_joinCharacter[side] = index;
}

void GameInterface::SetJoinTimer(int32_t side, int32_t frames) {
    if (side == 0 || side == 1) m_joinTimer[side] = frames;
}

bool GameInterface::PromptsVisible() {
    Game* game = Game::Instance();
    return ControllersAssigned(*game, 3) && !game->IsPractice();
}

bool GameInterface::IsPairAllowed(int32_t a, int32_t b) {
    if (a == b) return false;
    return !((a == 3 && b == 9) || (a == 9 && b == 3));
}

// The label's placement and text must be set before Build, and Build must come before Entry. The
// "%s" keeps a percent sign in the text from being read as a format.
void GameInterface::PrintPrompt(TextLabel& label, float x, float y, const char* text) {
    label.SetPos(x, y);
    label.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    label.SetScale(1.0f, 1.0f);
    label.Printf("%s", text);
    label.Build();
    label.Entry(kPrioScreen);
}

// --- Drawing.

void GameInterface::ShowJoinCharacter(int32_t side, bool arrows) {
    const int32_t index = m_joinCharacter[side];
    if (index < 0 || index > 2) return;
    // Portraits lie in pairs, 1P then 2P, indexed by character number rather than join index:
    // number 3 on side 1 gives kHudPortrait + 7.
    const int32_t cell = kHudPortrait + side + 2 * kJoinCharacters[index];
    // All six sprites are placed here, including the type tabs that this method does not show.
    // ShowJoinType sets no positions and so depends on this call coming first.
    for (int32_t i = 0; i < kJoinSpritesPerSide; ++i)
        if (PrimEntryA* sprite = GetJoinSprite(side, i))
            sprite->position = SVec4(kJoinPlaces[i].x[side] + kScreenLeft,
                                     kJoinPlaces[i].y + kScreenTop, 0.0f, 0.0f);
    Show(GetJoinSprite(side, kJoinPortrait), &HudCells[cell], 1.0f);
    if (!arrows) return;
    Show(GetJoinSprite(side, kJoinLeftArrow), JoinCellAt(kCellArrowMirrored), 1.0f);
    Show(GetJoinSprite(side, kJoinRightArrow), JoinCellAt(kCellArrow), 1.0f);
}

void GameInterface::ShowJoinType(int32_t side) {
    // The chosen type is drawn in the first tab place at full opacity and the other in the second
    // at half, so the tabs swap when the choice changes. The arrow turns with it: plain for type
    // 0, mirrored for type 1.
    const int32_t type = m_joinType[side] == 1 ? 1 : 0;
    Show(GetJoinSprite(side, kJoinChosenType), JoinCellAt(kCellType0 + type), 1.0f);
    Show(GetJoinSprite(side, kJoinOtherType), JoinCellAt(kCellType0 + (1 - type)), 0.5f);
    Show(GetJoinSprite(side, kJoinTypeArrow),
         JoinCellAt(type == 0 ? kCellArrow : kCellArrowMirrored), 1.0f);
}

void GameInterface::DrawSideState(int32_t side) {
    const int32_t state = m_panelState[side];
    TextLabel& prompt = m_prompts[side];
    TextLabel& line = m_prompts[2 + side];
    const float x = kPromptX[side];
    const char* plate = side == 0 ? "1P" : "2P";
    char text[64];
    switch (state) {
    case kPanelCoinToStart:
    case kPanelCoinToContinue:
        if (!PromptsVisible()) return;
        std::snprintf(text, sizeof text, "%s\nINSERT 1 COIN(S)\n%s", plate,
                      state == kPanelCoinToStart ? "TO START" : "TO CONTINUE");
        PrintPrompt(prompt, x, -312.0f, text);
        return;
    case kPanelPressToStart:
    case kPanelPressToContinue:
        if (!PromptsVisible()) return;
        std::snprintf(text, sizeof text, "%s\n\n%s", plate,
                      state == kPanelPressToStart ? "TO START" : "TO CONTINUE");
        PrintPrompt(prompt, x, -312.0f, text);
        // The prompt's blank middle line leaves room for this text: -300 is 12 below -312, the
        // same 12 that SetupPrompts passes for the labels.
        PrintPrompt(line, x, -300.0f, "PRESS START BUTTON");
        return;
    case kPanelJoinCharacter:
    case kPanelJoinType: {
        const float at[2][2] = {{kScreenLeft + 64.0f, kScreenBottom - 72.0f},
                                {kScreenRight - 144.0f, kScreenBottom - 72.0f}};
        // Countdowns 1 and 2 belong to the join timers of 1P and 2P. The selector is drawn whether
        // or not PromptsVisible holds.
        m_countdowns[1 + side].Draw(kPrioScreen, at[side], m_joinTimer[side], 1.0f, false);
        // The portrait stays up in both join states; the arrows around it appear only while the
        // character is being chosen.
        ShowJoinCharacter(side, state == kPanelJoinCharacter);
        if (state == kPanelJoinType) ShowJoinType(side);
        return;
    }
    default:
        // The test relies on the waiting states being consecutive in PanelState, from
        // kPanelHeldStart to kPanelWaitPractice.
        if (state >= kPanelHeldStart && state <= kPanelWaitPractice && PromptsVisible())
            PrintPrompt(prompt, x, -312.0f, "WAIT A MOMENT");
        return;
    }
}

// --- The join-in input.

void GameInterface::StepJoinCharacter(int32_t side, int32_t dir) {
    const int32_t highest = HighestJoinIndex();
    int32_t& index = m_joinCharacter[side];
    // Two choices at least, and the partner holds one: the loop ends in a step or two.
    for (int32_t n = 0; n <= highest; ++n) {
        // With highest 1, index 0 and the partner on 1, a step right reaches 1, is refused, wraps
        // to 0 and stays there. With highest 2 it passes over 1 and lands on 2. A partner index of
        // -1 matches no choice, so the first step is taken.
        index += dir;
        if (index < 0) index = highest;
        if (index > highest) index = 0;
        if (IsPairAllowed(index, m_joinCharacter[side ^ 1])) break;
    }
}

void GameInterface::JoinInput(int32_t side) {
    Game* game = Game::Instance();
    const int32_t other = side ^ 1;
    int32_t& state = m_panelState[side];
    if (state == kPanelJoinCharacter || state == kPanelJoinType) {
        // The timer is stepped before the pad is looked up, so it runs out even without one.
        // Expiry confirms the choice as it stands, just as the shot button would.
        if (--m_joinTimer[side] <= 0) {
            ConfirmJoin(side);
            return;
        }
    }
    // Coin states turn into press states before the switch, so START already works in this same
    // call.
    if (state == kPanelCoinToStart) state = kPanelPressToStart;
    if (state == kPanelCoinToContinue) state = kPanelPressToContinue;
    const SPad* pad = game->GetPad(side);
    if (!pad) return;
    switch (state) {
    case kPanelPressToStart:
        if (!PromptsVisible() || !game->GetPlayState()->stageRunning || !Pressed(pad->GetStart()))
            return;
        m_joinCharacter[side] = 0;
        m_joinType[side] = 0;
        // The default is index 0 unless the other side holds it. With nobody in play, that is
        // judged by the other side's join choice, otherwise by the character its player flies.
        if (game->GetPlayState()->playersInPlay < 1) {
            if (m_joinCharacter[other] == 0) m_joinCharacter[side] = 1;
        } else if (const Player* p = game->GetPlayer(other);
                   p && p->GetStatus()->character == kJoinCharacters[0]) {
            m_joinCharacter[side] = 1;
        }
        state = kPanelJoinCharacter;
        m_joinTimer[side] = kJoinFrames;
        // A full-screen countdown moves to the other half to make room for the selector.
        // OnGameOver applies the same rule when a countdown starts during a join.
        if (m_continue && m_continue->GetSide() == Continue::kFullScreen)
            m_continue->SetSide(other);
        return;
    case kPanelJoinCharacter:
        // Steps come before the shot test, so pressing a direction and shot together takes the
        // character just stepped to.
        if (Pressed(pad->GetLeft())) StepJoinCharacter(side, -1);
        if (Pressed(pad->GetRight())) StepJoinCharacter(side, +1);
        if (Pressed(pad->GetShot())) {
            state = kPanelJoinType;
            // Drawing only raises opacities, so sprites of the state being left must be hidden
            // here or they would remain on screen.
            HideJoinSprites(side, kArrowSprites);
        }
        return;
    case kPanelJoinType:
        if (Pressed(pad->GetLeft())) m_joinType[side] = 0;
        if (Pressed(pad->GetRight())) m_joinType[side] = 1;
        if (Pressed(pad->GetShot())) {
            ConfirmJoin(side);
        } else if (Pressed(pad->GetBomb())) {
            m_joinType[side] = 0;
            state = kPanelJoinCharacter;
            HideJoinSprites(side, kTypeSprites);
        }
        return;
    default:
        return;
    }
}

void GameInterface::ConfirmJoin(int32_t side) {
    Game* game = Game::Instance();
    const int32_t index = m_joinCharacter[side];
    if (index < 0 || index > 2) return;
    const int32_t c = kJoinCharacters[index];
    const int32_t other = side ^ 1;
    // The counterpart of HoldForContinue. The game resumes only if it is frozen and the talk's run
    // state is 0; otherwise phase and map are left alone.
    if (game->GetPhase() == Game::kPhaseFrozen && Seams<TalkCalls>().runState() == 0) {
        SetPhase(*game, Game::kPhasePlay);
        Links<StageLinks>().setMapStopped(false);
    }
    game->CreatePlayer(side, FactoryIndexOf(c, side),
                       CharacterIdOf(c, m_joinType[side] == 1 ? 1 : 0), c);
    PlayState& play = *game->GetPlayState();
    // With nobody counted in play the side removed last is passed, otherwise the partner's. The
    // continue counts are raised afterwards, so a copy into this record cannot overwrite the
    // increments.
    game->CopyPlayRecord(play.playersInPlay < 1 ? play.lastRemovedSide : other);
    PlayRecord& record = *game->GetPlayRecord(side);
    ++record.continues;
    ++record.stageContinues;
    if (Player* player = game->GetPlayer(side)) {
        player->SetState(1, 0);
        player->SetState(2, 0);
    }
    // The selector's sprites keep their opacity between frames, so all six have to be hidden once
    // the choice is made.
    HideJoinSprites(side, kAllJoinSprites);
}
