/*
 * Gives each model instance its own copy of the resource's frame tree and poses that copy from
 * motion tracks. Bind makes the frames, and the pose calls then write rotation, position and scale
 * into them and rebuild each local matrix. The public pose calls all lead to PoseTracks, differing
 * only in mode and in where the time comes from. Meshes stay with the resource, so the model must
 * live as long as it is bound.
 */
#include "Vrek/Graphic/SGpObj_Model.h"

#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

namespace {

// The tracks of a model: every model resource is the loading class.
const std::vector<SGpMotionTrack>* TracksOf(SRsc_Model* model) {
    return model ? &static_cast<SRsc_Model_Ex*>(model)->GetTracks() : nullptr;
}

struct Pose3 {
    SVec3 rotation, position, scale;
};

Pose3 FrameValues(SGpFrame* f) {
    const SVec4 &r = *f->GetRotation(), &p = *f->GetPosition(), &s = *f->GetScale();
    return {SVec3(r.x, r.y, r.z), SVec3(p.x, p.y, p.z), SVec3(s.x, s.y, s.z)};
}

// A curve without keys leaves its value as it was.
Pose3 Evaluate(const SGpMotionTrack& t, float time, Pose3 v) {
    t.rotation.Evaluate(&v.rotation, time);
    t.position.Evaluate(&v.position, time);
    t.scale.Evaluate(&v.scale, time);
    return v;
}

void Blend(SVec4* out, const SVec3& a, const SVec3& b, float w) {
    // Weight 0 gives a and 1 gives b; the weight is not clamped, so others go beyond them.
    out->x = a.x + (b.x - a.x) * w;
    out->y = a.y + (b.y - a.y) * w;
    out->z = a.z + (b.z - a.z) * w;
}

// x, y and z; the fourth component is never touched.
void Assign(SVec4* out, const SVec3& v) {
    out->x = v.x;
    out->y = v.y;
    out->z = v.z;
}

} // namespace

void SGpObj_Model::Draw() {
    // A frame draws only when it is its own tree's root, so the call goes through GetRoot.
    if (m_root) m_root->GetRoot()->Draw();
}

int32_t SGpObj_Model::Bind(SRsc_Model* model) {
    m_model = model;
    const int32_t n = model ? model->GetFrameCount() : 0;
    // Cleared first, as it may point into the frames about to be dropped.
    m_root = nullptr;
    m_frames.clear();
    if (n < 0) return -1;
    m_frames.resize(size_t(n));
    if (int32_t(m_frames.size()) != n) return -1;
    for (int32_t i = 0; i < n; ++i) {
        // CopyFrom carries the links over as offsets between array places, so all frames must
        // exist before the first copy, and m_frames must not be resized afterwards.
        m_frames[size_t(i)].CopyFrom(*model->GetFrame(i));
        m_frames[size_t(i)].SetKeepDeviceTransform(0);
    }
    if (!m_frames.empty()) m_root = m_frames[0].GetRoot();
    return 0;
}

int32_t SGpObj_Model::Rebind(SRsc_Model* model) {
    // Swapping in place needs equal frame counts; otherwise the instance is rebuilt and its pose
    // is lost.
    if (!m_model || !model || model->GetFrameCount() != GetFrameCount()) return Bind(model);
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        const SGpFrame* from = m_model->GetFrame(i);
        const SGpFrame* to = model->GetFrame(i);
        SGpFrame& mine = m_frames[size_t(i)];
        const int32_t n = from ? from->GetAttachedCount() : 0;
        const int32_t m = to ? to->GetAttachedCount() : 0;
        // Only the old model's drawables are exchanged, so others attached to the frame stay. With
        // 2 old and 3 new, two are replaced and the third is attached; with 3 old and 1 new, one
        // is replaced and two are detached.
        for (int32_t j = 0; j < n; ++j) {
            if (j < m)
                mine.Replace(from->GetAttached(j), to->GetAttached(j));
            else
                mine.Detach(from->GetAttached(j));
        }
        for (int32_t j = n; j < m; ++j)
            mine.Attach(to->GetAttached(j));
    }
    m_model = model;
    return 0;
}

