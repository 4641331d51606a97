/*
 * Shows the results after play and leads on to the high-score screen. HandleInit removes the
 * players, rates their records and enters the result in the ranking, then HandleMain steps through
 * loading, building, reveal, hold and either the name entry or a fade-out. During the reveal one
 * tween per row sets the opacity of everything in that row, and a further tween slides the
 * portraits in. HandleDraw picks what to show by comparing states, so the order of the state
 * values matters. The play records are read again while building and are reset only when the
 * screen leaves.
 */
#include "Game/Screen/GameResult.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/NameEntry.h"
#include "Game/Screen/ResultFlag.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Toolkit/Easing.h"
#include "Sound/BgmMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Two ends for each of the eight lines in kBandLines.
constexpr int32_t kBandVertices = 16;
constexpr int32_t kFadeInFrames = 20;
constexpr int32_t kFadeOutFrames = 30;
constexpr int32_t kRowFadeFrames = 30;
// Row r is released at count 18 + 3r, so row 0 at 18 and row 9 at 45. A 30-frame fade from there
// is over well before 105.
constexpr int32_t kFirstRelease = 18, kReleaseStep = 3, kRevealEnd = 105;
constexpr int32_t kHoldFrames = 900;

constexpr const char* kHeadings[GameResult::kRows] = {
    "DAMAGE TIMES",   "CONTINUE",  "GOT COINS", "REACHED STAGE", "x8 ACTION",
    "x8 BOSS KILLED", "BOMB USED", "SCORE",     "STAGE RESULT",  "YOUR TITLE & CLASS"};

float RowY(int32_t row) {
    return ScreenTop() + 16.0f + 48.0f * float(row);
}

// The eight lines of a band from its top line y0, and which are white.
constexpr float kBandLines[8] = {-0.4f, 0.0f, 0.8f, 1.2f, 2.8f, 3.2f, 4.0f, 4.4f};

struct Band {
    float x0, x1, y0;
};
// Rows 0 to 7 start at x -64, leaving the left part of the screen free, while the last two rows
// span the full 480 units.
Band BandOf(int32_t row) {
    if (row < 8) return {-64.0f, 240.0f, ScreenTop() + 43.0f + 48.0f * float(row)};
    return {-240.0f, 240.0f, ScreenTop() + (row == 8 ? 499.0f : 571.0f)};
}

// The pointer is taken by reference and cleared, so ReleaseSprites can run on the way out and
// again in the destructor.
void Release(PrimEntryA*& sprite) {
    delete sprite;
    sprite = nullptr;
}

// A null sprite is normal here: the batch may have refused the request.
void SetOpacity(PrimEntryA* sprite, float a) {
    if (sprite) sprite->colour.w = a;
}

} // namespace

GameResult::GameResult() = default;

GameResult::~GameResult() {
    ReleaseSprites();
}

SProc* CreateGameResult() {
    return new (std::nothrow) GameResult;
}

void GameResult::HandleInit(int32_t) {
    SetName("GameResult");
    m_state = kLoading;
    m_counter = 0;
    Seams<HudCalls>().setDrawMode(1);
    Seams<HudCalls>().clearBossDisplay();
    SetResultFlag();
    Game* game = Game::Instance();
    PlayState& play = *game->GetPlayState();
    game->KillPlayer(1);
    game->KillPlayer(0);
    // Read through the reference after both kills, so it is the value they leave behind. Anything
    // but 1 makes side 0 the main player.
    m_mainPlayer = play.lastRemovedSide == 1 ? 1 : 0;
    const PlayRecord records[2] = {*game->GetPlayRecord(0), *game->GetPlayRecord(1)};
    // The mode is 2 when both sides count, otherwise it is the number of the one side that does.
    m_playerMode = ResultPlayerMode(records);

    m_entry = RankEntry{};
    ClearRankEntry(m_entry);
    // Two players share the duet slot; a single player's slot comes from the character. One
    // continue by either counted player marks the whole result as continued, which later skips the
    // name entry.
    int32_t slot = kRankDuetSlot;
    for (int32_t side = 0; side < 2; ++side)
        if (m_playerMode == 2 || m_playerMode == side) {
            AddPlayerToRankEntry(m_entry, records[side]);
            if (records[side].continues != 0) m_continued = 1;
            if (m_playerMode != 2) slot = CharIdToRankSlot(records[side].characterId);
        }
    const ResultClass result =
        ComputeClassAndTitle(records, m_mainPlayer, play, game->GetSettings()->gameMode);
    m_class = result.rankClass;
    m_title = result.title;
    m_entry.classIndex = m_class;
    if (Ranking* ranking = GetRanking())
        CommitResult(*ranking, play.playMode, slot, m_entry, m_continued != 0);

    m_bands.AllocStrips(kRows, kBandVertices);
    m_faceCount = m_playerMode == 2 ? 2 : 1;
    // A single player's portrait goes into entry 0, the left place, even when that player is side
    // 1. An index of -1 means no portrait, and the later steps skip it.
    m_faceIndex[0] = records[m_playerMode == 2 ? 0 : m_mainPlayer].factoryIndex;
    m_faceIndex[1] = m_faceCount == 2 ? records[1].factoryIndex : -1;
    GameResultFace1P = GameResultFace2P = nullptr;
    // The group is set up afresh before the first portrait is queued into it; the second portrait
    // and the screen's own list follow in the loading state.
    if (SRscMan* rsc = GetRscMan()) rsc->SetupGroup(1, nullptr, 0);
    if (!QueueFace(&GameResultFace1P, m_faceIndex[0])) m_faceIndex[0] = -1;
    SetResult(0);
    DebugPrintf("GameResult::HandleInit() Out\n");
}

