/*
 * Plays the game-over caption as a timed sequence and ends itself when the hold runs out.
 * HandleInit sets up the meshes and one transparent sprite per letter, HandleMain moves the lines,
 * the band opacity and the letters on by one frame, and HandleDraw rebuilds the line and band
 * vertices from that state. The letters run on the process's frame count, apart from the three
 * line, band and hold states, so the two timelines overlap.
 */
#include "Game/Screen/GameOverDisplay.h"

#include "Game/Core/Game.h"
#include "Game/Core/OwnedPtr.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"

#include <algorithm>
#include <new>

namespace {

// The frames on which letter pairs start, middle pair first: (3, 4), (2, 5), (1, 6), (0, 7).
constexpr uint32_t kLetterCues[4] = {28, 31, 34, 37};
// Column offsets across a line: transparent edges, red, then the white core in the middle.
constexpr float kColumns[8] = {-2.2f, -1.8f, -1.2f, -0.8f, 0.8f, 1.2f, 1.8f, 2.2f};

} // namespace

// Gives null when memory runs out.
SProc* CreateGameOverDisplay() {
    return new (std::nothrow) GameOverDisplay;
}

GameOverDisplay::~GameOverDisplay() {
    for (Letter& l : m_letters)
        if (l.sprite) DeleteOwned(l.sprite);
}

void GameOverDisplay::HandleInit(int32_t) {
    m_band.Alloc(1);
    m_band.SetDrawCount(1);
    m_state = 0;
    // One strip per line, with 8 columns of 2 ends making the 16 vertices.
    m_lines.AllocStrips(2, 16);
    m_line0 = SVec2(0.0f, kScreenTop);
    m_line1 = SVec2(0.0f, kScreenBottom);
    m_counter = 0;
    m_progress = 0.0f;
    m_bandOpacity = 0.0f;
    Game* game = Game::Instance();
    for (int32_t i = 0; i < 8; ++i) {
        Letter& l = m_letters[i];
        l.age = 0;
        l.started = false;
        // A sprite kept from an earlier init is used again. If the batch gives none, the letter
        // still counts its age but shows nothing.
        if (!l.sprite) l.sprite = game->GetSpriteBatch(kPrioScreen)->AddRequest();
        if (!l.sprite) continue;
        // Letters start transparent at twice their final distance from the centre, where
        // HandleMain's easing also begins.
        l.sprite->position = SVec4(0.0f, 2.0f * GameOverLetterOffsets[i].y, 0.0f, 0.0f);
        l.sprite->cell = &GameOverLetterCells[i];
        l.sprite->colour = SVec4(1.0f, 1.0f, 1.0f, 0.0f);
        l.sprite->scale = SVec2(1.0f, 1.0f);
        l.sprite->rotation = 0.0f;
        l.sprite->billboard = 0;
    }
    SetResult(0);
}

void GameOverDisplay::HandleKill(int32_t arg) {
    for (Letter& l : m_letters)
        if (l.sprite) DeleteOwned(l.sprite);
    SProc::HandleKill(arg);
}

void GameOverDisplay::HandleMain(int32_t) {
    const uint32_t frame = GetFrameCount();
    for (int32_t pair = 0; pair < 4; ++pair) {
        // The cue is tested for equality, so a pair starts only if this runs on exactly that
        // frame.
        if (frame != kLetterCues[pair]) continue;
        m_letters[3 - pair].started = true;
        m_letters[4 + pair].started = true;
    }
    if (m_state == 0) {
        ++m_counter;
        m_progress = float(m_counter) / float(kLineFrames);
        m_line0.y = EaseInSine(kScreenTop, kScreenBottom, m_progress);
        m_line1.y = EaseInSine(kScreenBottom, kScreenTop, m_progress);
        // Past the centre the lines lean apart.
        if (m_line0.y > 0.0f) {
            m_line0.x = 0.05f * m_line0.y;
            m_line1.x = 0.05f * m_line1.y;
        }
        if (m_counter >= kLineFrames) {
            m_counter = 0;
            m_state = 1;
        }
    } else if (m_state == 1) {
        // The opacity is taken before the counter moves, so it runs from 0 to 19 / 20 = 0.95 and
        // stays there through the hold.
        m_bandOpacity = float(m_counter) / float(kBandFrames);
        if (++m_counter >= kBandFrames) {
            m_counter = 0;
            m_state = 2;
        }
    } else if (m_counter++ > kHoldFrames) {
        Kill(0);
    }
    for (int32_t i = 0; i < 8; ++i) {
        Letter& l = m_letters[i];
        if (!l.started) continue;
        // Age grows on the starting frame too, so the first visible opacity is 1 / 20 = 0.05.
        ++l.age;
        const float a = std::min(float(l.age) / float(kLetterFrames), 1.0f);
        if (!l.sprite) continue;
        l.sprite->position.y = EaseOutSine(2.0f, 1.0f, a) * GameOverLetterOffsets[i].y;
        l.sprite->colour.w = a;
    }
}

void GameOverDisplay::HandleDraw(int32_t) {
    m_progress = 1.0f;
    const float a = m_progress;
    for (int32_t k = 0; k < 2; ++k) {
        const SVec2& line = k == 0 ? m_line0 : m_line1;
        // The first strip reaches from the top edge down to its moving end, the second from its
        // moving end to the bottom edge, so both grow to the full height.
        const float y0 = k == 0 ? kScreenTop : m_line1.y;
        const float y1 = k == 0 ? m_line0.y : kScreenBottom;
        m_lines.SetCursor(k, 0);
        for (int32_t c = 0; c < 8; ++c) {
            const bool edge = c == 0 || c == 7;
            const bool core = c == 3 || c == 4;
            const SVec4 colour(1.0f, core ? 1.0f : 0.0f, core ? 1.0f : 0.0f, edge ? 0.0f : a);
            for (float y : {y0, y1}) {
                m_lines.SetPosition(line.x + kColumns[c], y, 0.0f);
                m_lines.SetColorV(&colour);
                m_lines.NextVertex();
            }
        }
    }
    // The band is black and denser towards the bottom: at 0.95 the two alphas are about 0.24 and
    // 0.71.
    const SVec4 top(0.0f, 0.0f, 0.0f, 0.25f * m_bandOpacity);
    const SVec4 bottom(0.0f, 0.0f, 0.0f, 0.75f * m_bandOpacity);
    const float corners[4][2] = {
        {-16.0f, kScreenTop}, {16.0f, kScreenTop}, {-16.0f, kScreenBottom}, {16.0f, kScreenBottom}};
    m_band.SetCursor(0, 0);
    for (int32_t v = 0; v < 4; ++v) {
        m_band.SetPosition(corners[v][0], corners[v][1], 0.0f);
        m_band.SetColorV(v < 2 ? &top : &bottom);
        m_band.NextVertex();
    }
    m_band.EntryPrio(kPrioScreen);
    m_lines.EntryPrio(kPrioScreen);
}
