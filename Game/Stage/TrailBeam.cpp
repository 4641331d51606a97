/*
 * Animates and draws a wobbling textured ribbon between two points held by pointer, and keeps a
 * row of hit circles on the straight line between them. Build fills the node list and sizes the
 * buffers. Update then steps the nodes, the texture and the scroll before placing the circles, and
 * Draw turns each node into two edge points and each neighbouring pair of nodes into a quad. Both
 * Update and Draw read the ends through the pointers, so the points must stay valid while they are
 * set.
 */
#include "Game/Stage/TrailBeam.h"

#include "Game/Effect/EffectResidents.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

SGpObj* FrameTexture(const SGpFrameSeq& player) {
    const auto* cell = reinterpret_cast<const SGpCell*>(player.GetFrame());
    return cell ? SGpTexRef{cell->texture.slot, 0}.GetTexture() : nullptr;
}

} // namespace

TrailBeam::TrailBeam() {
    for (int32_t i = 0; i < kCircleCount; ++i) {
        m_circlePositions[i] = SVec4(0.0f, 0.0f, 0.0f, 1.0f);
        // The circle gets the address of its position, so Update moves it just by writing
        // m_circlePositions.
        m_circles[i].Setup(kCircleGroup, &m_circlePositions[i].x, m_hitRadius, nullptr, 0, 1);
        m_circles[i].SetUserWord(0, 0);
    }
}

TrailBeam::~TrailBeam() {
    ReleaseNodes();
}

void TrailBeam::SetFrames(const SGpFrameEntry* frames) {
    m_frames = frames;
    m_framePlayer.Init(frames);
    // Fetched at once, so Draw has a texture even before the first Update.
    m_texture = FrameTexture(m_framePlayer);
}

void TrailBeam::SetHitRadius(float radius) {
    m_hitRadius = radius;
    for (HitCircle& c : m_circles)
        c.SetRadius(radius);
}

void TrailBeam::SetHitDisabled(uint8_t disabled) {
    // The flag is kept as well as passed on: Update enables the circles it places, so it has to
    // return before that step while the flag is set.
    m_hitDisabled = disabled;
    for (HitCircle& c : m_circles)
        c.SetDisabled(disabled);
}

void TrailBeam::Build(int32_t count, int32_t minPeriod, int32_t periodRange, float alongRange,
                      float minAmplitude, float amplitudeRange) {
    ReleaseNodes();
    ObjPool<TrailNode>* pool = TrailPool();
    for (int32_t i = 0; i < count; ++i) {
        TrailNode* node = pool ? pool->Alloc() : nullptr;
        if (!node) continue;
        // Five nodes get 0, 0.25, 0.5, 0.75 and 1; a single node gets 0 instead of a division by
        // zero.
        const float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
        if (i == 0 || i == count - 1)
            node->Setup(minPeriod, periodRange, t, 0.0f, 0.0f, 0.0f);
        else
            node->Setup(minPeriod, periodRange, t, alongRange, minAmplitude, amplitudeRange);
        m_nodes.PushBack(node);
        ++m_nodeCount;
    }
    // Two edge points a node. Draw clears and refills the vector, which keeps its capacity, so
    // drawing needs no new allocation.
    m_points.resize(size_t(2 * m_nodeCount));
    m_scroll = 0.0f;
    m_quads.Alloc(m_nodeCount);
}

void TrailBeam::ReleaseNodes() {
    while (SNode* n = m_nodes.GetHead()) {
        // Unlinked before the delete, so the next GetHead yields another node.
        m_nodes.Remove(n);
        delete n; // back to the pool
    }
    m_nodeCount = 0;
}

