#pragma once
// What tests read of the model viewer beyond what the game asks of it: its state, pose,
// resources and instance.
#include "Game/Debug/ModelTest.h"

class ModelTestProbe {
public:
    explicit ModelTestProbe(ModelTest& t) : m_t(t) {}
    int32_t GetState() const { return m_t.m_state; }
    const float* Position() const { return m_t.m_position; }
    const int32_t* SpinAngles() const { return m_t.m_spinAngles; }
    SRsc* Model() const { return m_t.m_model; }
    SRsc* CreatedImage() const { return m_t.m_createdImage; }
    SRsc* CreatedModel() const { return m_t.m_createdModel; }
    SGpObj_Model& Instance() { return m_t.m_instance; }

private:
    ModelTest& m_t;
};
