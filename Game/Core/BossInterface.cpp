/*
 * Lays out a phase list once, then redraws it each frame from the boss's current values.
 * AttachHpList makes the segments and the percentage marks that filling, drawing and bursting
 * share. HandleMain takes delayed states, advances the fill, compares the boss's phase with the
 * one last shown and moves the fragments; HandleDraw rebuilds the geometry from the result.
 * HandleInit has to run first, as it allocates the buffers and the fragment pool. Fragments do not
 * depend on the gauge's state, so a burst plays out even after the gauge is hidden.
 */
#include "Game/Core/BossInterface.h"

#include "Game/Core/Boss.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/HudQuads.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

const SVec4 kStartColour(187.0f / 255.0f, 80.0f / 255.0f, 1.0f, 1.0f);
const SVec4 kEndColour(241.0f / 255.0f, 218.0f / 255.0f, 1.0f, 1.0f);
// Two vertices a row: the outer rows are clear and the inner two opaque, which softens the bar's
// upper and lower edges.
constexpr float kBarOpacity[8] = {0, 0, 1, 1, 1, 1, 0, 0};
constexpr int32_t kBurstRows = 2;

bool Paused() {
    const Game* game = Game::Instance();
    return game->IsPaused();
}

SVec4 ColourAt(float t) {
    return SVec4(Lerp(kStartColour.x, kEndColour.x, t), Lerp(kStartColour.y, kEndColour.y, t),
                 Lerp(kStartColour.z, kEndColour.z, t), 1.0f);
}

const SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

void BossInterface::HandleInit(int32_t) {
    SetName("BossInterface");
    m_frameQuads.Alloc(kFrameQuads);
    m_frameQuads.SetDrawCount(0);
    m_barStrips.AllocStrips(kBarStrips, 8);
    m_barStrips.SetDrawCount(0);
    m_bannerQuad.Alloc(1);
    m_bannerQuad.SetCursor(0, 0);
    m_bannerQuad.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_bannerQuad.SetDrawCount(0);
    m_fragments.Pool().Resize(kFragmentCapacity);
    m_fragmentQuads.Alloc(kFragmentCapacity);
    m_fragmentQuads.SetDrawCount(0);
    m_state = kHidden;
    // IsDrawn takes the hidden state as undrawn once the delay is below 0, so starting at 0 would
    // show the gauge.
    m_delay = -1;
    m_pendingState = -1;
    SetResult(0);
}

void BossInterface::HandleKill(int32_t) {
    ReleaseEntries();
}

void BossInterface::AttachBoss(Boss* boss) {
    // A null boss gives a null list and so a gauge without phases.
    AttachHpList(boss, boss ? boss->GetHpList() : nullptr);
}

