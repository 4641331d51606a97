/*
 * Collects the names with a state machine in HandleMain. HandleInit starts the loads and sets up
 * the labels; once the loads are done, Build makes the sprites and cursors the later states use.
 * Type turns a pad into cursor moves and edits of that side's name, and when the sides in play are
 * done, Store writes the names to the entry the ranking placed last. Sprites are kept by pack item
 * number, which is how typing, drawing and the release find them.
 */
#include "Game/Screen/NameEntry.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/PackSprite.h"
#include "Game/Screen/ResultRules.h"
#include "Game/Screen/ScreenImage.h"

#include <cstring>

namespace {

constexpr float kTextureSize = 256.0f;
// Pack items of the grid's last nine characters "!#$,./?<>".
constexpr int32_t kMarkItems[9] = {38, 39, 40, 42, 43, 44, 36, 52, 53};
constexpr int32_t kMarkerItem[2] = {46, 48}, kFrameItem[2] = {47, 49}, kSideItem[2] = {54, 55};
constexpr float kSideMarkerX[2] = {36.0f, 136.0f};
constexpr float kNameX[2] = {44.0f, 144.0f};
constexpr int32_t kStartColumn[2] = {0, 8};

int32_t GridItem(int32_t k) {
    // Letters and digits sit in the pack in grid order; the marks go through the table, so cell
    // 36, "!", gives item 38.
    return k < 36 ? k : kMarkItems[k - 36];
}
float CellX(int32_t column) {
    return -48.0f + 32.0f * float(column);
}
float CellY(int32_t row) {
    return ScreenTop() + 232.0f + 58.0f * float(row);
}
// Pressed this frame, or held for a positive multiple of 4 frames.
bool Steps(int32_t counter) {
    return counter == 0 || (counter > 0 && counter % 4 == 0);
}

} // namespace

void NameEntry::HandleInit(int32_t) {
    SetName("NameEntry");
    if (SRscMan* rsc = GetRscMan()) rsc->CreateFromTable(1, NameEntryRscList, -1);
    const float top = ScreenTop();
    const SVec4& c = NameEntryTextColor;
    m_labels[kHeading].Setup(SpriteFontLargeWhite, 32, 16, 32, TextLabel::kAlignLeft, 0);
    m_labels[kHeading].SetPos(-64.0f, top + 32.0f);
    m_labels[kHeading].SetColor(c.x, c.y, c.z, c.w);
    m_labels[kHeading].Printf("CHARACTER RANKING");
    m_labels[kRankLabel].Setup(SpriteFontLargeWhite, 16, 16, 32, TextLabel::kAlignRight, 0);
    m_labels[kRankLabel].SetPos(224.0f, top + 72.0f);
    const Ranking* ranking = GetRanking();
    // The position counts from 0, so 0 prints 1ST/10 and 3 prints 4TH/10; outside the list the
    // dashes appear.
    const int32_t p = ranking ? ranking->GetLastPosition() : kRankNotInserted;
    if (p >= 0 && p < kRankListSize) {
        constexpr const char* kSuffix[3] = {"ST", "ND", "RD"};
        m_labels[kRankLabel].Printf("%d%s/10", p + 1, p < 3 ? kSuffix[p] : "TH");
    } else {
        m_labels[kRankLabel].Printf("--/--");
    }
    m_labels[kNameLabel].Setup(SpriteFontLargeWhite, 4, 16, 32, TextLabel::kAlignLeft, 0);
    m_labels[kNameLabel].SetPos(-64.0f, top + 120.0f);
    m_labels[kNameLabel].SetColor(c.x, c.y, c.z, c.w);
    for (int32_t s = 0; s < 2; ++s) {
        TextLabel& name = m_labels[kName1 + s];
        name.Setup(NameEntryFontCells, NameEntryCharMap, 0x20, kNameLength, 16, 32,
                   TextLabel::kAlignLeft, 1, 64, 23);
        name.SetPos(kNameX[s], top + 136.0f);
    }
    for (TextLabel& l : m_labels)
        l.Build();
    m_state = kBuilding;
    Game* game = Game::Instance();
    const PlayRecord records[2] = {*game->GetPlayRecord(0), *game->GetPlayRecord(1)};
    // 0 or 1 is the side of a single player, 2 means both. HandleMain also uses it as an index
    // into m_done when it is not 2, so no other value may come out here.
    m_playerMode = ResultPlayerMode(records);
    m_done[0] = m_done[1] = 0;
    // Six strips of two vertices: three lines for each of the two bands, matching the 3 * s + i in
    // HandleDraw.
    m_bands.AllocStrips(6, 2);
    SetResult(0);
}

