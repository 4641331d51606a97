/*
 * Settles a cleared stage once and then plays the outcome back as a timed screen. HandleInit picks
 * the player shown and builds the primitives; the first HandleMain runs Settle, which works out
 * the values, takes the sprites and sets the tweens that later frames read. After that m_phase
 * picks StepBuildUp or StepWait, both counting m_frame from 0, and HandleDraw turns the tweens
 * into opacities and the gauge position. End tears the stage down and posts the game end;
 * HandleKill gives the sprites back and resets both sides' stage counters.
 */
#include "Game/Screen/StageResult.h"

#include "Game/Core/Characters.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/GradientOverlay.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/Player.h"
#include "Game/Core/Ranking.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/GaugeStrips.h"
#include "Game/Screen/ResultGrade.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/ScreenSprite.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Sound/BgmMan.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// Each row lies 56 units below the one before it: the underlines run from -254 to 82, the labels,
// 18 units higher, from -272 to 64.
constexpr float kRowPitch = 56.0f;
constexpr float kUnderlineY = -254.0f;
constexpr float kLabelY = -272.0f;
constexpr float kLabelX = 192.0f;
constexpr float kUnderlineX = 192.0f;
constexpr float kRowImageX = -176.0f;
const SVec4 kUnderlineColour(0.0f, 159.0f / 255.0f, 216.0f / 255.0f, 0.0f);
const SVec4 kTextColour(220.0f / 255.0f, 220.0f / 255.0f, 243.0f / 255.0f, 0.0f);
const SVec4 kBackdropColour(0.0f, 5.0f / 255.0f, 64.0f / 255.0f, 0.0f);
// The gauge bar: four rows of a left and a right vertex, a 5-pixel band with half-pixel
// soft edges.
constexpr float kBarRows[4] = {221.0f, 221.5f, 226.5f, 227.0f};
// The gauge frame: a 7-pixel cap either side of a stretched middle.
constexpr float kFrameX[4] = {-161.0f, -154.0f, 155.0f, 162.0f};
constexpr float kFrameTop = 217.5f, kFrameBottom = 231.5f;
// The tip's mark and knob sit this far from the tip at 0.
constexpr float kTipMarkX = -157.0f;
// The play's stage code after the last stage of the trial.
constexpr int32_t kStageCodeAfterTrial = 32;
// The channel the stage plays its boss music on.
constexpr int32_t kBossMusicChannel = 4;

// One table row: the caption and the capacities its two labels are set up with. The boss row's
// value, "2/2", a line break and "(TOP/2/2)", takes 13 characters of its 16.
struct Caption {
    const char* text;
    int32_t capacity;
    int32_t valueCapacity;
};
constexpr Caption kCaptions[StageResult::kRows] = {
    {"TIME BONUS", 32, 32},     {"GOT ITEMS BONUS", 32, 32}, {"x8 ACTION BONUS", 32, 32},
    {"BOSS x8 KILLED", 32, 16}, {"DAMAGE TIMES", 16, 4},     {"CONTINUE", 16, 4},
    {"SCORE", 32, 32},
};

void SetUpLabel(TextLabel& label, int32_t capacity, int32_t align, float x, float y) {
    label.Setup(SpriteFontSmallTight, capacity, 8.0f, 18.0f, align, 0);
    label.SetSpacing(-1.0f);
    label.SetScale(1.0f, 1.0f);
    label.SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    label.SetPos(x, y);
}

// A bonus and its best, "0" for zeros. A score carries one more digit: it is kept in tens.
void PrintWithBest(TextLabel& label, uint32_t value, uint32_t best, bool tens) {
    // Zero has its own branch because the tens format would print it as "00"; a score of 1234
    // prints as 12340.
    if (value == 0)
        label.Printf("0\n");
    else
        label.Printf(tens ? "%u0\n" : "%u\n", value);
    if (best == 0)
        label.AppendPrintf("(TOP/0)");
    else
        label.AppendPrintf(tens ? "(TOP/%u0)" : "(TOP/%u)", best);
}

// Guards the lookup in the stage records. An index out of range, such as the -1 that comes from a
// stage code below 10, makes Settle fall back on its scratch record.
bool InTable(int32_t table, int32_t stage, int32_t slot) {
    return table >= 0 && table < kRankModes && stage >= 0 && stage < kRecordStages && slot >= 0 &&
           slot < kRankSlots;
}