// The list is read during this call and not kept, but the boss pointer is, until DropBoss or the
// next attach. Fragments of an earlier burst are left to finish.
void BossInterface::AttachHpList(Boss* boss, const int32_t* list) {
    m_boss = boss;
    m_segments.clear();
    m_marks.clear();
    m_state = kFilling;
    m_phaseCount = 0;
    m_totalHp = 0;
    for (const int32_t* p = list; p && *p >= 0; ++p) {
        ++m_phaseCount;
        m_totalHp += *p;
    }
    m_fill = 0;
    // A boss without phases or hit points has nothing to lay out: no frames, no bars.
    if (m_totalHp > 0) {
        // The sum is 64-bit so that multiplying by 100 cannot overflow. Phases of 300, 500 and 200
        // give marks 30, 80 and 100, the fill values at which their bars are full.
        int64_t sum = 0;
        for (int32_t i = 0; i < m_phaseCount; ++i) {
            sum += list[i];
            m_marks.push_back(int32_t(sum * 100 / m_totalHp));
        }
        m_marks.push_back(100);

        float x = kScreenLeft + 20.0f;
        const float y = kScreenTop + 46.0f;
        const float usable = (kScreenRight - 20.0f) - (kScreenLeft + 20.0f) + 1.0f;
        const float total = float(m_totalHp);
        int32_t before = 0;
        for (int32_t i = 0; i < m_phaseCount; ++i) {
            // With 400 units usable, phases of 300, 500 and 200 get widths of 120, 200 and 80. The
            // bar starts and ends 8 units inside its frame, which is the width of the caps
            // BuildGauge draws.
            const float w = usable * (float(list[i]) / total);
            m_segments.push_back({x, y, w, 10.0f, x + 8.0f, y + 3.0f, w - 16.0f, 4.0f,
                                  float(before) / total, float(before + list[i]) / total});
            before += list[i];
            x += w;
        }
    }
    for (int32_t i = 0; i < m_frameQuads.GetPrimCount(); ++i) {
        m_frameQuads.SetCursor(i, 0);
        m_frameQuads.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Starting from the boss's present phase keeps the attach itself from looking like a broken
    // phase.
    m_shownPhase = boss ? boss->GetPhaseIndex() : -1;
    // A state change still waiting from before is dropped, or it could cut the filling short.
    m_delay = -1;
    m_pendingState = -1;
}

void BossInterface::SetState(int32_t state, int32_t delay) {
    if (delay == 0) {
        m_state = state;
        m_pendingState = -1;
    } else {
        // HandleMain counts down before it tests, so a delay of 3 is taken on the fourth call, and
        // a negative one on the next. A second delayed call replaces the first.
        m_delay = delay;
        m_pendingState = state;
    }
}

void BossInterface::ShowBanner(int32_t index) {
    if (index < 0 || index > 4) {
        m_bannerQuad.SetDrawCount(0);
        return;
    }
    const SGpCell& c = HudCells[kHudBanner + index];
    // The table gives centres, so half the cell's size is taken off. The banner stays set until
    // another call, but is drawn just while the gauge is.
    const float x = HudBannerCentres[index].x - c.size.x / 2.0f;
    const float y = HudBannerCentres[index].y - c.size.y / 2.0f;
    PutCellRect(m_bannerQuad, 0, x, y, x + c.size.x, y + c.size.y, c.uv, kWhite);
    m_bannerQuad.SetDrawCount(1);
}

void BossInterface::ReleaseEntries() {
    m_fragments.FreeAll();
}

void BossInterface::HandleMain(int32_t) {
    // The delay runs on during a pause, unlike the fill and the fragments.
    --m_delay;
    if (m_pendingState >= 0 && m_delay < 0) {
        m_state = m_pendingState;
        m_pendingState = -1;
    }
    const bool paused = Paused();
    // The fill advances inside the condition, after the state and pause tests, so it counts just
    // unpaused filling frames and the hundredth makes the gauge live.
    if (m_state == kFilling && !paused && ++m_fill >= 100) m_state = kLive;
    if (m_state == kLive && m_boss) {
        const int32_t phase = m_boss->GetPhaseIndex();
        // A phase lost while filling is noticed here once the gauge is live, as the shown phase is
        // unchanged until then. Going from 2 to 1 bursts segment 2; going from 0 to -1 bursts the
        // last one.
        if (phase != m_shownPhase) {
            if (m_shownPhase >= 0 && m_shownPhase < int32_t(m_segments.size()))
                Burst(m_segments[size_t(m_shownPhase)]);
            m_shownPhase = phase;
        }
    }
    if (paused) return;
    // A fragment past its life is deleted during the walk, so ForEach must allow the current entry
    // to go.
    m_fragments.ForEach([](BossGaugeSprite* f) {
        if (f->age > f->life) {
            delete f;
            return;
        }
        ++f->age;
        f->centre.x += f->velocity.x;
        f->centre.y += f->velocity.y;
        f->centre.z += f->velocity.z;
        // The move above uses the old velocity, which then loses 1/80: a speed of 4 becomes 3.95.
        f->velocity.x -= f->velocity.x * 0.0125f;
        f->velocity.y -= f->velocity.y * 0.0125f;
        f->velocity.z -= f->velocity.z * 0.0125f;
        f->spinAngle += f->spinRate;
    });
}

void BossInterface::Burst(const GaugeSegment& s) {
    // One column for every 3 units of width: 120 units give 40 columns and 80 fragments. The limit
    // of 64 columns in two rows equals the pool's 128. A frame narrower than 3 units makes none.
    const int32_t n = std::min(int32_t(s.frameW / 3.0f), kMaxBurstColumns);
    if (n <= 0) return;
    constexpr int32_t m = kBurstRows;
    std::vector<SVec2> points(size_t((n + 1) * (m + 1)));
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= m; ++j) {
            SVec2& p = points[size_t(i * (m + 1) + j)];
            // Points are fractions of the frame, and a draw of 1 shifts one by a quarter of a
            // cell. Neighbouring fragments share their points, so the pieces fit together without
            // gaps at first.
            p.x = float(i) / float(n) + RandSigned() * (1.0f / float(n)) / 4.0f;
            p.y = float(j) / float(m) + RandSigned() * (1.0f / float(m)) / 4.0f;
        }
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < m; ++j) {
            BossGaugeSprite* f = m_fragments.Take();
            // Without a free fragment this cell is skipped and the loop goes on.
            if (!f) continue;
            // Points are stored column by column, three to a column. Column 1, row 0 takes points
            // 3, 6, 4 and 7, in the corner order the fragment expects.
            const SVec2* grid[4] = {
                &points[size_t(i * (m + 1) + j)], &points[size_t((i + 1) * (m + 1) + j)],
                &points[size_t(i * (m + 1) + j + 1)], &points[size_t((i + 1) * (m + 1) + j + 1)]};
            const float cu = (float(i) + 0.5f) / float(n), cv = (float(j) + 0.5f) / float(m);
            // The corners below subtract the same cu and cv that the centre adds, so both must
            // change together for a fragment to start at its place in the frame.
            f->centre = SVec4(s.frameX + cu, s.frameY + cv, 0.0f, 1.0f);
            for (int32_t k = 0; k < 4; ++k) {
                f->uvs[k] = *grid[k];
                f->corners[k] =
                    SVec4(grid[k]->x * s.frameW - cu, grid[k]->y * s.frameH - cv, 0.0f, 1.0f);
            }
            f->age = 0;
            // At least 40 frames, so BuildFragments can divide by the life.
            f->life = 40 + int32_t(RandUnit() * 80.0f);
            f->spinAngle = 0.0f;
            f->spinRate = 1.0f / float(60 + int32_t(RandUnit() * 60.0f));
            const float speed = Lerp(1.0f, 4.0f, RandUnit());
            const float direction = RandUnit();
            f->velocity = SVec4(CosTurn(direction) * speed, SinTurn(direction) * speed, 0.0f, 1.0f);
        }
}

