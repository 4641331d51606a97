#pragma once
// A model viewer that nothing in the program creates: it shows the image and model of one
// resource name at a draw priority, spins it by fixed per-frame steps and moves it with
// pad 1 (the directions in x and y, the first two buttons in z). The values a creator
// would fill in are its constructor's arguments.
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class SRsc;

class ModelTest : public SProc {
public:
    // spin: per-frame steps about x, y and z in 16.16 fixed-point turns; preset: the
    // matrix preset the rotation starts from; modelArg: the model request's first argument.
    ModelTest(const char* resourceName, int32_t priority, const int32_t (&spin)[3], int32_t preset,
              int32_t modelArg);

    static constexpr int32_t kGroup = 5;
    static constexpr float kMoveStep = 2.0f;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleBegin(int32_t) override {}
    void HandleEnd(int32_t) override {}
    void HandleKill(int32_t) override {}
    void HandleDispose(int32_t) override {}

private:
    friend class ModelTestProbe;

    std::string m_name;
    int32_t m_priority;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    int32_t m_spinSpeed[3];
    int32_t m_spinAngles[3] = {0, 0, 0};
    int32_t m_preset;
    int32_t m_modelArg;
    int32_t m_state = 0;
    SRsc* m_image = nullptr;
    SRsc* m_model = nullptr;
    SRsc* m_createdImage = nullptr;
    SRsc* m_createdModel = nullptr;
    SGpObj_Model m_instance;
};
