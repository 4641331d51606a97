/*
 * Turns a ranking entry into labels and sprites and moves them through a small set of phases.
 * FormatRankRow rebuilds the row and restarts it in the entering phase, Update advances the phase
 * and has Place write position and opacity to the labels and sprites, and Draw queues the result.
 * Entering passes into shown by itself; leaving begins when a caller sets that phase, and ends
 * with the row hiding itself. Formatting does not change visibility, so SetVisible(true) is needed
 * before Update or Draw has any effect.
 */
#include "Game/Screen/RankRow.h"

#include "Game/Core/Game.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/PackSprite.h"
#include "Game/Screen/ResultRules.h"
#include "Game/Toolkit/Easing.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kTextureW = 512.0f, kTextureH = 1024.0f;
// "\module\srank02" items of the one-player portraits by portrait index; the two-player
// portrait of an index is the next item.
constexpr int32_t kPortraitItems[kRankCharacters] = {22, 2, 6, 10, 38, 14, 18, 30, 34, 26,
                                                     24, 4, 8, 12, 40, 16, 20, 32, 36, 28};
// x of a one-player portrait from the row's anchor.
constexpr float kPortraitDx[kRankCharacters] = {162, 160, 166, 171, 149, 166, 146, 149, 160, 163,
                                                162, 162, 167, 170, 160, 166, 144, 171, 160, 158};
constexpr int32_t kBackgroundItem = 0;
constexpr int32_t kBadgeItem = 2; // + variant, on "\module\srank01"

struct LabelSpec {
    const SpriteFont* font;
    int32_t capacity;
    float advance;
    int32_t align;
    uint8_t fixedPitch;
};
// In the order of RankRow::Label, since the constructor matches specs to labels by index;
// kLabelOffsets depends on the same order.
constexpr LabelSpec kLabelSpecs[RankRow::kLabels] = {
    {&SpriteFontDigits, 4, 12, TextLabel::kAlignLeft, 1},
    {&SpriteFontSmall, 4, 10, TextLabel::kAlignLeft, 1},
    {&SpriteFontLarge, 16, 18, TextLabel::kAlignLeft, 1},
    {&SpriteFontLarge, 16, 18, TextLabel::kAlignLeft, 1},
    {&SpriteFontLarge, 16, 16, TextLabel::kAlignLeft, 1},
    {&SpriteFontSmall, 16, 10, TextLabel::kAlignLeft, 1},
    {&SpriteFontSmall, 16, 12, TextLabel::kAlignRight, 1},
    {&SpriteFontSmall, 16, 8, TextLabel::kAlignLeft, 1},
    {&SpriteFontSmall, 4, 16, TextLabel::kAlignLeft, 0},
    {&SpriteFontSmall, 8, 12, TextLabel::kAlignRight, 1},
};
// Label positions from the anchor.
constexpr SVec2 kLabelOffsets[RankRow::kLabels] = {
    {-222, 0}, {-210, 0}, {-170, -8}, {-86, -8}, {-100, -8},
    {-176, 8}, {107, -8}, {-74, 8},   {20, 8},   {107, 8},
};

} // namespace

void RankScoreText(char* out, size_t size, uint32_t score) {
    // A score of 12345 gives 00000123450. The text is eleven characters long, as a 32-bit value
    // has at most ten digits.
    std::snprintf(out, size, "%010u0", score);
}

void RankStageText(char* out, size_t size, int32_t stage) {
    // The tens hold the stage and the units its half: 31 gives 3-1 and 32 gives 3-2. A code of 61
    // has 6 in the tens and gives ALL.
    if (stage / 10 < 6)
        std::snprintf(out, size, "STAGE:%d-%d", stage / 10, 2 - stage % 2);
    else
        std::snprintf(out, size, "STAGE:ALL");
}

RankRow::RankRow() {
    for (int32_t i = 0; i < kLabels; ++i) {
        const LabelSpec& s = kLabelSpecs[i];
        m_labels[i].Setup(*s.font, s.capacity, s.advance, 16, s.align, s.fixedPitch);
    }
}

RankRow::~RankRow() {
    ReleaseSprites();
}

