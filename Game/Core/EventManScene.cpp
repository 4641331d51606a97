// What a talk scene shows and plays: faces sliding in, the stretching message window with
// its name plate and caption, the page picture, the key cursor, the background picture
// with its fades and the narration voice.
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/SoundCalls.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <string>

namespace {

struct CellRect {
    float x, y, w, h;
};

// Rectangles in the 512 x 256 talk texture; cell 26 is not part of the scene.
const CellRect kCellRects[kTalkCellCount] = {
    {280, 1, 191, 28},   {281, 31, 27, 97},  {309, 31, 15, 97},  {327, 31, 25, 97},
    {280, 129, 191, 28}, {281, 159, 27, 97}, {309, 159, 15, 97}, {327, 159, 25, 97},
    {1, 1, 110, 9},      {1, 97, 81, 9},     {121, 97, 112, 9},  {121, 25, 156, 9},
    {1, 73, 99, 9},      {1, 25, 109, 9},    {1, 49, 78, 9},     {121, 73, 79, 9},
    {121, 49, 108, 9},   {1, 121, 93, 9},    {121, 1, 83, 9},    {121, 1, 83, 9},
    {121, 121, 147, 9},  {1, 145, 105, 9},   {121, 145, 104, 9}, {1, 169, 65, 9},
    {121, 169, 121, 9},  {2, 192, 130, 12},  {0, 0, 0, 0},       {97, 216, 75, 9},
    {3, 236, 113, 9},    {3, 216, 85, 9},
};

// PutCell takes only size and uv from these cells; HandleDraw enters the texture itself,
// separately.
struct TalkCells {
    SGpCell cells[kTalkCellCount];
    TalkCells() {
        const SVec2 textureSize(512.0f, 256.0f);
        const SVec2 pivot(0.0f, 0.0f);
        for (int32_t i = 0; i < kTalkCellCount; ++i) {
            const SVec2 pos(kCellRects[i].x, kCellRects[i].y);
            const SVec2 size(kCellRects[i].w, kCellRects[i].h);
            cells[i] = SGpCell(nullptr, 0, &textureSize, &pos, &size, &pivot, 0, 0);
        }
    }
};

// Fixed positions of the window parts, the name plate, the caption and the key cursor.
constexpr float kWindowY = 193.0f;
// The left piece is 27 wide and overlaps the middle one by 2 (-234 + 27 = -207). The middle piece,
// 15 wide before stretching, ends at -194, just where the right piece starts; UpdateWindow keeps
// that joint closed by adding the same width to both.
constexpr float kWindowX[3] = {-234.0f, -209.0f, -194.0f};
constexpr float kPlateY = 186.0f;
constexpr float kPlateHeaderX = -234.0f;
constexpr float kPlateLabelX = -218.0f;
constexpr float kCaptionX = 80.0f, kCaptionY = 180.0f;
constexpr int32_t kCaptionCell = 25;
constexpr float kWindowOpenWidth = 390.0f;
constexpr float kWindowOpenFrames = 15.0f;

constexpr float kFaceSize = 512.0f;
// A picture ends at -319 + 512 = 193, which is kWindowY, so the faces stand on the window's upper
// edge.
constexpr float kFaceTop = -319.0f;
constexpr float kFaceSlideFrames = 32.0f;

// Curve kinds of KeyCurve.

// Writes primitive prim of a quad: corners (x, y) to (x + w, y + h) in the order top-left,
// top-right, bottom-left, bottom-right, with the texture coordinates of the same corners.
void PutQuad(SGpObj_PrimDTQuad& q, int32_t prim, float x, float y, float w, float h,
             const SVec2 uv[4]) {
    const float xs[4] = {x, x + w, x, x + w};
    const float ys[4] = {y, y, y + h, y + h};
    q.SetCursor(prim, 0);
    for (int32_t i = 0; i < 4; ++i) {
        q.SetPosition(xs[i], ys[i], 0.0f);
        q.SetTexCoord(uv[i].x, uv[i].y);
        q.NextVertex();
    }
}

// Changes the texture coordinates alone: the primitive keeps its place, width and colour, so the
// stretched window can change style.
void PutUv(SGpObj_PrimDTQuad& q, int32_t prim, const SVec2 uv[4]) {
    q.SetCursor(prim, 0);
    for (int32_t i = 0; i < 4; ++i) {
        q.SetTexCoord(uv[i].x, uv[i].y);
        q.NextVertex();
    }
}

void PutColor(SGpObj_PrimDTQuad& q, int32_t prim, float r, float g, float b, float a) {
    q.SetCursor(prim, 0);
    q.SetColor(r, g, b, a);
}

// extra widens the rectangle but not the texture coordinates, so the cell is stretched. An index
// without a cell leaves the primitive as it was.
void PutCell(SGpObj_PrimDTQuad& q, int32_t prim, int32_t cell, float x, float y, float extra = 0) {
    const SGpCell* c = TalkCell(cell);
    if (!c) return;
    PutQuad(q, prim, x, y, c->size.x + extra, c->size.y, c->uv);
    PutColor(q, prim, 1.0f, 1.0f, 1.0f, 1.0f); // cut-outs of the talk texture are opaque white
}

// The texture packet of a loaded image; null while it is not loaded.
SGpObj_Texture* LoadedTexture(const SRsc_Image_Ex* image) {
    if (!image || image->GetState() != RSC_LOADED) return nullptr;
    return image->GetTexture(0);
}

// False while the picture is not loaded, which tells the caller to leave out the quad that would
// use it.
bool EnterTexture(const SRsc_Image_Ex* image, int32_t prio) {
    SGpObj_Texture* texture = LoadedTexture(image);
    if (!texture) return false;
    texture->EntryPrio(prio);
    return true;
}

} // namespace