HgaSprite* NameEntry::NewSprite(SpriteBatchRenderer& batch, int32_t item, float x, float y) {
    // There is one slot per item: asking for the same item twice would overwrite the first
    // pointer, and ReleaseSprites would miss that sprite.
    m_sprites[item] =
        NewPackSprite(batch, NameEntryTex, kTextureSize, kTextureSize, m_anims[item], x, y);
    return m_sprites[item];
}

void NameEntry::Build() {
    for (int32_t i = 0; i < kItems; ++i)
        ParsePackItem(NameEntryAnims, i, m_anims[i]);
    const float top = ScreenTop();
    NewSprite(m_batchA, 50, 35.0f, top + 72.0f);
    NewSprite(m_batchA, 51, -7.0f, top + 160.0f);
    for (int32_t k = 0; k < kNameGridCells; ++k) {
        const char c = kNameGrid[k];
        const float dy = c == ',' || c == '.' ? 6.0f : 0.0f;
        NewSprite(m_batchB, GridItem(k), CellX(k % kNameGridColumns),
                  CellY(k / kNameGridColumns) + dy);
    }
    for (int32_t s = 0; s < 2; ++s)
        if (InPlay(s)) {
            m_cursors[s].Set(kStartColumn[s], 0);
            // The zero position does not last; HandleDraw puts marker and frame on the cursor's
            // cell before it enters the batch.
            NewSprite(m_batchA, kMarkerItem[s], 0.0f, 0.0f);
            NewSprite(m_batchA, kFrameItem[s], 0.0f, 0.0f);
            NewSprite(m_batchA, kSideItem[s], kSideMarkerX[s], top + 120.0f);
        }
}

void NameEntry::HandleMain(int32_t arg) {
    Game* game = Game::Instance();
    switch (m_state) {
    case kBuilding:
        // Build needs the loaded data, and HandleDraw stays idle until kTyping, so nothing is
        // drawn before the sprites are made.
        if (!ScreenLoadsDone()) return;
        m_labels[kNameLabel].Printf("NAME");
        m_labels[kNameLabel].Build();
        Build();
        m_state = kTyping;
        break;
    case kTyping: {
        // One flag for both players gives a single confirm sound per frame. Type stands left of
        // the || so that the second player's input is still read when the first has appended.
        bool appended = false;
        for (int32_t s = 0; s < 2; ++s)
            if (!m_done[s] && InPlay(s)) appended = Type(*game, s) || appended;
        if (appended) PlayGameSe(*game, kSeConfirm);
        const bool done = m_playerMode == 2 ? m_done[0] && m_done[1] : m_done[m_playerMode];
        if (done) m_state = kStoring;
        break;
    }
    case kStoring:
        Store(*game);
        m_counter = 0;
        m_state = kFading;
        break;
    case kFading:
        if (++m_counter == 1) game->Fade(0, 0.0f, kFadeFrames);
        if (m_counter > kFadeFrames) Kill(0);
        break;
    default:
        break;
    }
    for (HgaSprite* s : m_sprites)
        if (s) s->cursor.Advance(1.0f);
    SendToChildren(EVENT_MAIN, arg);
}

bool NameEntry::Type(Game& game, int32_t side) {
    const SPad* pad = game.GetPad(side);
    if (!pad) return false;
    GridCursor& cursor = m_cursors[side];
    NameBuffer& name = m_names[side];
    // The moves return -1 when a locked cursor cannot go up or down, and then no sound plays.
    const auto move = [&](int32_t se) {
        if (se >= 0) PlayGameSe(game, se);
    };
    if (Steps(pad->GetLeft())) move(cursor.MoveLeft());
    if (Steps(pad->GetRight())) move(cursor.MoveRight());
    if (Steps(pad->GetUp())) move(cursor.MoveUp());
    if (Steps(pad->GetDown())) move(cursor.MoveDown());
    // Shared by the bomb button and the "<" cell. Unlocking goes with it because a name with a
    // free place can take characters from the whole grid again.
    const auto backspace = [&] {
        PlayGameSe(game, kSeCancel);
        name.Backspace();
        cursor.SetLocked(false);
    };
    if (pad->GetBomb() == 0) backspace();
    if (pad->GetShot() != 0) return false;
    const char c = GetGridChar(cursor);
    if (c == kNameDelete) {
        backspace();
    } else if (c == kNameEnd) {
        // A name may end early; the places left keep their blanks. The side's marker and frame go,
        // and m_done stops its input.
        name.SetFull();
        m_done[side] = 1;
        for (int32_t item : {kMarkerItem[side], kFrameItem[side]})
            ReleasePackSprite(m_sprites[item]);
    } else {
        name.Append(c);
        if (name.IsFull()) cursor.SetLocked(true);
        return true;
    }
    return false;
}