void GameResult::HandleMain(int32_t arg) {
    Game* game = Game::Instance();
    SRscMan* rsc = GetRscMan();
    switch (m_state) {
    case kLoading:
        // The first portrait is waited for before the second is queued, and the second before the
        // screen's own images.
        if (rsc) rsc->WaitAll(true);
        if (m_faceCount == 2) {
            if (QueueFace(&GameResultFace2P, m_faceIndex[1]) && rsc)
                rsc->WaitAll(true);
            else
                m_faceIndex[1] = -1;
        }
        if (rsc) {
            rsc->CreateFromTable(1, GameResultRscList, -1);
            rsc->WaitAll(true);
        }
        // Two quads per portrait, its upper and lower halves.
        for (int32_t p = 0; p < m_faceCount; ++p)
            if (m_faceIndex[p] != -1) m_portraits[p].Alloc(2);
        game->Fade(0, 1.0f, kFadeInFrames);
        // The portrait tween is not held, but tweens are stepped only in the reveal state, so the
        // slide begins there and not during loading.
        m_tweens[kPortraitTween].Set(0.0f, 1.0f, kFadeInFrames, 0);
        for (int32_t r = 0; r < kRows; ++r)
            m_tweens[r].Set(0.0f, 1.0f, kRowFadeFrames, 1);
        m_state = kBuilding;
        DebugPrintf("GameResult::HandleMain( -1) Out\n");
        break;
    case kBuilding:
        // Returns instead of breaking, so the same test runs again next frame and nothing is built
        // from pictures still loading.
        if (!ScreenLoadsDone()) return;
        // SetUpLabels ends with ApplyTweens, which writes to the sprites and the band colours, so
        // it has to come after the two builders.
        BuildSprites(*game);
        BuildBands();
        SetUpLabels();
        SwitchMusic();
        m_state = kReveal;
        DebugPrintf("GameResult::HandleMain( 0) Out\n");
        break;
    case kReveal: {
        ++m_counter;
        // Count 18 gives k = 0 and frees row 0, count 21 gives k = 3 and frees row 1, and count 45
        // gives k = 27 and frees row 9. Counts in between leave a remainder and free nothing.
        const int32_t k = m_counter - kFirstRelease;
        if (k >= 0 && k % kReleaseStep == 0 && k / kReleaseStep < kRows)
            m_tweens[k / kReleaseStep].SetHold(0);
        if (m_counter == kRevealEnd) {
            m_state = kHold;
            m_counter = 0;
        }
        // A press jumps every tween to its end. The step and ApplyTweens below still run on this
        // frame, and they must, because the hold state does not apply the tweens again.
        if (ConfirmPressed(*game)) {
            for (LinearTween& t : m_tweens) {
                t.SetHold(0);
                t.Finish();
            }
            m_state = kHold;
            m_counter = 0;
        }
        for (LinearTween& t : m_tweens)
            t.Step();
        ApplyTweens();
        break;
    }
    case kHold:
        // Setting the counter to 900 makes the next test pass at once, so a press leaves the hold
        // on the same frame. Without one the hold lasts 900 frames.
        if (ConfirmPressed(*game)) m_counter = kHoldFrames;
        if (++m_counter > kHoldFrames - 1) {
            m_state = kNameOrFade;
            m_counter = 0;
        }
        break;
    case kNameOrFade:
        Seams<HudCalls>().resetSlots();
        // The row, grade and class pictures live in the sprite batch and are not entered by
        // HandleDraw, so they must be deleted before the name entry takes over the screen.
        if (!m_continued) {
            ReleaseSprites();
            AddChildLayer0(new (std::nothrow) NameEntry, 0);
            m_state = kWaitName;
        } else {
            // The counter was cleared on leaving the hold, so the fade is requested once, on count
            // 1. The sprites stay until count 30, when the fade has had its full length.
            if (++m_counter == 1) game->Fade(0, 0.0f, kFadeOutFrames);
            if (m_counter > kFadeOutFrames - 1) {
                ReleaseSprites();
                m_state = kLeaving;
            }
        }
        break;
    case kWaitName:
        // The name entry is the child waited for, and the ranking is saved after it has gone. If
        // it could not be allocated, there is no child and the screen moves on.
        if (CountChildren() == 0) {
            m_state = kLeaving;
            GetRanking()->Save();
        }
        break;
    case kLeaving:
        // The records are reset here and no earlier because BuildSprites and SetUpLabels read them
        // from the game again.
        game->PostRequest(kRequestHighScore, 0, 0, 0, 0);
        game->ResetPlayRecord(0);
        game->ResetPlayRecord(1);
        Kill(0);
        break;
    default:
        break;
    }
    SendToChildren(EVENT_MAIN, arg);
}