void RankRow::ReleaseSprites() {
    for (HgaSprite*& s : m_sprites)
        ReleasePackSprite(s);
}

HgaSprite* RankRow::NewSprite(int32_t sprite, SRsc* pack, int32_t item) {
    ParsePackItem(pack, item, m_anims[sprite]);
    m_sprites[sprite] =
        NewPackSprite(m_batch, HighScoreTex, kTextureW, kTextureH, m_anims[sprite], m_x, m_y);
    // Starts transparent; Place later gives it the row's opacity. The sprite may be null, so users
    // of m_sprites test it first.
    if (m_sprites[sprite]) m_sprites[sprite]->colour.w = 0.0f;
    return m_sprites[sprite];
}

void RankRow::FormatRankRow(int32_t row, const RankEntry* entry, bool highlight) {
    ReleaseSprites();
    m_entry = entry;
    m_row = row;
    m_phase = kEntering;
    m_opacity = 0.0f;
    m_timer = 0;
    m_highlight = highlight ? 1 : 0;
    m_frameCounter = 0;
    m_portraitIndex[0] = m_portraitIndex[1] = -1;
    // SetPortrait1 and SetPortrait2 add this to the item number, so it must be back at 0 before a
    // one-player entry is built.
    m_duet = 0;
    if (!entry) return;
    constexpr const char* kSuffixes[3] = {"ST", "ND", "RD"};
    char score[24], stage[24];
    RankScoreText(score, sizeof score, entry->score);
    RankStageText(stage, sizeof stage, entry->reachedStage);
    m_labels[kRank].Printf("%d", row + 1);
    m_labels[kSuffix].Printf("%s", row < 3 ? kSuffixes[row] : "TH");
    m_labels[kName1].Printf("%s", entry->name1);
    m_labels[kName2].Printf("%s", entry->name2);
    m_labels[kAnd].Printf("%s", entry->IsDuet() ? "&" : "");
    m_labels[kClass].Printf("CLASS:%s", RankClassName(entry->classIndex));
    m_labels[kScore].Printf("%s", score);
    m_labels[kStage].Printf("%s", stage);
    m_labels[kX8].Printf("x8");
    m_labels[kX8Count].Printf("%d", entry->x8Actions);
    for (TextLabel& l : m_labels)
        l.SetColor(1.0f, 1.0f, 1.0f, 0.0f);

    // Dividing by 9 makes the tenth row reach t = 1: the tint runs from pale green on row 0 to
    // pink on row 9. Its alpha is 0 because Place supplies the opacity.
    const float t = float(row) / 9.0f;
    const SVec4 colour(Lerp(0.8f, 1.0f, t), Lerp(1.0f, 0.3483f, t), Lerp(0.9286f, 1.0f, t), 0.0f);
    if (HgaSprite* bg = NewSprite(kBackground, HighScoreAnims2, kBackgroundItem))
        bg->colour = colour;
    // The pulse in Update scales this copy; scaling the sprite's own colour would darken it
    // further on each frame.
    if (m_highlight) m_baseColour = colour;

    const auto valid = [](int32_t id) { return id >= 0 && id < kRankCharacters; };
    const int32_t c1 = valid(entry->rankChar1) ? entry->rankChar1 : -1;
    const int32_t c2 = valid(entry->rankChar2) ? entry->rankChar2 : -1;
    // An id out of range counts as no character, so the two-player layout needs two valid ones.
    if (c1 == -1 || c2 == -1) {
        if (c1 != -1) SetPortrait1(c1);
        if (c2 != -1) SetPortrait2(c2);
    } else {
        SetDuetPortraits(c1, c2);
        m_duet = 1;
    }
    Place();
}

void RankRow::SetPortrait1(int32_t id) {
    // Ids above 9 are the second variant of the same ten characters. This side folds them down to
    // portraits 0..9 and lets the badge tell the variant: id 13 gives portrait 3 with badge item
    // 3.
    const int32_t variant = id > 9 ? 1 : 0;
    m_portraitIndex[0] = id > 9 ? id - 10 : id;
    NewSprite(kPortrait1, HighScoreAnims2, kPortraitItems[m_portraitIndex[0]] + m_duet);
    NewSprite(kBadge1, HighScoreAnims1, kBadgeItem + variant);
}