const SGpCell* TalkCell(int32_t i) {
    static const TalkCells cells;
    if (i < 0 || i >= kTalkCellCount || i == 26) return nullptr;
    return &cells.cells[i];
}

// --- Faces.

int32_t EventMan::AnimateFace(int32_t state, int32_t side, SGpObj_PrimDTQuad* quad,
                              KeyCurve* xCurve, KeyCurve* opacityCurve) {
    // Swapping the left and right coordinates mirrors the picture for side 0. For that side the
    // curve carries the picture's right edge, for side 1 its left edge: at rest side 0 covers x
    // -272 to 240 and side 1 covers -240 to 272.
    const float uL = side == 0 ? 1023.0f / 1024.0f : 1.0f / 1024.0f;
    const float uR = side == 0 ? 1.0f / 1024.0f : 1023.0f / 1024.0f;
    const float vT = 1.0f / 1024.0f, vB = 1023.0f / 1024.0f;
    const SVec2 uv[4] = {{uL, vT}, {uR, vT}, {uL, vB}, {uR, vB}};
    switch (state) {
    case 0: {
        const float from = side == 0 ? 540.0f : -540.0f;
        const float to = side == 0 ? 240.0f : -240.0f;
        PutQuad(*quad, 0, side == 0 ? from - kFaceSize : from, kFaceTop, kFaceSize, kFaceSize, uv);
        PutColor(*quad, 0, 1.0f, 1.0f, 1.0f, 0.2f);
        xCurve->Create(2, 0);
        xCurve->SetKey(0, 0.0f, from, kCurveLinear);
        xCurve->SetKey(1, kFaceSlideFrames, to, kCurveEaseOut);
        opacityCurve->Create(2, 0);
        opacityCurve->SetKey(0, 0.0f, 0.2f, kCurveLinear);
        opacityCurve->SetKey(1, kFaceSlideFrames, 1.0f, kCurveLinear);
        return 1;
    }
    // Evaluate comes before Step, so the first pass shows the starting key. Both curves have their
    // last key at frame 32, so the opacity curve's state alone decides the change to state 2, in
    // which the quad stays as last written.
    case 1: {
        float x = 0.0f, o = 0.0f;
        int32_t xState = 0, oState = 0;
        xCurve->Evaluate(&x, &xState);
        opacityCurve->Evaluate(&o, &oState);
        xCurve->Step();
        opacityCurve->Step();
        PutQuad(*quad, 0, side == 0 ? x - kFaceSize : x, kFaceTop, kFaceSize, kFaceSize, uv);
        PutColor(*quad, 0, 1.0f, 1.0f, 1.0f, o);
        return oState == 1 ? 2 : 1;
    }
    default:
        return state;
    }
}

void EventMan::UpdateFaces() {
    if (m_currentFace < 0 || m_currentFace >= m_faceCount) return;
    const TalkFaceEntry& e = m_faces[m_currentFace];
    m_faceState[0] =
        AnimateFace(m_faceState[0], e.side, &m_faceQuads[0], &m_faceX[0], &m_faceOpacity[0]);
    // The second picture of a pair slides in from the right, mirrored, whatever the entry's own
    // side.
    if (e.paired == 1)
        m_faceState[1] =
            AnimateFace(m_faceState[1], 0, &m_faceQuads[1], &m_faceX[1], &m_faceOpacity[1]);
}

// --- Window.

