/*
 * Requests an image and a model by one name, waits for both to load, then draws the model spinning
 * and movable. HandleInit gets the resources, HandleDraw binds the model once they are ready and
 * sets m_state to 1, and HandleMain advances the angles only from then on. Movement is read in
 * HandleDraw, so it advances per draw.
 */
#include "Game/Debug/ModelTest.h"

#include "Game/Core/Game.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// One full turn in 16.16 fixed point: an angle of 16384 becomes 0.25.
constexpr float kFixedTurn = 65536.0f;

// The resource of that type and name already started, or a new request for it.
SRsc* FindOrCreate(SRscMan* rsc, uint32_t tag, const char* name, uint32_t p1, SRsc** created) {
    *created = nullptr;
    // Created stays null here and when the resource is found, so it is set only for a request made
    // by this call.
    if (!rsc) return nullptr;
    if (SRsc* found = rsc->FindByType(tag, name)) return found;
    *created = rsc->Create(ModelTest::kGroup, tag, name, p1, 0, 0, 0);
    return *created;
}

int32_t Held(int32_t query) {
    return query >= 0 ? 1 : 0;
}

} // namespace

ModelTest::ModelTest(const char* resourceName, int32_t priority, const int32_t (&spin)[3],
                     int32_t preset, int32_t modelArg)
    : m_name(resourceName ? resourceName : ""),
      m_priority(priority), m_spinSpeed{spin[0], spin[1], spin[2]}, m_preset(preset),
      m_modelArg(modelArg) {}

void ModelTest::HandleInit(int32_t) {
    SetName("ModelTest");
    m_state = 0;
    SRscMan* rsc = GetRscMan();
    m_image = FindOrCreate(rsc, kRscTagImage, m_name.c_str(), 0, &m_createdImage);
    m_model =
        FindOrCreate(rsc, kRscTagModel, m_name.c_str(), uint32_t(m_modelArg), &m_createdModel);
    SetResult(0);
}

void ModelTest::HandleDraw(int32_t) {
    if (m_state == 0) {
        // Until both are loaded nothing is drawn, and the test is repeated on each draw.
        if (!m_image || !m_model || m_image->GetState() != RSC_LOADED ||
            m_model->GetState() != RSC_LOADED)
            return;
        if (m_model->GetType() == kRscTagModel) m_instance.Bind(static_cast<SRsc_Model*>(m_model));
        for (int32_t& a : m_spinAngles)
            a = 0;
        m_state = 1;
    }
    if (m_image->GetType() == kRscTagImage)
        if (SGpObj_Texture* texture = static_cast<SRsc_Image*>(m_image)->GetTexture(0))
            texture->EntryPrio(m_priority);
    if (const SPad* pad = Game::GetPadRaw(1)) {
        // Opposite directions held together cancel out; right alone adds 2.0 per draw.
        m_position[0] += kMoveStep * float(Held(pad->GetDirection(SPad::RIGHT)) -
                                           Held(pad->GetDirection(SPad::LEFT)));
        m_position[1] += kMoveStep * float(Held(pad->GetDirection(SPad::DOWN)) -
                                           Held(pad->GetDirection(SPad::UP)));
        m_position[2] += kMoveStep * float(Held(pad->GetShot()) - Held(pad->GetBomb()));
    }
    SGpFrame* root = m_instance.GetRootFrame();
    if (!root) return;
    // The matrix is rebuilt from the preset on each draw, with the summed angles and position
    // applied afresh, so rotations do not pile up in it.
    root->GetMatrix()
        ->SetRotationPreset(m_preset)
        .RotateY(float(m_spinAngles[1]) / kFixedTurn)
        .RotateX(float(m_spinAngles[0]) / kFixedTurn)
        .RotateZ(float(m_spinAngles[2]) / kFixedTurn)
        .SetTranslation(m_position[0], m_position[1], m_position[2]);
    m_instance.EntryPrio(m_priority);
}

void ModelTest::HandleMain(int32_t) {
    if (m_state != 1) return;
    for (int32_t i = 0; i < 3; ++i)
        m_spinAngles[i] += m_spinSpeed[i];
}
