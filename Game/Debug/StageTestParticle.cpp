#include "Game/Debug/StageTestParticle.h"

#include "Game/Core/Game.h"
#include "Game/Effect/ModelEffect.h"

namespace {

constexpr int32_t kBlendSlot = 12;

} // namespace

bool StageTestParticle::Update() {
    return StepModelEffect(*this);
}

void StageTestParticle::Draw() {
    blend.EntryPrio(priority);
    node->EntryPrio(priority);
    Game* game = Game::Instance();
    if (SGpObj* restore = game->GetDrawState(priority)->GetPacket(kBlendSlot))
        restore->EntryPrio(priority);
}