void SGpObj_Model::SetRootFrame(SGpFrame* frame) {
    m_root = frame;
    // A root must have no parent, or Draw would climb past it to the tree above.
    if (frame) frame->SetParent(nullptr);
}

SGpFrame* SGpObj_Model::GetFrame(int32_t i) {
    return i >= 0 && size_t(i) < m_frames.size() ? &m_frames[size_t(i)] : nullptr;
}

SGpObj_ModelMesh* SGpObj_Model::GetNodeMesh(int32_t i) {
    return m_model ? m_model->GetNodeMesh(i) : nullptr;
}

int32_t SGpObj_Model::GetFrameCount() const {
    return m_model ? m_model->GetFrameCount() : 0;
}

int32_t SGpObj_Model::GetNodeMeshCount() const {
    return m_model ? m_model->GetNodeMeshCount() : 0;
}

// A track naming a frame the instance does not have is passed over.
void SGpObj_Model::PoseTracks(SRsc_Model* model, float time, Mode mode, float weight,
                              uint8_t skipRoot, SRsc_Model* modelB, float timeB) {
    const std::vector<SGpMotionTrack>* tracks = TracksOf(model);
    if (!tracks) return;
    const std::vector<SGpMotionTrack>* tracksB = TracksOf(modelB);
    for (size_t i = 0; i < tracks->size(); ++i) {
        const SGpMotionTrack& t = (*tracks)[i];
        SGpFrame* f = GetFrame(t.nodeIndex);
        // The root meant here is m_root, which SetRootFrame may have changed.
        if (!f || (skipRoot && f == m_root)) continue;
        // Read before anything is written: it fills in for curves without keys, and is the
        // starting pose in Toward mode.
        const Pose3 now = FrameValues(f);
        const Pose3 a = Evaluate(t, time, now);
        if (mode == Mode::Set) {
            Assign(f->GetRotation(), a.rotation);
            Assign(f->GetPosition(), a.position);
            Assign(f->GetScale(), a.scale);
        } else {
            Pose3 from = now, to = a;
            if (mode == Mode::Between) {
                // Tracks are paired by their place in the list, not by node. One without a partner
                // leaves its frame as it was.
                if (!tracksB || i >= tracksB->size()) continue;
                from = a;
                to = Evaluate((*tracksB)[i], timeB, now);
            }
            // Toward mode starts from the frame's present values, so repeated calls close in on
            // the pose: at weight 0.5, from 0 toward 10, they give 5, then 7.5.
            Blend(f->GetRotation(), from.rotation, to.rotation, weight);
            Blend(f->GetPosition(), from.position, to.position, weight);
            Blend(f->GetScale(), from.scale, to.scale, weight);
        }
        // The local matrix does not follow the fields by itself; without this the new pose would
        // not be drawn.
        f->UpdateLocalXYZ();
    }
}

void SGpObj_Model::Pose(const SGpMotionTime* clock, uint8_t skipRoot) {
    if (clock) PoseTracks(clock->GetModel(), clock->GetTime(), Mode::Set, 1.0f, skipRoot);
}

void SGpObj_Model::PoseBetween(const SGpMotionTime* a, const SGpMotionTime* b, float weight,
                               uint8_t skipRoot) {
    if (a && b)
        PoseTracks(a->GetModel(), a->GetTime(), Mode::Between, weight, skipRoot, b->GetModel(),
                   b->GetTime());
}

void SGpObj_Model::PoseToward(const SGpMotionTime* clock, float weight, uint8_t skipRoot) {
    if (clock) PoseTracks(clock->GetModel(), clock->GetTime(), Mode::Toward, weight, skipRoot);
}

void SGpObj_Model::PoseAt(SRsc_Model* model, float time, uint8_t skipRoot) {
    PoseTracks(model, time, Mode::Set, 1.0f, skipRoot);
}

void SGpObj_Model::PoseTowardAt(SRsc_Model* model, float time, float weight, uint8_t skipRoot) {
    PoseTracks(model, time, Mode::Toward, weight, skipRoot);
}