void TrailBeam::Update() {
    for (SNode* n = m_nodes.GetHead(); n; n = n->GetNext()) {
        // A lone node is head and tail at once and gets 0.
        const bool lastNotFirst = n == m_nodes.GetTail() && n != m_nodes.GetHead();
        static_cast<TrailNode*>(n)->Step(lastNotFirst ? 1 : 0);
    }
    if (m_frames) {
        m_framePlayer.Advance(0.5f);
        m_texture = FrameTexture(m_framePlayer);
    }
    m_scroll += m_scrollSpeed;
    // Keeps the scroll within one texture length: 0.95 plus 0.1 becomes 0.05.
    if (m_scroll > 1.0f) m_scroll -= 1.0f;
    if (!m_start || !m_end || m_hitDisabled) return;
    const float dx = m_end->x - m_start->x, dy = m_end->y - m_start->y;
    const float len = SqrtF(dx * dx + dy * dy);
    const float a = AngleTurns(dy, dx);
    float s = 0.0f;
    int32_t i = 0;
    for (; s < len && i < kCircleCount; ++i) {
        m_circlePositions[i] =
            SVec4(m_start->x + s * CosTurn(a), m_start->y + s * SinTurn(a), 0.0f, 1.0f);
        // Steps of one and a half radii are shorter than a diameter, so neighbours overlap without
        // gaps. With radius 5 and length 30 the circles sit at 0, 7.5, 15 and 22.5, and the other
        // 28 are switched off below.
        s += m_hitRadius * 3.0f / 2.0f;
        m_circles[i].SetDisabled(0);
    }
    for (; i < kCircleCount; ++i)
        m_circles[i].SetDisabled(1);
}

void TrailBeam::Draw(int32_t priority) {
    if (!m_start || !m_end || !m_texture) return;
    const float dx = m_end->x - m_start->x, dy = m_end->y - m_start->y;
    const float len = SqrtF(dx * dx + dy * dy);
    const float a = AngleTurns(dy, dx);
    const float c = CosTurn(a), s = SinTurn(a);
    // A quarter turn on gives the sideways direction: for a beam along +x it is (0, 1).
    const float cp = CosTurn(a + 0.25f), sp = SinTurn(a + 0.25f);
    m_points.clear();
    for (SNode* n = m_nodes.GetHead(); n; n = n->GetNext()) {
        const TrailNode* node = static_cast<TrailNode*>(n);
        const float along = node->GetAlong(), off = node->Offset();
        const float x = m_start->x + along * len * c + off * cp;
        const float y = m_start->y + along * len * s + off * sp;
        const float h = m_width / 2.0f;
        // Even indices hold the edge on the sideways direction's side, odd ones the opposite edge;
        // the corner table below relies on this.
        m_points.emplace_back(x + h * cp, y + h * sp, 0.0f, 1.0f);
        m_points.emplace_back(x - h * cp, y - h * sp, 0.0f, 1.0f);
    }
    SVec2 uv[4] = {
        {0.0f, m_scroll + 1.0f}, {0.0f, m_scroll}, {1.0f, m_scroll + 1.0f}, {1.0f, m_scroll}};
    // With frames set, the cell's own corners replace the scrolled ones, so the scroll has no
    // effect on such a beam.
    if (m_frames) {
        if (const auto* cell = reinterpret_cast<const SGpCell*>(m_framePlayer.GetFrame()))
            for (int32_t k = 0; k < 4; ++k)
                uv[k] = cell->uv[k];
    }
    m_quads.SetCursor(0, 0);
    for (int32_t i = 1; i < m_nodeCount; ++i) {
        // For i = 1 the corners are points 0, 2, 1 and 3: one edge from the previous node to this
        // one, then the other edge. The next quad starts from points 2 and 3, so the strip has no
        // seams.
        const int32_t corner[4] = {2 * i - 2, 2 * i, 2 * i - 1, 2 * i + 1};
        for (int32_t k = 0; k < 4; ++k) {
            const SVec4& p = m_points[size_t(corner[k])];
            m_quads.SetPosition(p.x, p.y, p.z);
            m_quads.SetColor(0.5f, 1.0f, 0.5f, m_opacity);
            m_quads.SetTexCoordV(&uv[k]);
            m_quads.NextVertex();
        }
    }
    m_quads.SetDrawCount(m_nodeCount - 1);
    m_texture->EntryPrio(priority);
    m_quads.EntryPrio(priority);
}