int32_t EventMan::NameplateCell(int32_t talkChara) const {
    // The expression is that of the current face entry, or 0 outside the table. It matters for
    // three speakers only: speaker 5 gets cell 5 + 7 = 12, but cell 27 from expression 15 on.
    const int32_t expres =
        m_currentFace >= 0 && m_currentFace < kMaxFaces ? m_faces[m_currentFace].expres : 0;
    if (talkChara == 5 && expres >= 15) return 27;
    if (talkChara == 10 && expres >= 4) return 28;
    if (talkChara == 16 && expres >= 3) return 29;
    return talkChara + 7;
}

void EventMan::BuildNamePlate() {
    PutCell(m_namePlateQuad, 0, m_windowStyle - 1, kPlateHeaderX, kPlateY);
    PutCell(m_namePlateQuad, 1, NameplateCell(m_talkChara), kPlateLabelX, kPlateY);
}

void EventMan::UpdateWindow() {
    // A style is the first of three window cells in a row, and the plate header is the cell before
    // them: style 1 uses cells 0 to 3, style 5 cells 4 to 7. These indices all have a cell, so
    // state 2 can use TalkCell's result without a null check.
    m_windowStyle = m_talkChara > 12 ? 5 : 1;
    switch (m_windowState) {
    case 0:
        for (int32_t i = 0; i < 3; ++i)
            PutCell(m_windowQuad, i, m_windowStyle + i, kWindowX[i], kWindowY);
        m_windowCurve.Create(2, 0);
        m_windowCurve.SetKey(0, 0.0f, 0.0f, kCurveLinear);
        m_windowCurve.SetKey(1, kWindowOpenFrames, kWindowOpenWidth, kCurveEaseOut);
        m_windowState = 1;
        break;
    case 1: {
        float w = 0.0f;
        int32_t state = 0;
        m_windowCurve.Evaluate(&w, &state);
        m_windowCurve.Step();
        // As w runs from 0 to 390, the middle piece grows from 15 to 405 and the right piece moves
        // from -194 to 196.
        PutCell(m_windowQuad, 1, m_windowStyle + 1, kWindowX[1], kWindowY, w);
        PutCell(m_windowQuad, 2, m_windowStyle + 2, kWindowX[2] + w, kWindowY);
        // The plate and caption are placed once the curve has ended. UpdateVoice and the page
        // drawing also wait for state 2, so neither starts while the window is still opening.
        if (state == 1) {
            BuildNamePlate();
            PutCell(m_captionQuad, 0, kCaptionCell, kCaptionX, kCaptionY);
            m_windowState = 2;
        }
        break;
    }
    case 2:
        // The speaker may change while the window stays open: style and label follow.
        PutUv(m_namePlateQuad, 0, TalkCell(m_windowStyle - 1)->uv);
        // Labels differ in width, so a new speaker needs a new rectangle. The header and window
        // cells have the same sizes in both styles, and there new texture coordinates are enough.
        PutCell(m_namePlateQuad, 1, NameplateCell(m_talkChara), kPlateLabelX, kPlateY);
        for (int32_t i = 0; i < 3; ++i)
            PutUv(m_windowQuad, i, TalkCell(m_windowStyle + i)->uv);
        break;
    default:
        break;
    }
}

// --- Page.

void EventMan::UpdateDialog() {
    if (m_dialogState != 0) return;
    const SVec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The page is laid out twice: a black copy 1 to the right and 2 lower, then the white one,
    // which gives the text a shadow. State 1 then leaves the quad alone, as turning a page only
    // changes the texture.
    PutQuad(m_pageQuad, 0, -215.0f, 210.0f, 512.0f, 128.0f, uv);
    PutColor(m_pageQuad, 0, 0.0f, 0.0f, 0.0f, 1.0f);
    PutQuad(m_pageQuad, 1, -216.0f, 208.0f, 512.0f, 128.0f, uv);
    PutColor(m_pageQuad, 1, 1.0f, 1.0f, 1.0f, 1.0f);
    m_dialogState = 1;
}

// --- Background.

void EventMan::UpdateBackground() {
    float opacity = 1.0f;
    bool visible = true;
    switch (m_bgState) {
    case 1:
        break;
    case 2:
        // The counter rises before it is used: the first call gives 1/60, the 30th 0.5 and the
        // 60th 1. The call after that moves to state 1, still at full opacity.
        if (m_bgCounter < 60) {
            ++m_bgCounter;
            opacity = static_cast<float>(m_bgCounter) / 60.0f;
        } else {
            m_bgState = 1;
        }
        break;
    case 3:
        // Sixty calls take the opacity from 59/60 down to 0; the next one sets state 0 and hides
        // the picture.
        if (m_bgCounter < 60) {
            ++m_bgCounter;
            opacity = 1.0f - static_cast<float>(m_bgCounter) / 60.0f;
        } else {
            m_bgState = 0;
            visible = false;
        }
        break;
    default:
        visible = false;
        break;
    }
    m_bgVisible = visible ? 1 : 0;
    if (!visible) return;
    // The picture takes up 960 x 1280 of a 1024 x 2048 texture, and the coordinates stay one texel
    // inside that area.
    const SVec2 uv[4] = {{1.0f / 1024.0f, 1.0f / 2048.0f},
                         {959.0f / 1024.0f, 1.0f / 2048.0f},
                         {1.0f / 1024.0f, 1279.0f / 2048.0f},
                         {959.0f / 1024.0f, 1279.0f / 2048.0f}};
    PutQuad(m_bgQuad, 0, kScreenLeft, kScreenTop, kScreenRight - kScreenLeft,
            kScreenBottom - kScreenTop, uv);
    PutColor(m_bgQuad, 0, 1.0f, 1.0f, 1.0f, opacity);
}