void RankRow::SetPortrait2(int32_t id) {
    const int32_t variant = id > 9 ? 1 : 0;
    // The second side folds upwards instead, to portraits 10..19: ids 3 and 13 both give 13, told
    // apart by their badges.
    m_portraitIndex[1] = id > 9 ? id : id + 10;
    NewSprite(kPortrait2, HighScoreAnims2, kPortraitItems[m_portraitIndex[1]] + m_duet);
    NewSprite(kBadge2, HighScoreAnims1, kBadgeItem + variant);
}

void RankRow::SetDuetPortraits(int32_t id1, int32_t id2) {
    // The two-player portraits are one item above the one-player ones.
    m_duet = 1;
    SetPortrait1(id1);
    SetPortrait2(id2);
}

void RankRow::Update(int32_t step) {
    if (!m_visible) return;
    ++m_frameCounter;
    if (m_phase == kEntering) {
        m_timer += step;
        // Clamped because a large step can carry the timer past 30 before the phase changes.
        const float t = std::min(float(m_timer) / float(kMoveFrames), 1.0f);
        // Even rows come in from the left and odd ones from the right, ending at the same x.
        m_x = EaseOutSine(m_row % 2 == 0 ? -477.0f : 475.0f, -1.0f, t);
        m_y = ScreenTop() + 84.0f + 52.0f * float(m_row);
        m_opacity = t;
        if (m_timer > kMoveFrames) SetPhase(kShown);
    } else if (m_phase == kLeaving) {
        // Leaving ignores step and counts calls, so it takes 30 updates whatever the step.
        ++m_timer;
        const float f = float(m_timer) / float(kMoveFrames);
        // The eased amount is added to the current y, not to a fixed start, so the drop builds up
        // over the frames.
        m_y += EaseInSine(0.0f, 10.0f, f);
        m_opacity = Lerp(1.0f, 0.0f, f);
        if (m_timer >= kMoveFrames) m_visible = 0;
    }
    Place();
    if (m_highlight && m_sprites[kBackground]) {
        // Brightness climbs from 0.75 to 1 over 12 frames and then starts again; frame 6 gives
        // about 0.89. Alpha is left out to keep the opacity Place has just set.
        const float k = 0.75f + 0.25f * float(m_frameCounter % 12) / 11.0f;
        HgaSprite* bg = m_sprites[kBackground];
        bg->colour.x = k * m_baseColour.x;
        bg->colour.y = k * m_baseColour.y;
        bg->colour.z = k * m_baseColour.z;
    }
}

void RankRow::Place() {
    const auto put = [this](int32_t sprite, float dx) {
        if (HgaSprite* s = m_sprites[sprite]) {
            s->position = SVec4(m_x + dx, m_y, 0.0f, 0.0f);
            s->colour.w = m_opacity;
        }
    };
    put(kBackground, 0.0f);
    if (m_duet) {
        put(kPortrait1, 124.0f);
        put(kBadge1, 147.0f);
        put(kPortrait2, 196.0f);
        put(kBadge2, 218.0f);
    } else {
        // An index of -1 means no portrait and would read before the table.
        if (m_portraitIndex[0] != -1) put(kPortrait1, kPortraitDx[m_portraitIndex[0]]);
        put(kBadge1, 218.0f);
        if (m_portraitIndex[1] != -1) put(kPortrait2, kPortraitDx[m_portraitIndex[1]]);
        put(kBadge2, 218.0f);
    }
    for (int32_t i = 0; i < kLabels; ++i) {
        SVec2 at = kLabelOffsets[i];
        if (i == kSuffix && m_row == 9) at.x += 12.0f; // after the two-digit rank
        m_labels[i].SetPos(m_x + at.x, m_y + at.y);
        m_labels[i].SetColor(1.0f, 1.0f, 1.0f, m_opacity);
    }
}

void RankRow::Draw(int32_t priority) {
    if (!m_visible) return;
    m_batch.EntryPrio(priority);
    for (TextLabel& l : m_labels) {
        l.Build();
        l.Entry(priority);
    }
}
