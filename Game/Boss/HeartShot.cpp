#include "Game/Boss/HeartShot.h"

#include "Game/Boss/Boss12.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/StageResidents.h"
#include "Vrek/Graphic/SMathTurn.h"

void HeartShot::HandleInit(int32_t) {
    SetName("HeartShot");
    SetResult(0);
}

void HeartShot::HandleMain(int32_t) {
    auto* boss = dynamic_cast<Boss12*>(GetParent());
    EShotMan* shots = GetEShotMan();
    const int32_t volley = m_frame / kVolleyGap;
    if (m_frame % kVolleyGap == 0 && volley < kVolleys && boss) {
        const float v = kSpeeds[volley];
        // Node 19, the heart's lower point, fires straight down; the rest step by 1/38 turn.
        for (int32_t i = 1; i < Boss12::kNodes; i += 2) {
            const float a = static_cast<float>(i) / static_cast<float>(Boss12::kNodes) + 0.25f;
            const float* at = boss->NodeTranslation(i);
            // A refused shot (full pool) leaves the others of the volley to go.
            shots->Fire(0, at[0], at[1], 0.0f, CosTurn(-a) * v, SinTurn(-a) * v, 0);
        }
    }
    if (m_frame >= (kVolleys - 1) * kVolleyGap) Kill(0);
    ++m_frame;
}
