// Mesh flashes: one of three additive meshes, turned to face the camera (or set under a
// placement), spinning, scaling and fading over its life.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>

namespace {

// Holds the addresses of the resource pointers, not their values, so the table can be built before
// the resources exist; MakeMesh reads them at each spawn.
struct MeshResources {
    SRsc** model;
    SRsc** image;
};
const MeshResources kMeshes[3] = {
    {&MdlEff06, &ImgEff06}, {&MdlEff06_2, &ImgEff06}, {&MdlEff07, &ImgEff07}};

// An easing code other than the two named ones falls back to linear.
float MeshEase(int32_t easing, float a, float b, float t) {
    if (easing == kMeshEaseOut) return EaseOutSine(a, b, t);
    if (easing == kMeshEaseIn) return EaseInSine(a, b, t);
    return Lerp(a, b, t);
}

SVec2 ViewAngles(int32_t priority, const SVec4& p) {
    SVec2 angles(0.0f, 0.0f);
    Game::Instance()->PointViewAngles(&angles, priority, p.x, p.y, p.z);
    return angles;
}

} // namespace

// Checks the mesh index before taking a record, so a bad index costs no slot. Null means a bad
// index or a full pool.
EfxMesh* EfxMan::MakeMesh(const EfxMeshSpawn& a, bool follow) {
    if (a.mesh < 0 || a.mesh > 2) return nullptr;
    EfxMesh* m = TakeRecord(m_meshes);
    if (!m) return nullptr;
    m->age = 0;
    m->mesh = a.mesh;
    m->priority = a.priority;
    m->positionCopy = *a.position;
    // UpdateMeshes reads through this one pointer in both cases. Without follow it points into the
    // record itself, so a record must not be copied or moved while live.
    m->position = follow ? a.position : &m->positionCopy;
    m->life = a.life;
    m->startOpacity = a.startOpacity;
    m->startScale = *a.startScale;
    m->endScale = *a.endScale;
    m->startAngles = *a.startAngles;
    m->spin = *a.spin;
    m->easing = a.easing;
    m->placed = a.placement ? 1 : 0;
    m->placement = nullptr;
    if (a.placement) {
        m->placementCopy.FromFloats(a.placement);
        // When following, the caller's 16 floats are read in place as a matrix and must stay valid
        // for the life of the mesh.
        m->placement = follow ? reinterpret_cast<const SMatrix*>(a.placement) : &m->placementCopy;
    }
    m->node = &m->frame;
    m->frame.Attach(&m->blend);
    m->model.Bind(dynamic_cast<SRsc_Model*>(*kMeshes[a.mesh].model));
    // Without a root frame the texture and the parenting are skipped, but the record still lives
    // out its time.
    if (SGpFrame* root = m->model.GetRootFrame()) {
        auto* image = dynamic_cast<SRsc_Image*>(*kMeshes[a.mesh].image);
        if (SGpObj* texture = image ? image->GetTexture(0) : nullptr) root->AttachFront(texture);
        // Makes the model inherit the matrix that UpdateMeshes writes into the record's frame.
        root->SetParent(&m->frame);
    }
    m->blend.SetMode(kGpBlendAdditiveByFactor);
    m->blend.SetFactor(a.startOpacity);
    const SVec2 facing = ViewAngles(a.priority, m->positionCopy);
    m->facingX = facing.x;
    m->facingY = facing.y;
    return m;
}

EfxMesh* EfxMan::SpawnMesh(const EfxMeshSpawn& a) {
    return MakeMesh(a, false);
}

EfxMesh* EfxMan::SpawnMeshFollowing(const EfxMeshSpawn& a) {
    return MakeMesh(a, true);
}

void EfxMan::UpdateMeshes() {
    m_meshes.ForEach([](EfxMesh* m) {
        if (m->age >= m->life) {
            delete m;
            return;
        }
        // Never reaches 1: with a life of 10 the last value is 0.9, so the end scale is approached
        // but not shown.
        const float t = float(m->age) / float(m->life);
        const int32_t e = m->easing;
        // The fade runs to 0 from any start. A start opacity of 2 with linear easing stays at full
        // strength until t passes 0.5.
        const float opacity = std::clamp(MeshEase(e, m->startOpacity, 0.0f, t), 0.0f, 1.0f);
        const float sx = MeshEase(e, m->startScale.x, m->endScale.x, t);
        const float sy = MeshEase(e, m->startScale.y, m->endScale.y, t);
        const float sz = MeshEase(e, m->startScale.z, m->endScale.z, t);
        m->blend.SetFactor(opacity);
        const float age = float(m->age);
        // Angles are computed from the age, not accumulated, so the first update shows the start
        // angles exactly.
        const float ax = m->startAngles.x + age * m->spin.x;
        const float ay = m->startAngles.y + age * m->spin.y;
        const float az = m->startAngles.z + age * m->spin.z;
        SMatrix& local = *m->node->GetMatrix();
        if (!m->placed) {
            const SVec4& p = *m->position;
            const SVec2 facing = ViewAngles(m->priority, p);
            m->facingX = facing.x;
            m->facingY = facing.y;
            // The matrix is rebuilt from the preset each frame because the turns below build on
            // what it holds. Facing comes before the mesh's own spin, and changing that order
            // changes the result.
            local.LoadPreset(1);
            local.RotateX(facing.x).RotateY(facing.y);
            local.RotateX(ax).RotateY(ay).RotateZ(az).PreScale(sx, sy, sz);
            local.SetTranslation(p.x, p.y, p.z);
        } else {
            // Copied afresh each frame for the same reason, which also picks up changes to a
            // followed placement. Its translation stands; the position is not used here.
            local = *m->placement;
            local.RotateX(ax).RotateY(ay).RotateZ(az).PreScale(sx, sy, sz);
        }
        ++m->age;
    });
}

void EfxMan::DrawMeshes() {
    Game* game = Game::Instance();
    m_meshes.ForEach([game](EfxMesh* m) {
        const int32_t p = m->priority;
        GetZModePacket(kGpDepthLessEqualNoWrite)->EntryPrio(p);
        m->node->EntryPrio(p);
        // Entries of one priority run in order, so the blend and depth packets entered after the
        // mesh put the priority's own state back for whatever follows.
        if (SGpObj* blend = game->GetDrawState(p)->GetPacket(kGpSlotBlend)) blend->EntryPrio(p);
        // The nearest state at or behind this priority that sets the depth mode.
        for (int32_t q = p; q <= 44; ++q) {
            // The packet is entered at p, not at q: if p is 6 and the first state with a depth
            // packet is 8, that packet runs at 6.
            if (SGpObj* depth = game->GetDrawState(q)->GetPacket(kGpSlotDepth)) {
                depth->EntryPrio(p);
                break;
            }
        }
        // Placed meshes are followed by the identity transform at the same priority.
        if (m->placed) GetTransformPacket(1)->EntryPrio(p);
    });
}