// True means the picture was queued, not that it has loaded. False leaves the slot untouched, and
// the callers then set the face index to -1.
bool GameResult::QueueFace(SRsc** slot, int32_t factoryIndex) {
    const SRscEntry* list = GameResultFaceRscListFor(factoryIndex);
    SRscMan* rsc = GetRscMan();
    if (!list || !rsc) return false;
    // Each portrait into a slot of its own, which empties itself when the picture goes
    // (another screen may reset the group while this one still draws).
    const SRscEntry row[2] = {{slot, list[0].tag, list[0].name}, {}};
    rsc->CreateFromTable(1, row, -1);
    return true;
}

// With two players either pad will do, and both are read raw; otherwise only the main player's pad
// counts.
bool GameResult::ConfirmPressed(Game& game) const {
    if (m_playerMode == 2) {
        for (int32_t pad = 0; pad < 2; ++pad)
            if (const SPad* p = Game::GetPadRaw(pad); p && p->GetShot() == 0) return true;
        return false;
    }
    const SPad* p = game.GetPad(m_mainPlayer);
    return p && p->GetShot() == 0;
}

// Sprites start at opacity 0 and stay hidden until ApplyTweens raises them. The cell is kept by
// address, so it must outlive the sprite, as the static cell tables do.
PrimEntryA* GameResult::NewSprite(Game& game, const SGpCell& cell, float x, float y) {
    PrimEntryA* s = game.GetSpriteBatch(kPrioScreen)->AddRequest();
    if (!s) return nullptr;
    s->position = SVec4(x, y, 0.0f, 1.0f);
    s->cell = &cell;
    s->colour = SVec4(1.0f, 1.0f, 1.0f, 0.0f);
    return s;
}

void GameResult::BuildSprites(Game& game) {
    const float top = ScreenTop();
    for (int32_t r = 0; r < kRows; ++r) {
        const float x = r < 8 ? -48.0f : -232.0f;
        const float y = r < 8 ? top + 48.0f + 48.0f * float(r) : top + (r == 8 ? 504.0f : 576.0f);
        m_rowImages[r] = NewSprite(game, GameResultRowLabelCells[r], x, y);
    }
    const PlayRecord* main = game.GetPlayRecord(m_mainPlayer);
    const PlayRecord* other = game.GetPlayRecord(1 - m_mainPlayer);
    for (int32_t s = 0; s < kResultStages; ++s) {
        TextLabel& label = m_stageLabels[s];
        label.Setup(SpriteFontSmallTight, 4, 8, 16, TextLabel::kAlignLeft, 0);
        label.SetPos(52.0f * float(s) - 14.0f, top + 500.0f);
        // The main player's grade wins and the other's fills in where it is -1. A stage without a
        // grade from 0 to 15 gets neither picture nor number.
        const int32_t grade =
            main->stageResults[s] != -1 ? main->stageResults[s] : other->stageResults[s];
        if (grade >= 0 && grade < 16) {
            m_gradeImages[s] = NewSprite(game, GameResultGradeCells[grade],
                                         52.0f * float(s) - 14.0f, top + 488.0f);
            label.Printf("%d", s + 1);
        }
    }
    // Titles count from 1, so title 1 shows cell 0 and larger values stop at the last title. With
    // no title the class picture is shown, its index clamped to 0 to 15.
    const SGpCell& image = m_title > 0 ? GameResultTitleCells[std::min(m_title, kResultTitles) - 1]
                                       : GameResultClassCells[std::clamp(m_class, 0, 15)];
    m_classImage = NewSprite(game, image, 224.0f, ScreenBottom() - 88.0f);
}