void NameEntry::Store(Game& game) {
    const int32_t difficulty = NameEntryDifficulty(game.GetPlayState()->playMode);
    for (int32_t s = 0; s < 2; ++s)
        if (InPlay(s)) CheckRefusedName(m_names[s].text);
    Ranking* ranking = GetRanking();
    if (difficulty < 0) return;
    const int32_t slot = ranking->GetLastSlot();
    const int32_t position = ranking->GetLastPosition();
    if (position < 0 || position >= kRankListSize) return;
    RankEntry* entry = ranking->GetEntry(difficulty, slot, position);
    if (!entry) return;
    // Four characters, trailing blanks included, and the terminator.
    const auto copy = [](char* to, const NameBuffer& from) {
        // Clears 8 bytes, so both name fields have to be at least that long.
        std::memset(to, 0, 8);
        std::memcpy(to, from.text, kNameLength);
    };
    if (slot == kRankDuetSlot) {
        copy(entry->name1, m_names[0]);
        copy(entry->name2, m_names[1]);
    } else {
        // Outside the duet slot one name is stored: side 1's when it plays alone, otherwise side
        // 0's.
        copy(entry->name1, m_names[m_playerMode == 1 ? 1 : 0]);
    }
}

void NameEntry::ReleaseSprites() {
    for (HgaSprite*& s : m_sprites)
        ReleasePackSprite(s);
}

void NameEntry::HandleKill(int32_t arg) {
    ReleaseSprites();
    KillChildren(arg);
}

void NameEntry::HandleDraw(int32_t arg) {
    if (m_state < kTyping) return;
    const float top = ScreenTop();
    for (int32_t s = 0; s < 2; ++s) {
        if (m_done[s] || !InPlay(s)) continue;
        const float x = CellX(m_cursors[s].column), y = CellY(m_cursors[s].row);
        if (HgaSprite* frame = m_sprites[kFrameItem[s]]) frame->position = SVec4(x, y, 0.0f, 0.0f);
        // The marker sits 22 units above the cell for side 0 and below it for side 1, so the two
        // stay apart when both cursors share a cell.
        if (HgaSprite* marker = m_sprites[kMarkerItem[s]])
            marker->position = SVec4(x, y + (s == 0 ? -22.0f : 22.0f), 0.0f, 0.0f);
    }
    for (int32_t s = 0; s < 2; ++s) {
        const float y0 = top + (s == 0 ? 60.0f : 148.0f);
        for (int32_t i = 0; i < 3; ++i) {
            const SVec4& c = i == 1 ? NameEntryBandWhite : NameEntryBandBlue;
            // Strips 0 to 2 form the first band and 3 to 5 the second, each a white line between
            // two blue ones, a unit apart.
            m_bands.SetCursor(3 * s + i, 0);
            m_bands.SetColor(c.x, c.y, c.z, 1.0f);
            m_bands.SetPosition(-64.0f, y0 + float(i), 0.0f);
            m_bands.NextVertex();
            m_bands.SetPosition(ScreenRight(), y0 + float(i), 0.0f);
            m_bands.NextVertex();
        }
    }
    m_bands.EntryPrio(kPrioScreenBack);
    for (int32_t s = 0; s < 2; ++s) {
        m_labels[kName1 + s].Printf("%s", m_names[s].text);
        m_labels[kName1 + s].Build();
    }
    for (TextLabel& l : m_labels)
        l.Entry(kPrioScreenBack);
    m_batchA.EntryPrio(kPrioScreenBack);
    m_batchB.EntryPrio(kPrioScreenBack);
    SendToChildren(EVENT_DRAW, arg);
}
