#pragma once
// What tests read of the Game beyond what the game asks of it: both parameter blocks and
// the index in force, the draw priorities' shared packets (light sets, ambients A, B, C
// are 0, 1, 2; materials and fogs A, B are 0, 1), the field quads, the fade and overlay,
// the camera matrices, the side points and the pause menu.
#include "Game/Core/Game.h"
#include "tests/Game/Core/FadeRecordProbe.h"

class GameProbe {
public:
    explicit GameProbe(Game& game) : m_game(game) {}
    GameParamBlock* GetParamBlockAt(int32_t i) { return &m_game.m_paramBlocks[i & 1]; }
    int32_t GetParamIndex() const { return m_game.m_paramIndex; }
    SGpObj_Projection* GetProjection(int32_t i) { return &m_game.m_projections[i]; }
    SGpObj_Viewport* GetViewport() { return &m_game.m_viewport; }
    SGpObj_AlphaTest* GetAlphaTest() { return &m_game.m_alphaTest; }
    SGpObj_Light* GetLights(int32_t i) { return &m_game.m_lights[i]; }
    SGpObj_Ambient* GetAmbient(int32_t i) { return &m_game.m_ambients[i]; }
    SGpObj_Material* GetMaterial(int32_t i) { return &m_game.m_materials[i & 1]; }
    SGpObj_Fog* GetFog(int32_t i) { return &m_game.m_fogs[i & 1]; }
    SGpObj_PrimDQuad* GetFieldQuad() { return &m_game.m_fieldQuad; }
    SGpObj_PrimDQuad* GetBorderMask() { return &m_game.m_borderMask; }
    FadeRecord* GetFade() { return &m_game.m_fade; }
    FadeRecordProbe Fade() { return FadeRecordProbe(m_game.m_fade); }
    GradientOverlay* GetOverlay() { return &m_game.m_overlay; }
    SMatrix* GetMatrix(int32_t i) { return &m_game.m_matrices[i]; }
    GameCamera* GetCamera() { return &m_game.m_camera; }
    SVec4* GetSidePoint(int32_t side) { return &m_game.m_sidePoints[side & 1]; }
    PauseMenu* GetPauseMenu() { return &m_game.m_pauseMenu; }

private:
    Game& m_game;
};