void GameResult::ReleaseSprites() {
    for (PrimEntryA*& s : m_rowImages)
        Release(s);
    for (PrimEntryA*& s : m_gradeImages)
        Release(s);
    Release(m_classImage);
}

// Positions are written once here, with alpha 0; ApplyTweens later rewrites only the colours. It
// relies on this vertex order, left then right end of each line, to find the line as v / 2.
void GameResult::BuildBands() {
    for (int32_t r = 0; r < kRows; ++r) {
        const Band b = BandOf(r);
        m_bands.SetCursor(r, 0);
        for (int32_t line = 0; line < 8; ++line) {
            const SVec4& rgb = line == 3 || line == 4 ? GameResultBandWhite : GameResultBandBlue;
            for (float x : {b.x0, b.x1}) {
                m_bands.SetPosition(x, b.y0 + kBandLines[line], 0.0f);
                m_bands.SetColor(rgb.x, rgb.y, rgb.z, 0.0f);
                m_bands.NextVertex();
            }
        }
    }
}

void GameResult::SetUpLabels() {
    Game* game = Game::Instance();
    const PlayRecord records[2] = {*game->GetPlayRecord(0), *game->GetPlayRecord(1)};
    const ResultValues values = BuildResultValues(records, m_mainPlayer);
    const float top = ScreenTop();
    for (int32_t r = 0; r < kRows; ++r) {
        TextLabel& h = m_headings[r];
        h.Setup(SpriteFontLargeTight, 32, 8, 18, TextLabel::kAlignLeft, 0);
        h.SetSpacing(-2.0f);
        h.SetPos(r < 8 ? -48.0f : -232.0f, r < 8 ? RowY(r) : top + (r == 8 ? 472.0f : 544.0f));
        h.Printf("%s", kHeadings[r]);
    }
    for (int32_t r = 0; r < 8; ++r) {
        TextLabel& v = m_values[r];
        v.Setup(SpriteFontLargeWhite, 32, 8, 18, TextLabel::kAlignRight, 0);
        v.SetSpacing(-2.0f);
        v.SetPos(224.0f, RowY(r));
        // The text goes through "%s" so that a percent sign in it would not be read as a format.
        v.Printf("%s", values.text[r]);
    }
    m_classText.Setup(SpriteFontLargeWhite, 16, 8, 18, TextLabel::kAlignRight, 0);
    m_classText.SetSpacing(-2.0f);
    m_classText.SetPos(224.0f, ScreenBottom() - 64.0f);
    m_classText.Printf("CLASS %s", RankClassName(m_class));
    ApplyTweens();
}

void GameResult::SwitchMusic() {
    BgmMan* bgm = GetBgmMan();
    if (!bgm) return;
    // The order matters: silence first, then the wait, then the stop. Play is given the new
    // track's own volume because the channel was turned down here.
    bgm->SetVolume(0, -10000);
    // The silenced channel is given time to go quiet before it stops.
    Seams<SoundCalls>().sleepMs(kMusicSwitchWaitMs);
    bgm->Stop(0);
    bgm->OpenTrack(0, kMusicTrack, 1);
    bgm->Play(0, bgm->GetTrackVolume(kMusicTrack), 1);
}

