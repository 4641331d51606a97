/*
 * Queues a model for drawing at a list of placements, or once at a given pose, and lets timed
 * events toggle which placements show. Each draw enters the texture, a world matrix and the
 * model's root frame under one priority. The event functions share a single cursor, so a jump in
 * time or a change of track has to go through SeekEvents before StepEvents carries on. The
 * resource handles are raw pointers looked up by class at each use, so an empty or mismatched slot
 * just leaves its part undone.
 */
#include "Game/Stage/MapDraw.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/Quaternion.h"
#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/WorldRefPacket.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

void BuildObjectMatrix(SMatrix* out, const SVec4* position, const SVec4* rotation,
                       const SVec4* scale) {
    MatrixLoadIdentity(out);
    if (scale) {
        out->m[0][0] = scale->x;
        out->m[1][1] = scale->y;
        out->m[2][2] = scale->z;
    }
    if (rotation) {
        SVec4 q;
        // The arguments go in as yaw, pitch, roll, so y comes before x.
        QuatFromEuler(&q, rotation->y, rotation->x, rotation->z);
        SMatrix r;
        QuatToMatrix(&r, &q);
        SMatrix::Product(*out, r, *out);
    }
    if (position) {
        // Written straight into row 3 after the product, so neither scale nor rotation alters the
        // position.
        out->m[3][0] = position->x;
        out->m[3][1] = position->y;
        out->m[3][2] = position->z;
    }
}

MapDraw::MapDraw() = default;
// Defined here because the header only forward-declares SGpObj_Model, and the unique_ptr needs the
// full type to delete it.
MapDraw::~MapDraw() = default;

// Handles are dropped without being released, as the object does not own them.
void MapDraw::Reset() {
    for (SRsc*& t : m_textures)
        t = nullptr;
    // The instance is bound to the old model and must go with it; the next timed DrawAt binds a
    // new one. Swapping the model without this would go on posing the old one.
    m_instance.reset();
    m_model = nullptr;
    m_placements = nullptr;
    m_events[0] = m_events[1] = nullptr;
    m_cursor = 0;
    m_textureIndex = 0;
    m_visible = 1;
    m_animationTime = 0.0f;
    m_altPriority = 0;
    m_explicitPriority = -1;
}

void MapDraw::HandleInit(int32_t) {
    Reset();
    m_animationTime = 0.0f;
    SetResult(0);
}

OplRsc* MapDraw::GetPlacements() const {
    return dynamic_cast<OplRsc*>(m_placements);
}

OvlRsc* MapDraw::GetEvents(uint32_t track) const {
    return dynamic_cast<OvlRsc*>(m_events[track & 1]);
}

int32_t MapDraw::GetDrawPriority() const {
    // Only a positive explicit priority overrides the choice between the two world priorities.
    if (m_explicitPriority > 0) return m_explicitPriority;
    return m_altPriority ? kPrioWorldUnlit : kPrioWorldLitFog;
}

void MapDraw::HandleDraw(int32_t) {
    OplRsc* placements = GetPlacements();
    if (!placements || placements->GetLoadStep() != MapFileRsc::kStepDone || !m_visible) return;
    // An object without its model or texture list is outside what the stage's lists make;
    // it is left out rather than drawn with another object's texture.
    auto* textures = dynamic_cast<SRsc_Image*>(m_textures[m_textureIndex]);
    auto* model = dynamic_cast<SRsc_Model*>(m_model);
    SGpFrame* frame = model ? model->GetFrame(0) : nullptr;
    if (!textures || !frame) return;
    const int32_t priority = GetDrawPriority();
    if (SGpObj_Texture* tex = textures->GetTexture(0)) tex->EntryPrio(priority);
    for (const ObjPlacement& p : placements->GetPlacements()) {
        if (!p.visible) continue;
        WorldRefPacket* world = MakeWorldRefPacket();
        // Without its own matrix the frame must not be queued either, or this copy would have no
        // transform of its own.
        if (!world) continue;
        // The matrix goes in ahead of the frame it belongs to, and the pair repeats for each
        // placement, so this order must be kept.
        world->SetMatrix(&p.world);
        world->EntryPrio(priority);
        frame->EntryPrio(priority);
    }
}