// Gives -1 for a missing player, so that Settle can ask for a ranking slot without reading through
// a null pointer.
int32_t CharacterIdOf(const Player* p) {
    return p ? p->GetStatus()->characterId : -1;
}

} // namespace

StageResult::~StageResult() {
    ReturnSprites();
}

// m_shownPlayer is 1 when player 2 plays alone and 0 otherwise; that side's record supplies the
// score, items, actions and boss kills shown. No bonus or record is touched yet, as that waits for
// Settle.
void StageResult::HandleInit(int32_t) {
    SetName("StageResult");
    Game* game = Game::Instance();
    m_shownPlayer = IsOnlyPlayer2(game->GetPlayState()->playersInPlay == 2, game->IsPlayer1Active(),
                                  game->IsPlayer2Active())
                        ? 1
                        : 0;
    m_phase = kFirstFrame;
    m_frame = 0;
    BuildPrimitives();
    SetResult(0);
}

void StageResult::BuildPrimitives() {
    // Alloc and AllocStrips return 0 on success, and the vertices are written just in that case.
    if (m_backdrop.Alloc(1) == 0) {
        PlaceQuad(m_backdrop, 0, kFieldRect);
        m_backdrop.SetDrawCount(1);
    }
    if (m_underlines.AllocStrips(kRows, 2) == 0) {
        // One strip of two vertices per row. The colour starts with opacity 0, and HandleDraw
        // rewrites it as the row fades in.
        for (int32_t i = 0; i < kRows; ++i) {
            const float y = kUnderlineY + kRowPitch * float(i);
            m_underlines.SetCursor(i, 0);
            m_underlines.SetPosition(-kUnderlineX, y, 0.0f);
            m_underlines.SetColorV(&kUnderlineColour);
            m_underlines.NextVertex();
            m_underlines.SetPosition(kUnderlineX, y, 0.0f);
            m_underlines.SetColorV(&kUnderlineColour);
        }
        m_underlines.SetDrawCount(kRows);
    }
    BuildGaugeBar(m_gaugeBar, kGaugeLeft, kBarRows);
    BuildGaugeFrame(m_gaugeFrame, kFrameX, kFrameTop, kFrameBottom);
}

void StageResult::HandleMain(int32_t) {
    Game* game = Game::Instance();
    switch (m_phase) {
    case kFirstFrame:
        Settle(*game);
        break;
    case kBuildUp:
        StepBuildUp(*game);
        break;
    case kWait:
        StepWait(*game);
        break;
    default:
        break;
    }
}