// Called once from SetUpLabels, so the labels are built before the first draw, and then on each
// reveal frame.
void GameResult::ApplyTweens() {
    PlacePortraits(m_tweens[kPortraitTween].Get());
    for (int32_t r = 0; r < kRows; ++r) {
        const float a = m_tweens[r].Get();
        m_headings[r].SetColor(1.0f, 1.0f, 1.0f, a);
        m_headings[r].Build();
        if (r < 8) {
            m_values[r].SetColor(1.0f, 1.0f, 1.0f, a);
            m_values[r].Build();
        }
        m_bands.SetCursor(r, 0);
        for (int32_t v = 0; v < kBandVertices; ++v) {
            const int32_t line = v / 2;
            const SVec4& rgb = line == 3 || line == 4 ? GameResultBandWhite : GameResultBandBlue;
            m_bands.SetColor(rgb.x, rgb.y, rgb.z, line == 0 || line == 7 ? 0.0f : a);
            m_bands.NextVertex();
        }
        SetOpacity(m_rowImages[r], a);
        if (r == 8)
            for (int32_t s = 0; s < kResultStages && m_gradeImages[s]; ++s) {
                SetOpacity(m_gradeImages[s], a);
                m_stageLabels[s].SetColor(1.0f, 1.0f, 1.0f, a);
                m_stageLabels[s].Build();
            }
        if (r == 9) {
            m_classText.SetColor(1.0f, 1.0f, 1.0f, a);
            m_classText.Build();
            SetOpacity(m_classImage, a);
        }
    }
}

void GameResult::PlacePortraits(float t) {
    const float top = ScreenTop();
    const float opacity = m_faceCount == 2 ? 0.5f : 1.0f;
    // Both portraits are 240 wide. At t = 0 they lie just outside the screen, and at t = 1 the
    // left one covers -240 to 0 and the right one 0 to 240.
    const float lefts[2] = {EaseOutSine(-480.0f, -240.0f, t), EaseOutSine(240.0f, 0.0f, t)};
    for (int32_t p = 0; p < 2; ++p) {
        const int32_t fi = m_faceIndex[p];
        if (fi == -1) continue;
        // The index picks the halves because the pictures are not all laid out alike: 12 and 13
        // use one pair of cells, 14 and 15 another, the rest the common pair.
        const SGpCell* halves = fi == 12 || fi == 13   ? GameResultFaceHalvesA
                                : fi == 14 || fi == 15 ? GameResultFaceHalvesB
                                                       : GameResultFaceHalves;
        SGpObj_PrimDTQuadV& quad = m_portraits[p];
        for (int32_t h = 0; h < 2; ++h) {
            const float y0 = top + 320.0f * float(h);
            const float xs[4] = {lefts[p], lefts[p] + 240.0f, lefts[p], lefts[p] + 240.0f};
            const float ys[4] = {y0, y0, y0 + 320.0f, y0 + 320.0f};
            quad.SetCursor(h, 0);
            for (int32_t v = 0; v < 4; ++v) {
                // Only the bottom two corners of the lower half are tinted, so the picture shades
                // into blue from y 320 to 640 below the top edge.
                const bool tinted = h == 1 && v >= 2;
                quad.SetPosition(xs[v], ys[v], 0.0f);
                quad.SetTexCoord(halves[h].uv[v].x, halves[h].uv[v].y);
                quad.SetColor(tinted ? 0.0f : 1.0f, tinted ? 0.25f : 1.0f, tinted ? 0.5f : 1.0f,
                              opacity);
                quad.NextVertex();
            }
        }
    }
}

void GameResult::HandleDraw(int32_t arg) {
    // Until the reveal the sprites, bands and labels may not have been built.
    if (m_state < kReveal) return;
    SRsc* faces[2] = {GameResultFace1P, GameResultFace2P};
    for (int32_t p = 0; p < 2; ++p)
        if (m_faceIndex[p] != -1)
            if (SGpObj_Texture* texture = ScreenTexture(faces[p])) {
                // The texture is entered just ahead of its quads at the same priority, so that
                // they draw with it. A picture that has gone gives null and its portrait is left
                // out.
                texture->EntryPrio(kPrioScreenBack);
                m_portraits[p].EntryPrio(kPrioScreenBack);
            }
    // From the name entry on, the children draw in place of the bands and labels, while the
    // portraits above stay as the backdrop.
    if (m_state < kWaitName) {
        m_bands.EntryPrio(kPrioScreen);
        for (TextLabel& l : m_headings)
            l.Entry(kPrioScreen);
        for (TextLabel& l : m_values)
            l.Entry(kPrioScreen);
        for (TextLabel& l : m_stageLabels)
            l.Entry(kPrioScreen);
        m_classText.Entry(kPrioScreen);
    } else {
        SendToChildren(EVENT_DRAW, arg);
    }
}