// Looks at neither the visible flag nor the placement list. A negative time skips posing and draws
// the model as it was last left.
void MapDraw::DrawAt(float time, const SVec4* position, const SVec4* rotation, const SVec4* scale) {
    auto* model = dynamic_cast<SRsc_Model*>(m_model);
    if (!model) return;
    if (time >= 0.0f) {
        m_animationTime = time;
        if (!m_instance) {
            m_instance = std::make_unique<SGpObj_Model>();
            m_instance->Bind(model);
            m_clock.Init(model, 0);
        }
        m_clock.SetTime(time);
        m_instance->Pose(&m_clock, 0);
        // The posed frames go back into the model, whose frame 0 is what is drawn.
        if (const auto* ex = dynamic_cast<const SRsc_Model_Ex*>(model)) {
            const std::vector<SGpMotionTrack>& tracks = ex->GetTracks();
            // Counts down safely on an unsigned index: three tracks visit 2, 1, 0 and an empty
            // list visits none.
            for (size_t i = tracks.size(); i-- > 0;) {
                SGpFrame* from = m_instance->GetFrame(tracks[i].nodeIndex);
                SGpFrame* to = model->GetFrame(tracks[i].nodeIndex);
                // This changes the model resource itself, so a later HandleDraw of the same model
                // shows this pose too.
                if (from && to) *to->GetMatrix() = *from->GetMatrix();
            }
        }
    }
    BuildObjectMatrix(&m_matrix, position, rotation, scale);
    const int32_t priority = GetDrawPriority();
    if (auto* textures = dynamic_cast<SRsc_Image*>(m_textures[m_textureIndex]))
        if (SGpObj_Texture* tex = textures->GetTexture(0)) tex->EntryPrio(priority);
    if (WorldRefPacket* world = MakeWorldRefPacket()) {
        world->SetMatrix(&m_matrix);
        world->EntryPrio(priority);
    }
    if (SGpFrame* frame = model->GetFrame(0)) frame->EntryPrio(priority);
}

// Moves on from the cursor left by the last call, which is not kept per track.
void MapDraw::StepEvents(uint32_t track, float t) {
    OvlRsc* events = GetEvents(track);
    OplRsc* placements = GetPlacements();
    if (!events || !placements) return;
    std::vector<ObjPlacement>& list = placements->GetPlacements();
    ::StepEvents(events->GetEvents(), m_cursor, t, [&list](uint32_t i) {
        // Event indices come from a file and may exceed the placement list; those are ignored.
        if (i < list.size()) ToggleVisible(list[i].visible);
    });
}

void MapDraw::SeekEvents(uint32_t track, float t) {
    // Reset before the early return, so an object still lacking a list begins at the first event
    // later.
    m_cursor = 0;
    OvlRsc* events = GetEvents(track);
    OplRsc* placements = GetPlacements();
    if (!events || !placements) return;
    std::vector<ObjPlacement>& list = placements->GetPlacements();
    // Toggles need a known starting state. From hidden, a placement toggled once by time t is
    // shown and one toggled twice is hidden again. Objects without events return above and keep
    // their placements as they were.
    for (ObjPlacement& p : list)
        p.visible = 0;
    ::SeekEvents(events->GetEvents(), m_cursor, t, [&list](uint32_t i) {
        if (i < list.size()) ToggleVisible(list[i].visible);
    });
}

// Overwrites what the events had set: switching on shows even placements an event had hidden, and
// later toggles flip from there until a SeekEvents rebuilds them.
void MapDraw::SetVisible(bool on) {
    m_visible = on ? 1 : 0;
    if (OplRsc* placements = GetPlacements())
        for (ObjPlacement& p : placements->GetPlacements())
            p.visible = on ? 1 : 0;
}

void MapDraw::SetPlacementVisible(uint32_t index, bool on) {
    OplRsc* placements = GetPlacements();
    if (!placements) return;
    std::vector<ObjPlacement>& list = placements->GetPlacements();
    if (index < list.size()) list[index].visible = on ? 1 : 0;
}