void BossInterface::PutBar(int32_t strip, const GaugeSegment& s, float width, float colourEnd) {
    const float x0 = s.barX, x1 = s.barX + width, y = s.barY, h = s.barH;
    // For y = 50 and h = 4 the rows are 49.5, 50.3, 53.7 and 54.5. Even vertices lie left and odd
    // ones right, making one strip of eight.
    const float rows[4] = {y - 0.5f, y + 0.3f, y + h - 0.3f, y + h + 0.5f};
    const SVec4 left = ColourAt(s.colourStart), right = ColourAt(colourEnd);
    m_barStrips.SetCursor(strip, 0);
    for (int32_t v = 0; v < 8; ++v) {
        SVec4 c = v % 2 ? right : left;
        c.w = kBarOpacity[v];
        m_barStrips.SetPosition(v % 2 ? x1 : x0, rows[v / 2], 0.0f);
        m_barStrips.SetColorV(&c);
        m_barStrips.NextVertex();
    }
}

void BossInterface::BuildGauge() {
    const int32_t segments = int32_t(m_segments.size());
    // Held to the last segment, as an explicit list may be shorter than the boss's. Without a boss
    // or segments it is -1 or less and no frames are drawn.
    const int32_t phase = m_boss ? std::min(m_boss->GetPhaseIndex(), segments - 1) : -1;

    // Frames of the phases not yet broken: two caps and the middle stretched between them.
    const SGpCell& a = HudCells[kHudGaugeCapA];
    const SGpCell& b = HudCells[kHudGaugeCapB];
    // The middle samples the texture from cap A's right edge to cap B's left edge.
    const SVec2 middle[4] = {a.uv[1], b.uv[0], a.uv[3], b.uv[2]};
    int32_t quads = 0;
    // A frame needs three quads, so the 32 hold ten whole frames.
    for (int32_t k = 0; k <= phase && quads + 3 <= kFrameQuads; ++k) {
        const GaugeSegment& s = m_segments[size_t(k)];
        const float x = s.frameX, y = s.frameY, w = s.frameW, y1 = s.frameY + s.frameH;
        PutCellRect(m_frameQuads, quads++, x, y, x + 8.0f, y1, a.uv, kWhite);
        PutCellRect(m_frameQuads, quads++, x + 8.0f, y, x + w - 8.0f, y1, middle, kWhite);
        PutCellRect(m_frameQuads, quads++, x + w - 8.0f, y, x + w, y1, b.uv, kWhite);
    }
    m_frameQuads.SetDrawCount(quads);

    int32_t strips = 0;
    if (m_state == kFilling) {
        int32_t prev = 0;
        for (int32_t i = 0; i < segments && strips < kBarStrips; ++i) {
            const GaugeSegment& s = m_segments[size_t(i)];
            const int32_t mark = m_marks[size_t(i)];
            if (m_fill < mark) {
                // Here prev <= fill < mark, so the divisor is above 0 even after a phase too small
                // for one percent. With marks 30 and 80, a fill of 55 gives 25 / 50 = 0.5.
                const float t = float(m_fill - prev) / float(mark - prev);
                PutBar(strips++, s, s.barW * t, s.colourStart + (s.colourEnd - s.colourStart) * t);
                break;
            }
            PutBar(strips++, s, s.barW, s.colourEnd);
            prev = mark;
        }
    } else {
        const int32_t hp = m_boss ? m_boss->GetHp() : 0;
        const int32_t maxHp = m_boss ? m_boss->GetPhaseMaxHp() : 0;
        // An emptied phase list or a phase without hit points shows an empty bar.
        const float ratio = maxHp > 0 ? float(hp) / float(maxHp) : 0.0f;
        // Phases below the current one are full, as they are fought later. The current bar's end
        // colour shrinks with its width: at 300 of 1200 hit points both stop a quarter of the way,
        // so colours keep their places.
        for (int32_t i = 0; i <= phase && strips < kBarStrips; ++i) {
            const GaugeSegment& s = m_segments[size_t(i)];
            if (i == phase)
                PutBar(strips++, s, s.barW * ratio,
                       s.colourStart + (s.colourEnd - s.colourStart) * ratio);
            else
                PutBar(strips++, s, s.barW, s.colourEnd);
        }
    }
    m_barStrips.SetDrawCount(strips);
}