// --- Narration.

void EventMan::UpdateVoice() {
    Game* game = Game::Instance();
    // With the narration switched off the state drops to -1, so a voice still waiting in state 0
    // or 1 is not started.
    if (game->GetPlayState()->narrationVoiceOn == 0) {
        m_voiceState = -1;
        return;
    }
    const SoundCalls& sound = Seams<SoundCalls>();
    switch (m_voiceState) {
    case 0:
        sound.openStream(5, (std::string(kTalkVoiceFolder) + m_voiceName).c_str());
        // Drops a stop request left from before this voice. One that arrives while the window is
        // still opening is kept and acts in state 2.
        m_voiceStop = 0;
        m_voiceState = 1;
        break;
    case 1: {
        if (m_windowState != 2) break;
        const int32_t percent = game->GetSettings()->voiceVolume;
        // At 50 percent, (0.5 - 1) * 10000 * 0.3 = -1500 is added to the track volume; at 100
        // percent nothing is. Below 1 percent the value is a fixed -10000.
        float volume = -10000.0f;
        if (percent >= 1)
            volume = (static_cast<float>(percent) / 100.0f - 1.0f) * 100.0f * 100.0f * 0.3f +
                     static_cast<float>(sound.trackVolume(32));
        sound.playStream(5, 0, static_cast<int32_t>(volume), 0);
        sound.setMusicFadeMode(5, -1);
        m_voiceState = 2;
        break;
    }
    case 2:
        if (!sound.isStreamPlaying(5)) {
            m_voiceState = -1;
        } else if (m_voiceStop == 1) {
            sound.fadeOutMusic(5, 30, -10000);
            // State 3 only waits for the stream to end, so the fade is not started again on later
            // calls.
            m_voiceState = 3;
            m_voiceStop = 0;
        }
        break;
    case 3:
        if (!sound.isStreamPlaying(5)) m_voiceState = -1;
        break;
    default:
        break;
    }
}

// --- Drawing.

void EventMan::HandleDraw(int32_t) {
    if (m_hidden) return;
    // Everything is entered at one priority, so the order of entry is the order of the layers:
    // background, faces, window with plate and caption, page, key cursor. Each texture goes in
    // just before the quad that uses it.
    const int32_t p = kPrioScreen;
    if (m_bgVisible == 1 && EnterTexture(m_bgImage, p)) m_bgQuad.EntryPrio(p);
    if (m_faceState[0] >= 0 && m_currentFace >= 0 && m_currentFace < m_faceCount) {
        const TalkFaceEntry& e = m_faces[m_currentFace];
        const bool pairedBehind = e.paired && e.pairOrder == 0;
        const bool pairedFront = e.paired && e.pairOrder == 1;
        if (pairedBehind && EnterTexture(e.secondImage, p)) m_faceQuads[1].EntryPrio(p);
        if (EnterTexture(e.image, p)) m_faceQuads[0].EntryPrio(p);
        if (pairedFront && EnterTexture(e.secondImage, p)) m_faceQuads[1].EntryPrio(p);
    }
    if (m_windowState > 0 && EnterTexture(m_talkImage, p)) {
        m_windowQuad.EntryPrio(p);
        if (m_windowState > 1) {
            // Speaker 0 has no name plate; NameplateCell would give it cell 7, a piece of the
            // window.
            if (m_talkChara != 0) m_namePlateQuad.EntryPrio(p);
            m_captionQuad.EntryPrio(p);
        }
    }
    // m_page counts from 1, and 0 means there is no page yet. The key cursor is entered even when
    // the page's picture is not loaded.
    if (m_dialogState >= 0 && m_windowState == 2 && m_page > 0) {
        // Pages beyond the table's sixteen show nothing.
        if (EnterTexture(GetPageImage(m_page - 1), p)) m_pageQuad.EntryPrio(p);
        m_keyBatch.EntryPrio(p);
    }
}