// Runs once, and its order matters: the counts are read, the bonus is paid, the stage score is
// measured, the play is graded and folded into its record, and the table and sprites are made from
// the outcome.
void StageResult::Settle(Game& game) {
    game.Fade(0, 1.0f, 60);
    PlayState& ps = *game.GetPlayState();
    PlayRecord& rec = *game.GetPlayRecord(m_shownPlayer);
    PlayRecord& other = *game.GetPlayRecord(1 - m_shownPlayer);
    // The stage code is stage x 10 + area, so 23 gives 23 / 10 - 1 = 1, the second stage. An index
    // outside the records shows 0 boss kills.
    m_stageIndex = ps.stageCode / 10 - 1;
    const bool stageKnown = m_stageIndex >= 0 && m_stageIndex < kRecordStages;
    m_bossKills =
        stageKnown ? rec.bossX8Kills[m_stageIndex][0] + rec.bossX8Kills[m_stageIndex][1] : 0;
    m_timeUnits = rec.midBossTimeLeft + rec.bossTimeLeft;
    const int32_t* saved = game.GetBossBonusCounts();
    // Items and actions add the saved boss bonus counts to the shown player's current ones, and
    // are read before the bonus is paid. Damage and continues sum both sides.
    const int32_t items = rec.coinsSinceBonus + saved[0];
    const int32_t actions = rec.x8ActionsSinceBonus + rec.x8CoinsSinceBonus + saved[1];
    const int32_t damage = rec.stageDamageTimes + other.stageDamageTimes;
    const int32_t continues = rec.stageContinues + other.stageContinues;

    AwardStageBonus(game);
    // Measured after the award, so points it adds to the score count in the grade and the record.
    // stageStartScore must still hold the score the stage began with, which is why it is moved on
    // at the very end of Settle.
    const uint32_t stageScore = rec.score - rec.stageStartScore;
    m_grade = CalcResultGrade(items, uint32_t(damage), uint32_t(continues), actions, stageScore,
                              m_bossKills, m_timeUnits);

    // The last argument is the hold: the backdrop's tween runs at once, while those of the rows
    // and the gauge stand still until StepBuildUp calls SetHold(0).
    m_tweens[0].Set(0.0f, 1.0f, 30, 0);
    for (int32_t k = 0; k < kRows; ++k)
        m_tweens[1 + k].Set(0.0f, 1.0f, 30, 1);
    m_gaugeShown = 0;
    m_recordTable = RankModeOfPlayMode(ps.playMode);
    const StageRecord::Values play = {Bonus15000(uint32_t(m_timeUnits)),
                                      Bonus10000(uint32_t(items)), Bonus20000(uint32_t(actions)),
                                      uint32_t(m_bossKills), stageScore};
    m_rankingSlot =
        RankSlotOfPair(CharacterIdOf(game.GetPlayer1()), CharacterIdOf(game.GetPlayer2()));

    // Without a player, or with a stage code past the table, there is no record to keep:
    // the table then shows this play against itself and nothing is written.
    Ranking* ranking = GetRanking();
    StageRecord scratch;
    scratch.low = kStageRecordLow;
    scratch.high = kStageRecordHigh;
    StageRecord* best = &scratch;
    if (InTable(m_recordTable, m_stageIndex, m_rankingSlot)) {
        // Both sides' records get the grade, though its score, items, actions and boss kills come
        // from the shown player.
        for (int32_t side = 0; side < 2; ++side)
            game.GetPlayRecord(side)->stageResults[m_stageIndex] = m_grade;
        best = ranking->GetStageRecords().At(m_recordTable, m_stageIndex, m_rankingSlot);
    }
    // Fold returns where the stage score lies, which becomes the gauge tween's end value. It has
    // to come before SaveStageFile, so that the file holds the new values, and before FillTable,
    // which prints them.
    const double p = best->Fold(play);
    if (best != &scratch) ranking->SaveStageFile(game.GetStageRecordBlock());
    m_tweens[8].Set(0.0f, float(p), 120, 1);

    FillTable(play, *best, damage, continues);
    m_phase = kBuildUp;
    m_frame = 0;
    TakeSprites(game);
    rec.stageStartScore = rec.score;
}

void StageResult::FillTable(const StageRecord::Values& play, const StageRecord& best,
                            int32_t damage, int32_t continues) {
    for (int32_t i = 0; i < kRows; ++i) {
        const float y = kLabelY + kRowPitch * float(i);
        SetUpLabel(m_captions[i], kCaptions[i].capacity, TextLabel::kAlignLeft, -kLabelX, y);
        m_captions[i].Printf("%s", kCaptions[i].text);
        SetUpLabel(m_values[i], kCaptions[i].valueCapacity, TextLabel::kAlignRight, kLabelX, y);
    }
    // The record was folded before this call, so the TOP figures already take this play into
    // account. The last row sets the score against best.high and prints both in tens.
    PrintWithBest(m_values[0], play.timeBonus, best.bestTimeBonus, false);
    PrintWithBest(m_values[1], play.coinBonus, best.bestCoinBonus, false);
    PrintWithBest(m_values[2], play.x8Bonus, best.bestX8Bonus, false);
    m_values[3].Printf("%d/2\n(TOP/%d/2)", int32_t(play.x8BossKills),
                       int32_t(best.bestX8BossKills));
    m_values[4].Printf("%d", damage);
    m_values[5].Printf("%d", continues);
    PrintWithBest(m_values[6], play.stageScore, best.high, true);
}