void BossInterface::BuildFragments() {
    int32_t used = 0;
    m_fragments.ForEach([&](BossGaugeSprite* f) {
        if (used >= kFragmentCapacity) return;
        // Opacity goes from 1 at age 0 towards 0 as the age nears the life.
        const float opacity = EaseInSine(1.0f, 0.0f, float(f->age) / float(f->life));
        SVec2 corners[4];
        for (int32_t v = 0; v < 4; ++v)
            corners[v] = SVec2(f->centre.x + f->corners[v].x, f->centre.y + f->corners[v].y);
        PutCellQuad(m_fragmentQuads, used, corners, f->uvs, SVec4(1.0f, 1.0f, 1.0f, opacity));
        ++used;
    });
    m_fragmentQuads.SetDrawCount(used);
}

void BossInterface::HandleDraw(int32_t) {
    // Field positions: the world transform of whatever came before is replaced.
    GetTransformPacket(1)->EntryPrio(kPrioScreen);
    if (IsDrawn()) {
        BuildGauge();
        // The texture is entered ahead of the quads that use it; a null one is skipped and the
        // quads still go in.
        if (SGpObj* t = SGpTexRef{&ImgGame01, 0}.GetTexture()) t->EntryPrio(kPrioScreen);
        m_frameQuads.EntryPrio(kPrioScreen);
        m_barStrips.EntryPrio(kPrioScreen);
        m_bannerQuad.EntryPrio(kPrioScreen);
    }
    BuildFragments();
    if (SGpObj* t = SGpTexRef{&ImgK3I00, 0}.GetTexture()) t->EntryPrio(kPrioScreen);
    m_fragmentQuads.EntryPrio(kPrioScreen);
}
