/*
 * Steps the particle through the shared model-effect code and queues its packets for drawing.
 */
#include "Game/Debug/StageTestParticle.h"

#include "Game/Core/Game.h"
#include "Game/Effect/ModelEffect.h"

bool StageTestParticle::Update() {
    return StepModelEffect(*this);
}

void StageTestParticle::Draw() {
    blend.EntryPrio(priority);
    node->EntryPrio(priority);
    Game* game = Game::Instance();
    // Without such a packet nothing is restored.
    if (SGpObj* restore = game->GetDrawState(priority)->GetPacket(kGpSlotBlend))
        restore->EntryPrio(priority);
}
