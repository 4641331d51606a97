/*
 * Builds a textured dome on the first main call, attaches it to a frame on the second and from the
 * third on hands that frame to the viewer controls. HandleDraw waits for m_shown, which the attach
 * step sets together with the frame pointer, so nothing is entered for drawing before the mesh is
 * complete.
 */
#include "Game/Debug/AuraTest.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SceneRequest.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

constexpr int32_t kRings = 8, kColumns = 8;

// Ring i's latitude from the bottom pole and column k's angle around Y, 16.16 turns.
int32_t RingAngle(int32_t i) {
    // Ring 8 gives 26214, about 144 degrees from the bottom pole. No ring 9 is built, so the
    // closing strip spans the last 36 degrees, v 0.8 to 1.0.
    return (i * 32768) / 10;
}
int32_t ColumnAngle(int32_t k) {
    // Columns advance by 4096 and column 8 lands on 32768, half a turn, so the surface goes only
    // halfway round.
    return ((k * 32768) / kColumns) & 65535;
}

} // namespace

void AuraTest::HandleInit(int32_t) {
    SetName("AuraTest");
    m_shown = 0;
    m_phase = kBuild;
    m_controls.Reset();
    m_meshReserved = m_mesh.AllocStrips(kStrips, kStripVertices) == 0;
    m_mesh.SetCursor(0, 0);
    SetResult(0);
}

void AuraTest::HandleMain(int32_t arg) {
    if (m_phase == kBuild) {
        BuildMesh();
        m_phase = kAttach;
    } else if (m_phase == kAttach) {
        m_shown = 1;
        m_drawnFrame = &m_frame;
        ShowViewerFrame(m_frame);
        m_frame.Attach(&m_mesh);
        m_phase = kInteractive;
    } else if (m_phase == kInteractive) {
        m_controls.RunFrame(m_frame, "SPHERE TEST", true);
    }
    SendToChildren(EVENT_MAIN, arg);
}

void AuraTest::HandleEnd(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    if (pad && pad->GetButtonC() == 0) {
        Kill(0);
        Game* game = Game::Instance();
        game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
    }
    SendToChildren(EVENT_END, arg);
}

void AuraTest::HandleDraw(int32_t arg) {
    if (m_shown == 1 && m_drawnFrame) {
        // The texture goes through the draw list, ahead of the mesh in its bucket; without
        // the image the texture in force stays.
        auto* image = ImgEngra1 && ImgEngra1->GetType() == kRscTagImage
                          ? static_cast<SRsc_Image*>(ImgEngra1)
                          : nullptr;
        if (SGpObj_Texture* texture = image ? image->GetTexture(0) : nullptr)
            texture->EntryPrio(kPrioFieldDepth);
        m_drawnFrame->EntryPrio(kPrioFieldDepth);
    }
    SendToChildren(EVENT_DRAW, arg);
}

void AuraTest::BuildMesh() {
    // Without its strips the mesh gets no vertices and draws nothing.
    if (!m_meshReserved) {
        m_mesh.SetDrawCount(0);
        return;
    }
    m_mesh.SetCursor(0, 0);
    // Position, texture coordinate and colour must all be set before NextVertex moves the cursor
    // on.
    auto put = [this](float x, float y, float z, float u, float v) {
        m_mesh.SetPosition(x, y, z);
        m_mesh.SetTexCoord(u, v);
        m_mesh.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_mesh.NextVertex();
    };
    auto ring = [&](int32_t i, int32_t k) {
        const int32_t a = RingAngle(i), b = ColumnAngle(k);
        const float r = kRadius * SinFixedTurn(a);
        put(CosFixedTurn(b) * r, -kRadius * CosFixedTurn(a), SinFixedTurn(b) * r,
            float(k) / float(kColumns), float(i) / 10.0f);
    };
    // Nine columns of two vertices make exactly the 18 of a strip. The cursor is not set again
    // between strips, so each must be filled completely.
    for (int32_t k = 0; k <= kColumns; ++k) {
        ring(1, k);
        put(0.0f, -kRadius, 0.0f, 0.5f, 0.0f);
    }
    for (int32_t s = 2; s <= kRings; ++s)
        for (int32_t k = 0; k <= kColumns; ++k) {
            ring(s, k);
            ring(s - 1, k);
        }
    for (int32_t k = 0; k <= kColumns; ++k) {
        put(0.0f, kRadius, 0.0f, 0.5f, 1.0f);
        ring(kRings, k);
    }
    // Only the written strips are drawn, never the unwritten tenth.
    m_mesh.SetDrawCount(kWrittenStrips);
}

void AuraTest::LevelColor(int32_t level, float colour[3]) {
    // The products are divided as integers, cutting toward zero: level 1024 gives 147, 128 and 20.
    colour[0] = float(level * 215 / 2048 + 40);
    colour[1] = float(level * -255 / 2048 + 255);
    colour[2] = float(level * -40 / 2048 + 40);
}