// Needs m_grade, which picks two of the cells. The sprites are taken at opacity 0 and raised by
// HandleDraw; three gauge marks go to the back batch, the knob to the front one.
void StageResult::TakeSprites(Game& game) {
    SGpSpriteBatch& table = *game.GetSpriteBatch(kPrioScreen);
    SGpSpriteBatch& gauge = *game.GetSpriteBatch(kPrioScreenBack);
    const SGpCell* cells = StageResultCells;
    for (int32_t i = 0; i < kRows; ++i)
        m_rowSprites[i] = TakeScreenSprite(table, kRowImageX, kUnderlineY + kRowPitch * float(i),
                                           &cells[kResultRowCell + i], 0.0f);
    // The grade indexes two runs of cells, so a value outside 0 to 15 falls back to 0 instead of
    // reaching past them.
    const int32_t grade = m_grade >= 0 && m_grade < 16 ? m_grade : 0;
    m_panelSprites[0] = TakeScreenSprite(table, -64.0f, 160.0f, &cells[kResultPanelCell], 0.0f);
    m_panelSprites[1] = TakeScreenSprite(table, -64.0f, 180.0f, &cells[kResultPanelCell + 1], 0.0f);
    m_panelSprites[2] =
        TakeScreenSprite(table, 64.0f, 160.0f, &cells[kResultGradeCell + grade], 0.0f);
    m_panelSprites[3] =
        TakeScreenSprite(table, 64.0f, 180.0f, &cells[kResultNameCell + grade], 0.0f);
    m_gaugeSprites[0] = TakeScreenSprite(gauge, -176.0f, 223.5f, &cells[kResultMarkCell], 0.0f);
    m_gaugeSprites[1] = TakeScreenSprite(gauge, 176.0f, 223.5f, &cells[kResultMarkCell + 1], 0.0f);
    m_gaugeSprites[2] =
        TakeScreenSprite(gauge, kTipMarkX, 209.0f, &cells[kResultMarkCell + 2], 0.0f);
    m_gaugeSprites[3] =
        TakeScreenSprite(table, kGaugeLeft, 236.0f, &cells[kResultMarkCell + 3], 0.0f);
}

// May run twice, at frame 48 and again on a skip; the second call sets the same values.
void StageResult::ShowGauge() {
    m_gaugeShown = 1;
    m_gaugeBar.SetDrawCount(1);
    m_gaugeFrame.SetDrawCount(1);
}

// The pad counters read 0 on the frame of the press. A side out of play or without a pad is passed
// over.
bool StageResult::Pressed(Game& game, bool start) {
    for (int32_t side = 0; side < 2; ++side) {
        const bool active = side == 0 ? game.IsPlayer1Active() : game.IsPlayer2Active();
        if (!active) continue;
        const SPad* pad = Game::GetPadRaw(side);
        if (pad && (start ? pad->GetStart() : pad->GetShot()) == 0) return true;
    }
    return false;
}

void StageResult::StepBuildUp(Game& game) {
    ++m_frame;
    m_tweens[0].Step();
    // Frame 6 releases tween 1 and frame 42 tween 7. The bound stops frame 48, where 48 / 6 = 8,
    // from starting the gauge, which has to wait for frame 54.
    if (m_frame % kRowStep == 0 && m_frame / kRowStep <= kRows)
        m_tweens[m_frame / kRowStep].SetHold(0);
    if (m_frame == kGaugeShow) ShowGauge();
    // The gauge takes 120 frames from here, so it comes to rest shortly before frame 180 ends the
    // build-up.
    if (m_frame == kGaugeRun) m_tweens[8].SetHold(0);
    if (m_frame == kBuildUpEnd) {
        m_phase = kWait;
        m_frame = 0;
    }
    // Stepped after the releases, so a tween moves on the very frame that frees it.
    for (int32_t i = 1; i <= 8; ++i)
        m_tweens[i].Step();
    // A shot jumps to the end of the build-up. The gauge is shown in case frame 48 has not come
    // yet; the backdrop's tween is left out and goes on in StepWait.
    if (Pressed(game, false)) {
        for (int32_t i = 1; i <= 8; ++i)
            m_tweens[i].Finish();
        ShowGauge();
        m_phase = kWait;
        m_frame = 0;
    }
}

void StageResult::StepWait(Game& game) {
    ++m_frame;
    m_tweens[0].Step();
    // START sets the counter to exactly 240, so the test below fires once and the rest takes as
    // long as without a press. A press from frame 240 on changes nothing.
    if (m_frame < kFadeFrame && Pressed(game, true)) m_frame = kFadeFrame;
    if (m_frame == kFadeFrame) {
        game.Fade(0, 0.0f, 120);
        if (BgmMan* bgm = GetBgmMan()) bgm->FadeOut(kBossMusicChannel, 120, -10000);
    }
    // The end comes on frame 361, when the 120-frame fade begun at 240 has run out.
    if (m_frame > kEndFrame) End(game);
}

