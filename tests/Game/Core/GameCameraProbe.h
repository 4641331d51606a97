#pragma once
// What tests read of the Game's look-at camera: its eye, its current target and its factor.
#include "Game/Core/GameCamera.h"

class GameCameraProbe {
public:
    explicit GameCameraProbe(const GameCamera& camera) : m_camera(camera) {}
    const SVec4& GetEye() const { return m_camera.eye; }
    const SVec4& GetCurrentTarget() const { return m_camera.current; }
    float GetFactor() const { return m_camera.factor; }

private:
    const GameCamera& m_camera;
};
