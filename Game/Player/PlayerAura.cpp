/*
 * Draws a half-shell of light around its parent player and rewrites its vertices as the multiplier
 * changes. Init finds the player and allocates the strips, the first main step links frame and
 * mesh, and later steps move the shell to the player, let UpdateLevel settle the level, brightness
 * and phase, and then have BuildMesh turn these into colours and opacities. That order matters,
 * because BuildMesh reads what UpdateLevel leaves. Drawing waits for a built mesh and a loaded
 * texture.
 */
#include "Game/Player/PlayerAura.h"

#include "Game/Core/Characters.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/Player.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
constexpr float kAuraScale[10] = {1.0f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kHalfTurn = 32768;

// The shell's local matrix: upside down, tilted towards the viewer, at the owner.
void PlaceShell(SMatrix* m, float scale, float tilt, const float* at) {
    m->LoadPreset(1).RotateX(0.5f);
    if (tilt != 0.0f) m->RotateZ(tilt);
    m->SetTranslation(at ? at[0] : 0.0f, at ? at[1] : 0.0f, at ? at[2] : 0.0f);
    m->PreScale(scale, scale, scale);
}
} // namespace

float PlayerAura::ScaleOf(int32_t character) {
    return character >= 0 && character < kCharacterCount ? kAuraScale[character] : 1.0f;
}

void PlayerAura::HandleInit(int32_t) {
    SetName("PlayerAura");
    // The step stays at -1 when the parent is not a Player; HandleMain then does nothing and never
    // touches the null owner.
    m_step = -1;
    m_visible = 0;
    m_owner = dynamic_cast<Player*>(GetParent());
    if (!m_owner) {
        SetResult(0);
        return;
    }
    if (m_mesh.AllocStrips(kRows, 2 * kPoints) == 0) m_mesh.SetCursor(0, 0);
    m_brightness = 0;
    m_phase = 0;
    m_level = 0;
    m_step = 0;
    m_scale = ScaleOf(CharacterOf(m_owner->GetStatus()->factoryIndex));
    SetResult(0);
}

void PlayerAura::AttachTexture() {
    if (m_textured) return;
    if (SGpObj_Texture* texture = SGpTexRef{&ImgEngra1, 0}.GetTexture()) {
        m_frame.AttachFront(texture);
        m_textured = true;
    }
}

void PlayerAura::HandleMain(int32_t) {
    if (m_step == 0) {
        m_framePtr = &m_frame;
        PlaceShell(m_frame.GetMatrix(), m_scale, 0.0f, nullptr);
        m_frame.SetKeepWorld(1);
        AttachTexture();
        m_frame.Attach(&m_mesh);
        m_step = 1;
        return;
    }
    if (m_step != 1) return;
    AttachTexture();
    PlaceShell(m_frame.GetMatrix(), m_scale, 0.08f, m_owner->GetPosition());
    UpdateLevel();
    BuildMesh();
    m_visible = 1;
}

void PlayerAura::HandleDraw(int32_t) {
    // Without its texture the shell would draw as a flat blob; it waits for it.
    if (!m_visible || !m_framePtr || !m_textured) return;
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldDepth);
    GetZModePacket(kGpDepthLessEqualNoWrite)->EntryPrio(kPrioFieldDepth);
    m_framePtr->EntryPrio(kPrioFieldDepth);
    EnterDrawStatePacket(kPrioFieldDepth, kGpSlotDepth);
    EnterDrawStatePacket(kPrioFieldDepth, kGpSlotBlend);
}

// Half way, at 1024, the integer divisions give 40 + 107, 255 - 127 and 40 - 20, which is (147,
// 128, 20).
void PlayerAura::LevelColour(int32_t level, float out[3]) {
    out[0] = float(40 + level * 215 / 2048);
    out[1] = float(255 - level * 255 / 2048);
    out[2] = float(40 - level * 40 / 2048);
}

int32_t PlayerAura::PulseOpacity(int32_t amplitude, int32_t angle) {
    // BuildMesh passes base + t, which can exceed half a turn. Without the remainder the sine
    // would go negative there and push the opacity above the amplitude.
    const int32_t a = angle % kHalfTurn;
    return int32_t(float(amplitude) * (1.0f - SinFixedTurn(a)));
}

void PlayerAura::UpdateLevel() {
    const int32_t target = m_owner->GetStatus()->multiplier * 256;
    if (target < m_level) {
        // One multiplier level is 256 here, so losing it takes 8 frames to show.
        m_level -= kFallStep;
        if (m_level <= target) m_level = target;
    } else {
        m_level = target;
    }
    const int32_t x = m_level / 256;
    // Gives 80 at level 0, rises by 20 a level to 220 at 7, and jumps to 255 at 8.
    const int32_t bright = x < 8 ? (x + 4) * 20 : 255;
    // Within one step of the target the brightness snaps to it instead of swinging around it: at
    // 200 with a target of 220 both tests fail and 220 is stored.
    if (m_brightness + kBrightStep < bright)
        m_brightness += kBrightStep;
    else if (bright < m_brightness - kBrightStep)
        m_brightness -= kBrightStep;
    else
        m_brightness = bright;
    if (++m_phase == kCycle) m_phase = 0;
}

void PlayerAura::BuildMesh() {
    float rgb[3];
    LevelColour(m_level, rgb);
    // Colour and brightness both reach 255, so one division by 65536 brings their product below 1:
    // 255 x 255 gives about 0.99.
    for (float& c : rgb)
        c = c * (float(m_brightness) / 65536.0f);
    const int32_t amplitude = m_brightness * 255 / 256;
    const int32_t base = m_phase * kHalfTurn / kCycle;

    struct Point {
        float x, y, z, u, v, a;
    };
    Point previous[kPoints];
    const float poleA = float(PulseOpacity(amplitude, base)) / 256.0f;
    // The first strip starts from the pole repeated for each point, so the loop below needs no
    // special case for it.
    for (Point& p : previous)
        p = {0.0f, -kRadius, 0.0f, 0.5f, 0.0f, poleA};

    m_mesh.SetCursor(0, 0);
    for (int32_t i = 1; i <= kRows; ++i) {
        const bool pole = i == kRows;
        const int32_t t = i * kHalfTurn / kRows;
        const float height = pole ? kRadius : -kRadius * CosFixedTurn(t);
        const float ring = pole ? 0.0f : kRadius * SinFixedTurn(t);
        const float a = float(PulseOpacity(amplitude, pole ? base : base + t)) / 256.0f;
        for (int32_t j = 0; j < kPoints; ++j) {
            // 4096 is a sixteenth of a turn, so points 0 to 8 span exactly half a turn.
            const int32_t p = j * 4096;
            const Point point =
                pole ? Point{0.0f, kRadius, 0.0f, 0.5f, 1.0f, a}
                     : Point{CosFixedTurn(p) * ring, height,           SinFixedTurn(p) * ring,
                             float(j) / 8.0f,        float(i) / 10.0f, a};
            // Each new point is paired with the one above it, which makes 18 vertices a strip.
            // previous[j] may be overwritten only after both are written.
            for (const Point* q : {&point, static_cast<const Point*>(&previous[j])}) {
                m_mesh.SetPosition(q->x, q->y, q->z);
                m_mesh.SetTexCoord(q->u, q->v);
                m_mesh.SetColor(rgb[0], rgb[1], rgb[2], q->a);
                m_mesh.NextVertex();
            }
            previous[j] = point;
        }
    }
}