void StageResult::End(Game& game) {
    ClearStage(game);
    Kill(0);
    PlayState& ps = *game.GetPlayState();
    ps.stageCode = kStageCodeAfterTrial;
    for (int32_t side = 0; side < 2; ++side) {
        const bool active = side == 0 ? game.IsPlayer1Active() : game.IsPlayer2Active();
        Player* player = game.GetPlayer(side);
        // A side that is inactive, without a player, game over or out keeps its record; the others
        // are marked as all cleared with their remaining stock.
        if (!active || !player) continue;
        const PlayerStatus& status = *player->GetStatus();
        if (status.state == PlayerStatus::kGameOver || status.state == PlayerStatus::kOut) continue;
        PlayRecord& rec = *game.GetPlayRecord(side);
        rec.reachedProgress = kProgressAllCleared;
        rec.stockAtGameOver = status.GetStock();
    }
    game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
    game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
    game.PostRequest(kRequestGameEnd, kGameEndTaiken, 0, 0, 0);
    // HandleMain has no case for kFinished, so a further call cannot end the stage twice.
    m_phase = kFinished;
}

void StageResult::HandleDraw(int32_t) {
    // The labels and sprites are set up by Settle, so there is nothing to show before it.
    if (m_phase == kFirstFrame) return;
    SVec4 backdrop = kBackdropColour;
    // Full progress gives opacity 0.5, which leaves the stage visible through the backdrop.
    backdrop.w = m_tweens[0].Get() * 0.5f;
    m_backdrop.SetCursor(0, 0);
    m_backdrop.SetColorV(&backdrop);
    m_backdrop.EntryPrio(kPrioScreenBack);

    for (int32_t i = 0; i < kRows; ++i) {
        const float t = m_tweens[1 + i].Get();
        for (TextLabel* label : {&m_captions[i], &m_values[i]}) {
            label->SetColor(kTextColour.x, kTextColour.y, kTextColour.z, t);
            label->Build();
        }
        // The left end gets the row's opacity and the right end half of it, so the line thins out
        // to the right.
        SVec4 c = kUnderlineColour;
        m_underlines.SetCursor(i, 0);
        c.w = t;
        m_underlines.SetColorV(&c);
        m_underlines.NextVertex();
        c.w = t * 0.5f;
        m_underlines.SetColorV(&c);
        SetSpriteAlpha(m_rowSprites[i], t);
        m_captions[i].Entry(kPrioScreen);
        m_values[i].Entry(kPrioScreen);
    }

    if (m_gaugeShown) {
        const float q = m_tweens[8].Get();
        for (PrimEntryA* s : m_panelSprites)
            SetSpriteAlpha(s, 1.0f);
        for (PrimEntryA* s : m_gaugeSprites)
            SetSpriteAlpha(s, 1.0f);
        // Mark, knob and bar end follow the same q: at 0.5 the knob stands at -154 + 309.5 x 0.5 =
        // 0.75 and the mark 3 units to its left, at -2.25.
        SetSpriteX(m_gaugeSprites[2], kTipMarkX + kGaugeLength * q);
        SetSpriteX(m_gaugeSprites[3], kGaugeLeft + kGaugeLength * q);
        if (SGpObj_Texture* texture = ScreenTexture(ImgSResult)) texture->EntryPrio(kPrioScreen);
        m_gaugeFrame.EntryPrio(kPrioScreen);
        SetGaugeBarEnd(m_gaugeBar, kGaugeLeft + kGaugeLength * q, kBarRows);
        m_gaugeBar.EntryPrio(kPrioScreen);
    }
    m_underlines.EntryPrio(kPrioScreen);
}

// Reached from HandleKill and from the destructor, so a second pass has to cope with slots already
// returned.
void StageResult::ReturnSprites() {
    for (PrimEntryA*& s : m_rowSprites)
        ReturnScreenSprite(s);
    for (PrimEntryA*& s : m_panelSprites)
        ReturnScreenSprite(s);
    for (PrimEntryA*& s : m_gaugeSprites)
        ReturnScreenSprite(s);
}

void StageResult::HandleKill(int32_t arg) {
    ReturnSprites();
    Game* game = Game::Instance();
    game->ResetStageCounters(0);
    game->ResetStageCounters(1);
    SProc::HandleKill(arg);
}
